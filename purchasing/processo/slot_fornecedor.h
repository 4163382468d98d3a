#pragma once
// The controls of one participant slot of the purchase process detail form: the participant's
// dataset, its payment condition list, its panel with the title, the price grid over the shared
// materials query, the commercial terms, the attachment row and the buttons. Every copy is named
// after its template with "_" and the slot ("Q_Fornecedor_3"), owned by the form, and kept for
// later processes. The datasets and the slot panel are made with the slot; what the panel holds
// is built when the slot is first wanted (CompletaSlotFornecedor), so that a process with many
// participants builds only the panels that come into view.
#include "platform/db/shared_rows_query.h"

#include <QString>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace vex::platform {
class DataSource;
class Field;
class DBCheckBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class Query;
class UpdateSQL;
} // namespace vex::platform

// The captions of a slot's rows, top to bottom; the form shows them once, in its left column.
inline constexpr std::array<const char *, 12> LegendasFornecedor{
    "Local Entrega", "Prazo Entrega", "Validade", "Prazo Pagamento", "Moeda", "Frete por Conta",
    "Valor Frete",   "Observações",   "Desconto", "Acréscimo",       "Total", "Formato Envio",
};

// A row of a slot's terms, in pixels from the top of the terms panel.
struct LinhaLegenda {
    int topo = 0;
    int altura = 0;
};

struct SlotFornecedor {
    int n = 0;
    vex::platform::UpdateSQL *Upd_Fornecedor = nullptr;
    // The participant's row and the conditions it may be given: each opens alone, or on its share
    // of what was read for every slot at once.
    vex::platform::SharedRowsQuery *Q_Fornecedor = nullptr;
    vex::platform::DataSource *DS_Fornecedor = nullptr;
    vex::platform::SharedRowsQuery *Q_PrazoPagamento = nullptr;
    vex::platform::DataSource *DS_PrazoPagamento = nullptr;

    QFrame *pnlFornecedor = nullptr;
    QWidget *pnlMovimentacao = nullptr;
    QPushButton *btnVolta = nullptr;
    QPushButton *btnAvanca = nullptr;
    QFrame *PanelFornecedor = nullptr;
    QWidget *pnlBotoesFornecedor = nullptr;
    QPushButton *btnExcluiFornecedor = nullptr;
    QLabel *imgFornecedor = nullptr;
    QLabel *txtRazaoFornecedor = nullptr;
    QLabel *txtVendedorFornecedor = nullptr;
    vex::platform::DBGrid *cxGrid = nullptr;

    QFrame *PanelFornecedorCotacao = nullptr;
    QWidget *PanelFornecedorDados = nullptr;
    vex::platform::DBEdit *edtLocalEntrega = nullptr;
    QPushButton *btnLocalEntrega = nullptr;
    vex::platform::DBText *txtLocalEntrega = nullptr;
    vex::platform::DBEdit *edtPrazoEntrega = nullptr;
    QLabel *txtPrazoEntrega = nullptr;
    vex::platform::DBDateEdit *edtValidade = nullptr;
    vex::platform::DBLookupComboBox *cmbPrazoPagamento = nullptr;
    QPushButton *btnCadastroPrazoPagamento = nullptr;
    vex::platform::DBEdit *edtMoeda = nullptr;
    QPushButton *btnMoeda = nullptr;
    vex::platform::DBText *txtMoeda = nullptr;
    vex::platform::DBRadioGroup *rdgFretePorConta = nullptr;
    vex::platform::DBEdit *edtValorFrete = nullptr;
    vex::platform::DBMemo *edtObservacao = nullptr;
    QPushButton *btnObservacao = nullptr;
    vex::platform::DBEdit *edtDesconto = nullptr;
    vex::platform::DBComboBox *edtTipoDesconto = nullptr;
    vex::platform::DBEdit *edtAcrescimo = nullptr;
    vex::platform::DBComboBox *edtTipoAcrescimo = nullptr;
    vex::platform::DBText *txtCifraMoeda = nullptr;
    vex::platform::DBText *txtValorTotal = nullptr;
    QWidget *pnlAnexoFornecedor = nullptr;
    QLabel *lblCaminhoDocumento = nullptr;
    QPushButton *btnAdicDocumento = nullptr;
    QPushButton *btnExcDocumento = nullptr;
    vex::platform::DBText *txtAnexo = nullptr;

    QFrame *PanelFornecedorBotoes = nullptr;
    QLabel *lblCreditoFornecedor = nullptr;
    QPushButton *btnAlteraVencedor = nullptr;
    QPushButton *btnVencedor = nullptr;
    QComboBox *ComboProposta = nullptr;
    QComboBox *cmbFormatoAnexo = nullptr;
    QPushButton *btnEnviarProposta = nullptr;
    QFrame *pnlLinha = nullptr;
    QPushButton *btnEncerrarCotacao = nullptr;

    // The form offered the company's sending types while the panel was not built yet: they are
    // offered as it is built.
    bool tiposEnvioPendentes = false;

    // Whether the panel's controls are built.
    bool Completo() const { return cxGrid != nullptr; }
    // The slot's colour: light cyan for odd slots, light yellow for even ones.
    unsigned Cor() const;
    // The title's colour: aqua for odd slots, yellow for even ones.
    unsigned CorTitulo() const;
    // The control each caption of LegendasFornecedor stands beside, in the same order.
    std::array<QWidget *, LegendasFornecedor.size()> CamposLegendas() const;
    // Where each of those controls lies, from the top of the terms panel.
    std::array<LinhaLegenda, LegendasFornecedor.size()> LinhasLegendas() const;
};

// The index of the freight option a participant's TIPO_FRETE holds, as the slot's freight radio
// group shows it (-1 for none).
int IndiceFretePorConta(const vex::platform::Field &campo);

// The heights a slot's terms and buttons panels take, the same for every slot of a form:
// measured on its first slot (0 until then), given to the next ones.
struct AlturasFornecedor {
    int termos = 0;
    int botoes = 0;
};

// What the copies of a slot take from the form's templates.
struct ModelosFornecedor {
    const vex::platform::Query *Q_Fornecedor;
    const vex::platform::UpdateSQL *Upd_Fornecedor;
    const vex::platform::Query *Q_PrazoPagamento;
    AlturasFornecedor *alturas = nullptr;
};

// Makes slot n's datasets, owned by `form`, and its empty slot panel, hidden inside `area`, as
// wide as a slot.
SlotFornecedor CriaSlotFornecedor(QWidget *form, QWidget *area, int n,
                                  const ModelosFornecedor &modelos);
// Builds the controls inside the slot panel (nothing when they are built), the price grid not yet
// bound to the materials. Handlers are the form's to connect.
void CompletaSlotFornecedor(SlotFornecedor &s, const ModelosFornecedor &modelos);
