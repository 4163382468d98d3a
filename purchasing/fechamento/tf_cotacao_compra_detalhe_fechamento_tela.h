#pragma once
// The purchase orders a purchase process was closed into, one tab each: header, items, totals and
// the supplier's instalments. The buyer moves due dates within the company's tolerance, sends
// every order of the process to approval, or undoes the closing. The process detail form owns
// it, creates it once and shows it modally after adding one tab per order ("yyyy/n").
#include "core/bases/tf_single_form5.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QTabBar;
class QToolButton;
class TF_CotacaoCompraDetalhe;
class TF_CotacaoCompraDetalheFechamentoCondicao;

namespace vex::platform {
class DataSource;
class Dataset;
class DBGrid;
class DBMemo;
class DBText;
class Query;
class UpdateSQL;
class Variant;
} // namespace vex::platform

class TF_CotacaoCompraDetalheFechamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    // `owner` is the process detail form whose process the orders belong to.
    explicit TF_CotacaoCompraDetalheFechamento(QWidget *owner = nullptr);
    ~TF_CotacaoCompraDetalheFechamento() override;

    // components: tool bar
    QToolButton *btnDesfazerFechamento;
    QToolButton *btnEnviarParaAprovacao;
    // one tab per order
    QTabBar *tabOC;
    // header
    vex::platform::DBText *DBTxtProcesso;
    vex::platform::DBText *DBTxtFornecedor;
    vex::platform::DBText *DBTxtMoeda;
    vex::platform::DBText *DBTxtTipoFrete;
    vex::platform::DBText *DBTxtPrazoEntrega;
    vex::platform::DBText *DBTxtDataEmissao;
    vex::platform::DBText *DBTxtPrevisaoEntrega;
    vex::platform::DBText *DBTxtOC;
    QGroupBox *gbObservacao;
    vex::platform::DBMemo *DBMObservacao;
    QGroupBox *gbCondicaoPagamento;
    vex::platform::DBText *DBTxtCondicaoPagamento;
    QToolButton *B_AlteraServico;
    vex::platform::DBGrid *cxGridCondicao;
    QGroupBox *gbItens;
    vex::platform::DBGrid *cxGridItens;
    // totals
    vex::platform::DBText *DBTxtSubTotal;
    vex::platform::DBText *DBTxtValorFrete;
    vex::platform::DBText *DBTxtDesconto;
    vex::platform::DBText *DBTxtAcrescimo;
    vex::platform::DBText *DBTxtIPI;
    vex::platform::DBText *DBTxtST;
    vex::platform::DBText *DBTxtICMS;
    vex::platform::DBText *DBTxtTotalCompra;

    // datasets
    vex::platform::Query *Q_OrdemCompra;
    vex::platform::DataSource *DS_OrdemCompra;
    vex::platform::Query *Q_Materiais;
    vex::platform::DataSource *DS_Materiais;
    vex::platform::Query *Q_CondicaoPagamento;
    vex::platform::DataSource *DS_CondicaoPagamento;
    vex::platform::UpdateSQL *updCondicaoPagamento;
    vex::platform::Query *Q_ValidaTotalOC;
    vex::platform::Query *Qr_ExistePendenciaFormaPagamento;

    // The instalment form, created with this form.
    TF_CotacaoCompraDetalheFechamentoCondicao *F_CotacaoCompraDetalheFechamentoCondicao = nullptr;

    // The year and number a tab caption names ("2024/51": characters 1 to 4, then from the 6th).
    static QString AnoDaAba(const QString &caption);
    static QString NumeroDaAba(const QString &caption);

    // handlers
    void FormCreate() override;
    void FormDestroy() override;
    void FormShow() override;
    void tabOCChange();
    void B_AlteraServicoClick();
    void Q_CondicaoPagamentoBeforePost(vex::platform::Dataset &DataSet);
    void Q_CondicaoPagamentoAfterPost(vex::platform::Dataset &DataSet);
    void btnEnviarParaAprovacaoClick();
    void btnDesfazerFechamentoClick();

private:
    void CriaDatasets();
    void CriaCabecalho();
    void CriaGrupos();
    void CriaTotais();
    // Opens the three order datasets on the order of the current tab.
    void CarregaOrdem();
    TF_CotacaoCompraDetalhe &Detalhe() const;
    vex::platform::Variant Processo(const char *campo) const;
    QStringList OrdensDasAbas() const;
    // Inside the caller's transaction: locks the process's quotation row and checks that the
    // process still has exactly the orders on the tabs and is released (or not) as the screen
    // shows it; otherwise shows nothing and raises OrdensAlteradas.
    void BloqueiaEConfere(bool liberado);
    // The payment-data check before sending: the payment-data form over the orders whose
    // supplier is incomplete; false when some are still incomplete after it.
    bool PagamentoCompleto();
    // The message refusing an order whose instalments do not add up to its total; empty when
    // every order matches. Leaves the last checked order loaded.
    QString ConfereTotais();
    // The detail form's controls and the list row as a process without orders shows them.
    void ReabreNaTelaDeDetalhe();
    // The list's row shows the status just written; it stays a change to save only when the row
    // already held one of the user's.
    void AlteraSituacaoLista(const QString &situacao);
};

extern TF_CotacaoCompraDetalheFechamento *F_CotacaoCompraDetalheFechamento;
