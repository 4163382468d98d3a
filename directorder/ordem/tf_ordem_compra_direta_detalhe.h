#pragma once
// The editor of one direct purchase order ("Detalhes Compra Direta"): its header with the
// look-ups, the items with the order's totals, the payment condition with its instalments, the
// delivery, the justification and the receipt divergences. It edits the list's order rows.
#include "core_xe/bases/tcf_detail_grid_xe.h"

#include "platform/db/variant.h"

#include <QString>

#include <functional>

#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;

namespace vex::platform {
class DataSource;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class DBText;
class Query;
} // namespace vex::platform

class TF_OrdemCompraDireta;

class TF_OrdemCompraDiretaDetalhe : public TCF_DetailGridXE {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDiretaDetalhe(QWidget *owner = nullptr);

    // components
    QToolButton *B_FecharReabrir;
    vex::platform::DataSource *dsOrdem;
    vex::platform::DBEdit *edtFornecedor;
    vex::platform::DBEdit *edtCategoria;
    vex::platform::DBDateEdit *edtEmissao;
    vex::platform::DBDateEdit *edtFaturamento;
    vex::platform::DBEdit *edtMoeda;
    vex::platform::DBEdit *edtValorTotal;
    vex::platform::DBCheckBox *chkRedespacho;
    QLabel *lblDestino;
    QLabel *lblDestinoValor;
    vex::platform::DBText *txtSituacao;
    QLabel *lblOrdemVenda;
    vex::platform::DBText *txtOrdemVenda;
    QLabel *imgBRCFOOD;
    QToolButton *btnFornecedor;
    QToolButton *btnCategoria;
    QToolButton *btnMoeda;
    QToolButton *btnLocalEntrega;
    QToolButton *btnTransportadora;
    QTabWidget *PageControl1;
    QWidget *tsItens;
    QWidget *tsCondicoes;
    QWidget *tsEntrega;
    QWidget *tsObservacao;
    QWidget *tsDivergencias;
    QToolButton *B_Adiciona;
    QToolButton *B_Altera;
    QToolButton *B_Exclui;
    vex::platform::DBGrid *gridItens;
    QComboBox *cmbPrazoPagamento;
    vex::platform::DBEdit *edtDesconto;
    QComboBox *cmbTipoDesconto;
    vex::platform::DBEdit *edtAcrescimo;
    QComboBox *cmbTipoAcrescimo;
    vex::platform::DBDateEdit *edtPrevisaoEntrega;
    QToolButton *btnAlteraParcela;
    QToolButton *btnGeraParcelas;
    vex::platform::DBGrid *gridParcelas;
    QMenu *Parcelas_PopupMenu;
    QAction *AdicionaParcela1;
    QAction *ModificaParcela1;
    QAction *ExcluiParcela1;
    vex::platform::DBEdit *edtLocalEntrega;
    vex::platform::DBEdit *edtTransportadora;
    vex::platform::DBRadioGroup *rgTipoFrete;
    vex::platform::DBEdit *edtValorFrete;
    vex::platform::DBMemo *edtJustificativa;

    vex::platform::Query *Q_ItemCompra;
    vex::platform::DataSource *DS_ItemCompra;
    vex::platform::Query *Q_ListaCondicaoPagamento;
    vex::platform::Query *Q_CondicaoPagamento;
    vex::platform::DataSource *DS_CondicaoPagamento;
    // The divergences tab: the order's occurrence items and the log of its occurrences.
    vex::platform::Query *Q_ItensOcorencias;
    vex::platform::DataSource *DS_ItensOcorencias;
    vex::platform::Query *Q_Historico;
    vex::platform::DataSource *DS_Historico;
    vex::platform::DBGrid *gridOcorrencias;
    vex::platform::DBGrid *gridHistorico;
    QSplitter *splitterDivergencias;

    // Form state
    bool permiteAlteracao = false;
    double condicaoPagamentoCompraOld = 0;
    int FItensRastreados = -1;

