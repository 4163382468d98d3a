#pragma once
// One purchase payment condition: its description, discount and optional supplier, saved with
// the list's query, and its instalments, each written as soon as it is posted or deleted. The
// condition can only be left when its instalments add up to exactly 100%. A condition or an
// instalment another user saved since it was read is not written over.
#include "core/bases/tf_detail_grid5.h"
#include "platform/db/decimal.h"

class QGroupBox;
class QLabel;
class QToolButton;

namespace vex::platform {
class DataSource;
class Dataset;
class DBEdit;
class DBGrid;
class Field;
class Query;
class UpdateSQL;
} // namespace vex::platform

class TF_CondicaoPagamentoCompraDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_CondicaoPagamentoCompraDetalhe(QWidget *owner = nullptr);

    // components
    vex::platform::DataSource *DS_MainTable;
    QLabel *Label1;
    vex::platform::DBEdit *DBE_Codigo;
    QLabel *Label2;
    vex::platform::DBEdit *DBE_Descricao;
    QLabel *Label3;
    vex::platform::DBEdit *DBE_Desconto;
    QLabel *Label4;
    QLabel *Label5;
    vex::platform::DBEdit *DBE_Fornecedor;
    QToolButton *B_PesquisaFornecedor;
    vex::platform::DBEdit *DBE_RazaoSocial;
    QGroupBox *GroupBox1;
    QToolButton *B_IncluiItem;
    QToolButton *B_ExcluiItem;
    vex::platform::DBGrid *DBG_Parcelas;
    vex::platform::Query *Q_PagamentoItem;
    vex::platform::UpdateSQL *UPD_PagamentoItem;
    vex::platform::DataSource *DS_PagamentoItem;
    vex::platform::Query *Q_Percentual;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    // Saves the condition unless another user saved it since it was read.
    void Grava() override;
    void B_PesquisaFornecedorClick();
    void DBE_FornecedorExit();
    void MainTableBeforePost(vex::platform::Dataset &DataSet);
    void B_PesquisaFormaPagamentoClick();
    void CODIGO_FORMA_PAGAMENTOChange(vex::platform::Field &Sender);
    void B_IncluiItemClick();
    void B_ExcluiItemClick();
    void Q_PagamentoItemAfterOpen(vex::platform::Dataset &DataSet);
    void Q_PagamentoItemNewRecord(vex::platform::Dataset &DataSet);
    void Q_PagamentoItemBeforePost(vex::platform::Dataset &DataSet);
    void Q_PagamentoItemAfterPost(vex::platform::Dataset &DataSet);
    void Q_PagamentoItemAfterScroll(vex::platform::Dataset &DataSet);

    // The sum of the condition's instalments as the database holds them, exactly.
    vex::platform::Decimal SomaPercentuais();

private:
    void CriaCabecalho();
    void CriaParcelas();
    void AbreParcelas();
    // Refuses the condition's supplier when its entity is inactive (supplier 0 or none: no check).
    void VerificaEntidadeFornecedor();
    // Reads the form of payment of the instalment being edited into its description and type,
    // and opens or clears its date.
    void RegraFormaPagamento();
    // The "Data" column is editable only for a form of payment with a fixed date.
    void HabilitaData(bool Habilita);
    // Posts the instalment being edited (or drops it when it has no form of payment), then checks
    // that the instalments add up to 100%; when they do not, says so and keeps the condition in
    // edit. True when the condition may be left.
    bool ParcelasCompletas();
    bool EditandoCondicao() const;
    // Drops the pending change of the current instalment and puts what was typed back in edit.
    void DevolveParcelaDigitada();

    bool aplicandoRegra_ = false;
};
