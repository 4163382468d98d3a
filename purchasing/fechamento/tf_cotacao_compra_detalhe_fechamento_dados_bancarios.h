#pragma once
// The payment preference of the suppliers whose data is incomplete, one tab per purchase order
// ("yyyy/n"): deposit with bank account, boleto with bank, or Pix with key type and key. Each
// supplier is validated by its payment form and written to the supplier master as it is saved.
// The closing form creates it, adds the tabs and shows it modally before sending to approval.
#include "core/bases/tf_single_form5.h"
#include "purchasing/fechamento/regras_dados_bancarios.h"

#include <QString>

class QTabBar;
class QToolButton;

namespace vex::platform {
class DataSource;
class Dataset;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class Query;
class UpdateSQL;
} // namespace vex::platform

class TF_CotacaoCompraDetalheFechamentoDadosBancarios : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheFechamentoDadosBancarios(QWidget *owner = nullptr);
    ~TF_CotacaoCompraDetalheFechamentoDadosBancarios() override;

    // components
    QToolButton *SpB_Gravar;
    QTabBar *TabOCFornecedor;
    vex::platform::DBText *DBT_Fornecedor;
    vex::platform::DBRadioGroup *DBRG_FormaLancamento;
    vex::platform::DBEdit *DBE_Banco;
    QToolButton *SB_Banco;
    vex::platform::DBText *DBT_DescricaoBanco;
    vex::platform::DBEdit *DBE_Agencia;
    vex::platform::DBEdit *DBE_DigitoAgencia;
    vex::platform::DBEdit *DBE_ContaCorrente;
    vex::platform::DBEdit *DBE_DigitoConta;
    vex::platform::DBRadioGroup *DBRG_TipoChavePix;
    vex::platform::DBMemo *DBM_ChavePix;

    // datasets
    vex::platform::Query *Qr_FornecedorDadosBancario;
    vex::platform::DataSource *DS_FornecedorDadosBancario;
    vex::platform::UpdateSQL *UPD_FornecedorDadosBancario;

    // form state
    bool V_Alterou = false;
    int V_IndiceAbaErro = 0;
    QString Old_FormaLancamento, Old_Banco, Old_Agencia, Old_DigitoAgencia, Old_ContaCorrente,
        Old_DigitoConta, Old_ChavePix, Old_TipoChavePix;
    QString New_FormaLancamento, New_Banco, New_Agencia, New_DigitoAgencia, New_ContaCorrente,
        New_DigitoConta, New_ChavePix, New_TipoChavePix;

    // handlers
    void FormShow() override;
    void FormKeyPress(QChar &Key) override;
    // Loads the supplier of a tab and puts it into edit.
    void CarregaFornecedor(int aba);
    void Qr_FornecedorDadosBancarioAfterOpen(vex::platform::Dataset &DataSet);
    void Qr_FornecedorDadosBancarioAfterScroll(vex::platform::Dataset &DataSet);
    void DBRG_FormaLancamentoClick();
    void DBRG_TipoChavePixClick();
    void DBE_BancoExit();
    void SB_BancoClick();
    void DBM_ChavePixKeyPress(QChar &Key);
    void Qr_FornecedorDadosBancarioBeforePost(vex::platform::Dataset &DataSet);
    void Qr_FornecedorDadosBancarioAfterPost(vex::platform::Dataset &DataSet);
    void TabOCFornecedorChange(int aba);
    void SpB_GravarClick();

private:
    void CriaDatasets();
    void CriaControles();
    // Enables the bank account and Pix controls for a payment form ('D', 'B', 'P', "" none).
    void HabilitaPorForma(const QString &forma);
    // The tracking of a changed control: on entering its old value is read; on leaving, a
    // different value marks the supplier changed on the current tab.
    struct Rastreio {
        QWidget *controle;
        const char *campo;
        QString *antigo;
        QString *novo;
        bool nuloComoZero;
    };
    void LigaRastreio(const Rastreio &r);
    QString ValorRastreado(const Rastreio &r) const;
    void SaiDoRastreio(const Rastreio &r);
    Rastreio RastreioBanco() const;
    DadosPagamento Dados() const;
    QWidget *Controle(CampoPagamento campo) const;
    const char *Coluna(CampoPagamento campo) const;
    // Posts the shown supplier; on failure the tab `aba` is selected and the error goes on.
    void GravaFornecedor(int aba);
    void SelecionaAba(int aba);
    // The audit entry of a saved supplier: its code and each changed column's old and new value.
    QString TextoAuditoria() const;

    bool somenteLeitura_ = false;
};

extern TF_CotacaoCompraDetalheFechamentoDadosBancarios
    *F_CotacaoCompraDetalheFechamentoDadosBancarios;