    // operations
    void calculaTotais();
    void abreCondicoesPagamento();
    void geraParcelas();
    // Refuses, telling the user why, an instalment generation the session's rights forbid.
    void VerificaDireitoParcelas();
    bool validaGravacao();
    void pintaSituacao();
    void habilitaEdicao();
    // Re-reads both divergence grids for the current order and opens all their groups.
    void abreDivergencias();
    // Saves the order after checking it against its stored row; a new order whose number another
    // session took meanwhile takes the next one.
    void GravaOrdem();
    // The base's save buttons and close question check the order and save it as above; the close
    // question's Yes saves only a valid order, and a new order is always shown afresh.
    bool ValidaGravacao() override { return validaGravacao(); }
    void GravaRegistro() override { GravaOrdem(); }
    bool GravaAoFechar() override;
    void ExibeNovoRegistro() override { FormShow(); }
    // A delete from the list is refused when another session changed the order's state since the
    // list read it (closed, reopened, received).
    void VerificaExclusao() override;
    // Writes the changed instalment at once, after checking the order and the instalment against
    // what is stored; a refusal writes nothing and keeps the typed values.
    void GravaParcela();

    // Closing and reopening against the approval limits.
    bool possuiAlcada();
    bool possuiPendenciaPagamento(const vex::platform::Variant &codigoFornecedor);
    // True when the supplier's payment data are complete, after offering their form when not.
    bool verificaDadosPagamento(const vex::platform::Variant &codigoFornecedor);
    // Opens the supplier's payment-data form and waits until it is closed.
    std::function<void(const vex::platform::Variant &codigoFornecedor)> AbreDadosPagamento;
    void FechaOrdem();
    void ReabreOrdem();

    // handlers
    void FormShow() override;
    // A new order the user typed nothing into closes without the question; anything else as the
    // base closes.
    void FormClose(vex::platform::CloseAction &Action) override;
    void B_FecharReabrirClick();
    void edtFornecedorExit();
    void edtCategoriaExit();
    void edtMoedaExit();
    void edtLocalEntregaExit();
    void edtTransportadoraExit();
    void cmbPrazoPagamentoEnter();
    void cmbPrazoPagamentoCloseUp(int indice);
    void btnGeraParcelasClick();
    void btnAlteraParcelaClick();
    void chkRedespachoClick();
    void PageControl1Change(int pagina);
    void BotaoItensClick();
    void Q_ItemCompraAfterOpen();

private:
    TF_OrdemCompraDireta *Lista() const;
    void CriaCabecalho(QWidget *pai);
    void CriaItens();
    void CriaCondicoes();
    void CriaEntrega();
    void CriaObservacao();
    void CriaDivergencias();
    void AbreItens(const vex::platform::Decimal &desconto, const vex::platform::Decimal &acrescimo);
    void AbreParcelas();
    bool Editando() const;
    // The look-up of one header code: 0 or empty clears, not found refuses with the message.
    bool CodigoVazio(vex::platform::DBEdit *edit) const;
    void Pesquisa(vex::platform::DBEdit *edit, const QString &sql, const char *campo);
    // Locks the stored order and refuses, rolling back, when it is gone, closed meanwhile, or holds
    // another session's change that saving the row would undo.
    void VerificaOrdemGravada();
    void VerificaParcelaGravada();
    // Locks the order row and refuses, rolling back, when its stored state is no longer the one
    // shown; `acao` names what another user did ("fechada", "reaberta").
    void VerificaSituacaoGravada(const QString &acao);
    // Saves the typed changes, runs the server call and saves the row's new marks in one
    // transaction; on failure the row is as it was shown, with nothing pending the user did not
    // type.
    void MudaSituacao(const QString &chamada, const QString &acao,
                      const std::vector<std::pair<const char *, vex::platform::Variant>> &valores);
    void FinalizaFechamento();
    QString situacaoAberta_;
    // A new order's values once the show step gave it its defaults.
    std::vector<vex::platform::Variant> padroesNova_;
};

extern TF_OrdemCompraDiretaDetalhe *F_OrdemCompraDiretaDetalhe;
