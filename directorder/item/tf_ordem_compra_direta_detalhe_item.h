#pragma once
// The editor of one item of a direct order ("Detalhes Itens Compra Direta"): material, quantity,
// unit value, taxes, surcharge and discount with the item's value, and for a direct-application
// item its cost lines, which must add up exactly to the item's value before it is stored. Its
// MainTable is the order editor's Q_ItemCompra; the order editor owns it.
#include "core_xe/bases/tcf_detail_grid_xe.h"

#include "platform/db/decimal.h"
#include "platform/db/variant.h"

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace vex::platform {
class DataSource;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
class DBText;
class Query;
} // namespace vex::platform

class TF_OrdemCompraDiretaDetalhe;
class TF_OrdemCompraDiretaDetalheItemDistribuicao;

class TF_OrdemCompraDiretaDetalheItem : public TCF_DetailGridXE {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDiretaDetalheItem(TF_OrdemCompraDiretaDetalhe *ordem);
    ~TF_OrdemCompraDiretaDetalheItem() override;

    // components
    vex::platform::DataSource *DS_ItemCompra;
    vex::platform::DBRadioGroup *rgAplicacao;
    vex::platform::DBEdit *edtMaterial;
    QToolButton *btnMaterial;
    vex::platform::DBText *txtDescricaoMaterial;
    vex::platform::DBText *txtUnidadeMedida;
    vex::platform::DBEdit *edtQuantidade;
    vex::platform::DBEdit *edtValorUnitario;
    vex::platform::DBEdit *edtIPI;
    vex::platform::DBLookupComboBox *cmbTipo;
    vex::platform::DBEdit *edtST;
    vex::platform::DBEdit *edtAcrescimo;
    vex::platform::DBEdit *edtDesconto;
    vex::platform::DBEdit *edtValorTotal;
    QGroupBox *gbDistribuicao;
    QLineEdit *edtTabelaDistribuicao;
    QToolButton *btnTabelaDistribuicao;
    QLabel *lblTabelaDistribuicao;
    QToolButton *btnGerarDistribuicao;
    vex::platform::DBGrid *gridDistribuicao;
    QToolButton *B_Adiciona;
    QToolButton *B_Altera;
    QToolButton *B_Exclui;

    vex::platform::Query *Q_Distrib;
    vex::platform::DataSource *DS_Distrib;
    vex::platform::Query *Q_TotalDistrib;
    vex::platform::DataSource *DS_TotalDistrib;
    vex::platform::Query *Q_DadosPrimeiroItemIncluido;
    vex::platform::Query *Q_TipoAcrescimoDesconto;
    vex::platform::DataSource *DS_TipoAcrescimoDesconto;

    // Form state
    // Set when an approval-rule check refused the item: the form may then close without the
    // distribution check.
    bool vNaoValidarDistribuicao = false;
    // The value of the cost line being edited before the edit; 0 for a new line.
    vex::platform::Decimal Valor_Antigo_Distrib;
    int tamanhoOriginalTela = 0;
    int tamanhoOriginalGrupoDistribuicao = 0;

    TF_OrdemCompraDiretaDetalhe *Ordem() const { return ordem_; }
    // The item is a direct-application one as the radio group shows it.
    bool AplicacaoDireta() const;

    // operations
    void atualizaTotalDistribuicao();
    void mostraDistribuicao();
    void calculaItem();
    bool validaDistribuicao();
    void habilitaEdicaoItem();
    // Grava, Novo and the close question save only when the cost lines add up, and an item that
    // is no longer a direct-application one loses its cost lines in the transaction that saves
    // it, so a failed save keeps them. A save that would undo another session's change of the
    // item is refused.
    bool ValidaGravacao() override;
    void GravaRegistro() override;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    // A new item the user typed nothing into closes without the question; anything else as the
    // base closes.
    void FormClose(vex::platform::CloseAction &Action) override;
    void FormDestroy() override;
    void btnMaterialClick();
    void edtMaterialExit();
    void rgAplicacaoExit();
    void btnTabelaDistribuicaoClick();
    void edtTabelaDistribuicaoExit();
    void btnGerarDistribuicaoClick();
    void B_AdicionaClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    void Q_DistribAfterOpen();
    void Q_DistribBeforeInsert();
    void Q_DistribAfterInsert();
    void Q_DistribBeforeEdit();
    // The rules a cost line must pass before it is posted.
    void Q_DistribBeforePost();
    void Q_TotalDistribAfterOpen();

private:
    bool EditandoItem() const;
    // Saves the item and puts it back into edit when it is being inserted or edited.
    void SalvaItemEmEdicao();
    // Adds a cost line, or changes the current one, in the cost-line form.
    void EditaLinha(bool nova);
    void AbreDistribuicao();
    void LiberaDistribuicao();
    void VerificaRegrasObjeto(TF_OrdemCompraDiretaDetalheItemDistribuicao &linha);
    TF_OrdemCompraDiretaDetalhe *ordem_;
    // A new item's values once the show step gave it its defaults.
    std::vector<vex::platform::Variant> padroesNovo_;
};

extern TF_OrdemCompraDiretaDetalheItem *F_OrdemCompraDiretaDetalheItem;
