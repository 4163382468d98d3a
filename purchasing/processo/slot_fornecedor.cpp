/*
 * Builds one participant slot in two stages. CriaSlotFornecedor makes the datasets and a hidden,
 * empty panel; CompletaSlotFornecedor later fills that panel with title, price grid, terms and
 * buttons, and stacks them. The builders pass the same SlotFornecedor along, each storing its
 * controls there for later steps and for the form, so the datasets must exist before the terms are
 * bound to them. Panel heights measured for one slot are handed to the next through
 * AlturasFornecedor, which keeps the rows of all slots level with the single column of captions
 * that LinhasLegendas measures for.
 */
#include "purchasing/processo/slot_fornecedor.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/shared_rows_query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "platform/ui/tcolor.h"
#include "purchasing/convite/tipo_envio_proposta.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

using namespace vex::platform;

namespace {

// Colours are TColor numbers, with blue in the high byte and red in the low one, so they must pass
// through ColorFromTColor before Qt uses them. 16777175 is 0xFFFFD7: blue 255, green 255, red 215,
// a light cyan. Read as RGB, clYellow would come out as cyan.
constexpr unsigned AzulClaro = 16777175;
constexpr unsigned AmareloClaro = 13565951;
constexpr unsigned clYellow = 0x00FFFF;

// A slot's width, and the least heights of its terms and of its buttons.
constexpr int LarguraSlot = 380;
constexpr int AlturaTermos = 262;
constexpr int AlturaBotoes = 85;

// The freight codes in the order of the radio group's captions: C is Emitente, F is Destinatário,
// R is A Retirar. The radio group and IndiceFretePorConta both take their order from here, so a
// code may move only together with its caption in CriaTermos.
QStringList ValoresFrete()
{
    return {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("R")};
}

// The name of slot n's copy of a template.
QString Nome(const char *modelo, int n)
{
    return QString::fromLatin1(modelo) + u'_' + QString::number(n);
}

// T needs a constructor that takes only the parent. The parent owns the new object, so callers
// keep plain pointers and do not delete them.
template <class T> T *Cria(QWidget *pai, const char *modelo, int n)
{
    T *w = new T(pai);
    w->setObjectName(Nome(modelo, n));
    return w;
}

QPushButton *Botao(QWidget *pai, const char *modelo, int n, const QString &texto,
                   const QString &dica = QString())
{
    auto *b = Cria<QPushButton>(pai, modelo, n);
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

// A button of one or two signs ("...", "+", "X") as narrow as its caption, so that the values
// beside it keep the slot's width.
QPushButton *BotaoPequeno(QWidget *pai, const char *modelo, int n, const QString &texto,
                          const QString &dica = QString())
{
    QPushButton *b = Botao(pai, modelo, n, texto, dica);
    // The 14 pixels leave room around the caption, and 26 is the least width: a 4 pixel caption
    // gives 18 and so 26, one of 20 pixels gives 34. It is measured with the button's font at this
    // moment; a later change of font or caption would not widen the button.
    b->setFixedWidth(qMax(b->fontMetrics().horizontalAdvance(texto) + 14, 26));
    return b;
}

// A child widget normally lets its parent's background show through, so the palette colour has no
// effect until autoFillBackground is on.
void Pinta(QWidget *w, unsigned cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ColorFromTColor(cor));
    w->setPalette(p);
}

// A text colour given through the palette: a style sheet would give the control a style of its
// own, parsed and polished for each of the slot's controls.
void CorDoTexto(QWidget *w, const QColor &cor)
{
    // Labels draw their text with WindowText and push buttons with ButtonText; setting both lets
    // one helper serve the two kinds.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::ButtonText, cor);
    w->setPalette(p);
}

// Returns the control it was given, so that creating, binding and storing it fit in one expression
// with the control's own type kept.
template <class T> T *Liga(T *controle, DataSource *fonte, const char *campo)
{
    controle->SetDataSource(fonte);
    controle->SetDataField(QString::fromLatin1(campo));
    return controle;
}

// The statements and database names are taken from the templates as they stand when the slot is
// made. Nothing is opened here. Everything is parented to the form, not to the slot panel, so the
// data can be used while the panel is still empty.
void CriaDatasets(QWidget *form, SlotFornecedor &s, const ModelosFornecedor &m)
{
    const int n = s.n;
    // Made before the query, which is given it as its update object below.
    s.Upd_Fornecedor = new UpdateSQL(form);
    s.Upd_Fornecedor->setObjectName(Nome("Upd_Fornecedor", n));
    s.Upd_Fornecedor->InsertSQL = m.Upd_Fornecedor->InsertSQL;
    s.Upd_Fornecedor->ModifySQL = m.Upd_Fornecedor->ModifySQL;
    s.Upd_Fornecedor->DeleteSQL = m.Upd_Fornecedor->DeleteSQL;

    s.Q_Fornecedor = new SharedRowsQuery(form);
    s.Q_Fornecedor->setObjectName(Nome("Q_Fornecedor", n));
    s.Q_Fornecedor->SetDatabaseName(m.Q_Fornecedor->DatabaseName());
    s.Q_Fornecedor->SQL = m.Q_Fornecedor->SQL;
    s.Q_Fornecedor->SetCachedUpdates(true);
    s.Q_Fornecedor->SetUpdateObject(s.Upd_Fornecedor);
    s.DS_Fornecedor = new DataSource(form);
    s.DS_Fornecedor->setObjectName(Nome("DS_Fornecedor", n));
    s.DS_Fornecedor->SetDataSet(s.Q_Fornecedor);

    // The condition list gets neither cached updates nor an update object, unlike the
    // participant's row: it only feeds the lookup combo box.
    s.Q_PrazoPagamento = new SharedRowsQuery(form);
    s.Q_PrazoPagamento->setObjectName(Nome("Q_PrazoPagamento", n));
    s.Q_PrazoPagamento->SetDatabaseName(m.Q_PrazoPagamento->DatabaseName());
    s.Q_PrazoPagamento->SQL = m.Q_PrazoPagamento->SQL;
    s.DS_PrazoPagamento = new DataSource(form);
    s.DS_PrazoPagamento->setObjectName(Nome("DS_PrazoPagamento", n));
    s.DS_PrazoPagamento->SetDataSet(s.Q_PrazoPagamento);
}

void CriaTitulo(SlotFornecedor &s)
{
    const int n = s.n;
    s.pnlMovimentacao = Cria<QWidget>(s.pnlFornecedor, "pnlMovimentacao", n);
    s.pnlMovimentacao->setFixedHeight(16);
    auto *mov = new QHBoxLayout(s.pnlMovimentacao);
    mov->setContentsMargins(0, 0, 0, 0);
    s.btnVolta = Botao(s.pnlMovimentacao, "btnVolta", n, QStringLiteral("<<"));
    s.btnAvanca = Botao(s.pnlMovimentacao, "btnAvanca", n, QStringLiteral(">>"));
    // Both arrows start hidden. An explicitly hidden widget stays hidden when its parent is shown,
    // so they appear only when something shows them by name.
    s.btnVolta->hide();
    s.btnAvanca->hide();
    mov->addWidget(s.btnVolta);
    mov->addStretch();
    mov->addWidget(s.btnAvanca);

    s.PanelFornecedor = Cria<QFrame>(s.pnlFornecedor, "PanelFornecedor", n);
    s.PanelFornecedor->setFixedHeight(40);
    Pinta(s.PanelFornecedor, s.CorTitulo());
    auto *titulo = new QGridLayout(s.PanelFornecedor);
    titulo->setContentsMargins(4, 2, 4, 2);
    s.txtRazaoFornecedor = Cria<QLabel>(s.PanelFornecedor, "txtRazaoFornecedor", n);
    QFont negrito = s.txtRazaoFornecedor->font();
    negrito.setBold(true);
    negrito.setUnderline(true);
    s.txtRazaoFornecedor->setFont(negrito);
    s.txtRazaoFornecedor->setCursor(Qt::PointingHandCursor);
    s.txtVendedorFornecedor = Cria<QLabel>(s.PanelFornecedor, "txtVendedorFornecedor", n);
    s.pnlBotoesFornecedor = Cria<QWidget>(s.PanelFornecedor, "pnlBotoesFornecedor", n);
    auto *botoes = new QHBoxLayout(s.pnlBotoesFornecedor);
    botoes->setContentsMargins(0, 0, 0, 0);
    s.imgFornecedor = Cria<QLabel>(s.pnlBotoesFornecedor, "imgFornecedor", n);
    s.imgFornecedor->setFixedSize(16, 16);
    s.btnExcluiFornecedor =
        BotaoPequeno(s.pnlBotoesFornecedor, "btnExcluiFornecedor", n, QStringLiteral("X"),
                     QStringLiteral("Excluir Participante"));
    botoes->addWidget(s.imgFornecedor);
    botoes->addWidget(s.btnExcluiFornecedor);
    // The seller and phone line takes the whole width, under the name and its buttons.
    titulo->addWidget(s.txtRazaoFornecedor, 0, 0);
    titulo->addWidget(s.pnlBotoesFornecedor, 0, 1);
    titulo->addWidget(s.txtVendedorFornecedor, 1, 0, 1, 2);
    // The name's column takes all the spare width, which holds the icon and the delete button at
    // the right edge.
    titulo->setColumnStretch(0, 1);
}

void CriaGrade(SlotFornecedor &s)
{
    const int n = s.n;
    s.cxGrid = Cria<DBGrid>(s.pnlFornecedor, "cxGrid", n);
    s.cxGrid->View()->setObjectName(Nome("cxGridFor", n));
    s.cxGrid->SetRowHeight(19);
    // Gives a template column the name it has for this slot in the materials query: VALOR_TOTAL in
    // slot 3 becomes VALOR_TOTAL_3. The names must match the query's columns, or the cells have
    // nothing to show.
    const auto campo = [n](const char *nome) { return Nome(nome, n).toUpper(); };
    // VENCEDOR comes twice on purpose: without a suffix it belongs to the material and is the same
    // in every slot, with the suffix it is this slot's own. Neither has a caption.
    s.cxGrid->AddColumns({
        {campo("QUANTIDADE_COMPRA"), QStringLiteral("Disp."), 40},
        {campo("VALOR_UNITARIO"), QStringLiteral("Unitário"), 60},
        {campo("PERCENTUAL_ICMS"), QStringLiteral("%ICMS"), 40},
        {campo("VALOR_IMPOSTO"), QStringLiteral("IPI"), 35},
        {campo("VALOR_ICMS_ST"), QStringLiteral("ST"), 35},
        {campo("TIPO_IMPOSTO"), QStringLiteral("Tipo"), 30},
        {campo("VALOR_ACRESCIMO"), QStringLiteral("Acresc"), 40},
        {campo("VALOR_DESCONTO"), QStringLiteral("Desc"), 40},
        {campo("VALOR_TOTAL"), QStringLiteral("Total"), 60},
        // Wide enough for a brand's name.
        {campo("MARCA"), QStringLiteral("Marca"), 70},
        {QStringLiteral("VENCEDOR"), QString(), 64, false},
        {campo("VENCEDOR"), QString(), 64, false},
    });
}

// `altura` is the panel's height, measured here when 0.
void CriaTermos(SlotFornecedor &s, int &altura)
{
    const int n = s.n;
    DataSource *ds = s.DS_Fornecedor;
    s.PanelFornecedorCotacao = Cria<QFrame>(s.pnlFornecedor, "PanelFornecedorCotacao", n);
    // Shown as the form shows it for a participant, before its rows are laid in: shown later, it
    // would lay its rows out at once, and again as the slot gives it its size.
    s.PanelFornecedorCotacao->show();
    Pinta(s.PanelFornecedorCotacao, s.Cor());
    auto *cotacao = new QVBoxLayout(s.PanelFornecedorCotacao);
    cotacao->setContentsMargins(2, 2, 2, 2);
    s.PanelFornecedorDados = Cria<QWidget>(s.PanelFornecedorCotacao, "PanelFornecedorDados", n);
    auto *g = new QGridLayout(s.PanelFornecedorDados);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(1);
    QWidget *p = s.PanelFornecedorDados;

    // Rows are counted as they are added: the last control of each row carries the linha++, so a
    // control added after it would land on the next row. The ten rows follow the first ten
    // captions of LegendasFornecedor in order; a row added, dropped or moved here needs the same
    // change there and in CamposLegendas.
    int linha = 0;
    s.edtLocalEntrega = Liga(Cria<DBEdit>(p, "edtLocalEntrega", n), ds, "SEQUENCIAL_LOCAL_ENTREGA");
    s.btnLocalEntrega = BotaoPequeno(p, "btnLocalEntrega", n, QStringLiteral("..."));
    s.txtLocalEntrega = Liga(Cria<DBText>(p, "txtLocalEntrega", n), ds, "DESCRICAO_LOCAL");
    g->addWidget(s.edtLocalEntrega, linha, 0);
    g->addWidget(s.btnLocalEntrega, linha, 1);
    g->addWidget(s.txtLocalEntrega, linha++, 2, 1, 2);

    s.edtPrazoEntrega = Liga(Cria<DBEdit>(p, "edtPrazoEntrega", n), ds, "PRAZO_ENTREGA");
    s.txtPrazoEntrega = Cria<QLabel>(p, "txtPrazoEntrega", n);
    g->addWidget(s.edtPrazoEntrega, linha, 0);
    g->addWidget(s.txtPrazoEntrega, linha++, 1, 1, 3);

    s.edtValidade = Liga(Cria<DBDateEdit>(p, "edtValidade", n), ds, "DATA_VALIDADE");
    g->addWidget(s.edtValidade, linha++, 0, 1, 2);

    // The same field name is used on both sides: the participant's row stores the condition's id,
    // and the slot's own condition list turns it into the DESCRICAO shown.
    s.cmbPrazoPagamento =
        Liga(Cria<DBLookupComboBox>(p, "cmbPrazoPagamento", n), ds, "ID_CONDICAO_PAGAMENTO_COMPRA");
    s.cmbPrazoPagamento->SetListSource(s.DS_PrazoPagamento);
    s.cmbPrazoPagamento->SetKeyField(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"));
    s.cmbPrazoPagamento->SetListField(QStringLiteral("DESCRICAO"));
    s.btnCadastroPrazoPagamento =
        BotaoPequeno(p, "btnCadastroPrazoPagamento", n, QStringLiteral("+"),
                     QStringLiteral("Cadastrar Condições de Pagamento"));
    g->addWidget(s.cmbPrazoPagamento, linha, 0, 1, 3);
    g->addWidget(s.btnCadastroPrazoPagamento, linha++, 3);

    s.edtMoeda = Liga(Cria<DBEdit>(p, "edtMoeda", n), ds, "CODIGO_MOEDA");
    s.btnMoeda = BotaoPequeno(p, "btnMoeda", n, QStringLiteral("..."));
    s.txtMoeda = Liga(Cria<DBText>(p, "txtMoeda", n), ds, "DESCRICAO_MOEDA");
    g->addWidget(s.edtMoeda, linha, 0);
    g->addWidget(s.btnMoeda, linha, 1);
    g->addWidget(s.txtMoeda, linha++, 2, 1, 2);

    s.rdgFretePorConta = Liga(Cria<DBRadioGroup>(p, "rdgFretePorConta", n), ds, "TIPO_FRETE");
    s.rdgFretePorConta->SetColumns(3);
    s.rdgFretePorConta->SetItems(
        {QStringLiteral("Emitente"), QStringLiteral("Destinatário"), QStringLiteral("A Retirar")});
    // Values pair with the items above by position, so the third button, A Retirar, stands for R.
    s.rdgFretePorConta->SetValues(ValoresFrete());
    g->addWidget(s.rdgFretePorConta, linha++, 0, 1, 4);

    s.edtValorFrete = Liga(Cria<DBEdit>(p, "edtValorFrete", n), ds, "VALOR_FRETE");
    g->addWidget(s.edtValorFrete, linha++, 0, 1, 2);

    s.edtObservacao = Liga(Cria<DBMemo>(p, "edtObservacao", n), ds, "OBSERVACAO_FORNECEDOR");
    s.edtObservacao->setFixedHeight(36);
    s.btnObservacao = BotaoPequeno(p, "btnObservacao", n, QStringLiteral("..."),
                                   QStringLiteral("Alterar Observações"));
    g->addWidget(s.edtObservacao, linha, 0, 1, 3);
    g->addWidget(s.btnObservacao, linha++, 3);

    const QStringList tipos{QStringLiteral("%"), QStringLiteral("$")};
    s.edtDesconto = Liga(Cria<DBEdit>(p, "edtDesconto", n), ds, "DESCONTO");
    s.edtTipoDesconto =
        Liga(Cria<DBComboBox>(p, "edtTipoDesconto", n), ds, "DESCRICAO_TIPO_DESCONTO");
    s.edtTipoDesconto->SetItems(tipos);
    g->addWidget(s.edtDesconto, linha, 0, 1, 2);
    g->addWidget(s.edtTipoDesconto, linha++, 2);

    s.edtAcrescimo = Liga(Cria<DBEdit>(p, "edtAcrescimo", n), ds, "ACRESCIMO");
    s.edtTipoAcrescimo =
        Liga(Cria<DBComboBox>(p, "edtTipoAcrescimo", n), ds, "DESCRICAO_TIPO_ACRESCIMO");
    s.edtTipoAcrescimo->SetItems(tipos);
    g->addWidget(s.edtAcrescimo, linha, 0, 1, 2);
    g->addWidget(s.edtTipoAcrescimo, linha++, 2);
    cotacao->addWidget(s.PanelFornecedorDados);

    // The "Total" row, blue and bold.
    auto *total = new QHBoxLayout();
    s.txtCifraMoeda =
        Liga(Cria<DBText>(s.PanelFornecedorCotacao, "txtCifraMoeda", n), ds, "CIFRA_MOEDA");
    s.txtValorTotal =
        Liga(Cria<DBText>(s.PanelFornecedorCotacao, "txtValorTotal", n), ds, "VALOR_TOTAL");
    for (QLabel *rotulo :
         {static_cast<QLabel *>(s.txtCifraMoeda), static_cast<QLabel *>(s.txtValorTotal)}) {
        QFont f = rotulo->font();
        f.setBold(true);
        rotulo->setFont(f);
        CorDoTexto(rotulo, Qt::blue);
    }
    total->addWidget(s.txtCifraMoeda);
    total->addWidget(s.txtValorTotal, 1);
    cotacao->addLayout(total);

    s.pnlAnexoFornecedor = Cria<QWidget>(s.PanelFornecedorCotacao, "pnlAnexoFornecedor", n);
    s.pnlAnexoFornecedor->setFixedHeight(22);
    auto *anexo = new QHBoxLayout(s.pnlAnexoFornecedor);
    anexo->setContentsMargins(0, 0, 0, 0);
    s.lblCaminhoDocumento = Cria<QLabel>(s.pnlAnexoFornecedor, "lblCaminhoDocumento", n);
    // The attachment row carries its caption itself, since LegendasFornecedor has none for it.
    s.lblCaminhoDocumento->setText(QStringLiteral("Anexo"));
    s.btnAdicDocumento =
        BotaoPequeno(s.pnlAnexoFornecedor, "btnAdicDocumento", n, QStringLiteral("+"));
    s.btnExcDocumento =
        BotaoPequeno(s.pnlAnexoFornecedor, "btnExcDocumento", n, QStringLiteral("-"));
    CorDoTexto(s.btnExcDocumento, Qt::red);
    s.txtAnexo = Liga(Cria<DBText>(s.pnlAnexoFornecedor, "txtAnexo", n), ds, "NOME_ANEXO");
    QFont sublinhado = s.txtAnexo->font();
    sublinhado.setUnderline(true);
    s.txtAnexo->setFont(sublinhado);
    anexo->addWidget(s.lblCaminhoDocumento);
    anexo->addWidget(s.btnAdicDocumento);
    anexo->addWidget(s.btnExcDocumento);
    anexo->addWidget(s.txtAnexo, 1);
    cotacao->addWidget(s.pnlAnexoFornecedor);
    // Every row at its own height: the panel is never lower than its rows ask, so that no row
    // (the freight radio group above all) is squeezed away or overlaps the next.
    if (altura == 0)
        altura = qMax(AlturaTermos, s.PanelFornecedorCotacao->sizeHint().height());
    // The first slot leaves its height in `altura`, and later slots take it without measuring. A
    // content height of 240 gives 262, one of 300 stays 300. Rows must therefore be added above
    // this point, or the measurement misses them.
    s.PanelFornecedorCotacao->setFixedHeight(altura);
}

// `altura` is the panel's height, measured here when 0.
void CriaBotoes(SlotFornecedor &s, int &altura)
{
    const int n = s.n;
    s.PanelFornecedorBotoes = Cria<QFrame>(s.pnlFornecedor, "PanelFornecedorBotoes", n);
    // Shown before its buttons are laid in, as the terms panel.
    s.PanelFornecedorBotoes->show();
    Pinta(s.PanelFornecedorBotoes, s.Cor());
    auto *g = new QGridLayout(s.PanelFornecedorBotoes);
    g->setContentsMargins(2, 2, 2, 2);
    QWidget *p = s.PanelFornecedorBotoes;
    s.lblCreditoFornecedor = Cria<QLabel>(p, "lblCreditoFornecedor", n);
    s.lblCreditoFornecedor->setText(QStringLiteral("Existem Créditos..."));
    QFont f = s.lblCreditoFornecedor->font();
    f.setBold(true);
    f.setUnderline(true);
    s.lblCreditoFornecedor->setFont(f);
    CorDoTexto(s.lblCreditoFornecedor, Qt::red);
    s.lblCreditoFornecedor->setCursor(Qt::PointingHandCursor);
    // Hidden until there is something to tell; the layout gives a hidden label no room.
    s.lblCreditoFornecedor->hide();
    s.btnAlteraVencedor = Botao(p, "btnAlteraVencedor", n, QStringLiteral("Adicionar Vencedor"),
                                QStringLiteral("Adicionar/Remover Vencedor"));
    s.btnVencedor = Botao(p, "btnVencedor", n, QStringLiteral("Alterar Vencedor"),
                          QStringLiteral("Alterar o vencedor"));
    s.ComboProposta = Cria<QComboBox>(p, "ComboProposta", n);
    // The template's types, until the form offers the company's.
    s.ComboProposta->addItems(ItensTipoEnvioModelo());
    // Filling an empty combo box selects its first item, so the selection is cleared afterwards:
    // no sending type is chosen until someone picks one.
    s.ComboProposta->setCurrentIndex(-1);
    s.cmbFormatoAnexo = Cria<QComboBox>(p, "cmbFormatoAnexo", n);
    s.cmbFormatoAnexo->addItems(ItensFormatoAnexo());
    // Uses the enum value as an index, so the items from ItensFormatoAnexo must keep the enum's
    // order.
    s.cmbFormatoAnexo->setCurrentIndex(faPdf);
    s.btnEnviarProposta = Botao(p, "btnEnviarProposta", n, QStringLiteral("Enviar Convite"));
    s.pnlLinha = Cria<QFrame>(p, "pnlLinha", n);
    s.pnlLinha->setFixedHeight(2);
    Pinta(s.pnlLinha, s.Cor());
    s.btnEncerrarCotacao = Botao(p, "btnEncerrarCotacao", n, QStringLiteral("Encerrar Cotação"));
    g->addWidget(s.lblCreditoFornecedor, 0, 0);
    g->addWidget(s.btnAlteraVencedor, 0, 1);
    g->addWidget(s.btnVencedor, 0, 2);
    g->addWidget(s.ComboProposta, 1, 0);
    g->addWidget(s.cmbFormatoAnexo, 1, 1);
    g->addWidget(s.btnEnviarProposta, 1, 2);
    g->addWidget(s.pnlLinha, 2, 0, 1, 3);
    g->addWidget(s.btnEncerrarCotacao, 3, 0, 1, 3);
    if (altura == 0)
        altura = qMax(AlturaBotoes, s.PanelFornecedorBotoes->sizeHint().height());
    // Works as in the terms panel: the first slot measures, at least 85, and the rest reuse the
    // result.
    s.PanelFornecedorBotoes->setFixedHeight(altura);
}

// The slot as wide as its grid's columns need (they widen for their values), and never narrower
// than a slot's own width.
void AcompanhaColunas(SlotFornecedor &s)
{
    QFrame *painel = s.pnlFornecedor;
    DBGrid *grade = s.cxGrid;
    // Captures the two widget pointers rather than `s`: the struct is handed around by value and
    // may be gone when a column is resized, while the widgets live on.
    const auto ajusta = [painel, grade] {
        QHeaderView *titulos = grade->Header();
        int colunas = 0;
        for (int c = 0; c < titulos->count(); ++c)
            colunas += titulos->isSectionHidden(c) ? 0 : titulos->sectionSize(c);
        const QTableView *vista = grade->View();
        // Room for both frames on both sides and for a vertical scroll bar, reserved even while
        // none shows. With 1 pixel frames and a 16 pixel bar this is 20: columns of 450 give a
        // panel of 470, columns of 300 would give 320 and so stay at 380.
        const int bordas = 2 * (vista->frameWidth() + painel->frameWidth()) +
                           vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        painel->setFixedWidth(qMax(LarguraSlot, colunas + bordas));
    };
    // The panel is the connection's context, so the connection ends when the panel is destroyed.
    QObject::connect(grade->Header(), &QHeaderView::sectionResized, painel, ajusta);
    // The columns already have their widths by now, so the first adjustment is made by hand
    // instead of waiting for a resize.
    ajusta();
}

} // namespace

int IndiceFretePorConta(const Field &campo)
{
    // A code outside the list also gives -1, because indexOf finds nothing; the comparison is case
    // sensitive, so F gives 1 and f gives -1.
    return campo.IsNull() ? -1 : int(ValoresFrete().indexOf(campo.AsString()));
}

unsigned SlotFornecedor::Cor() const
{
    return n % 2 ? AzulClaro : AmareloClaro;
}

unsigned SlotFornecedor::CorTitulo() const
{
    return n % 2 ? clAqua : clYellow;
}

// All pointers are null until the slot is completed. The array's size follows the captions, but an
// entry left out would compile and leave a null at the end, so check the count and the order by
// hand when captions change.
std::array<QWidget *, LegendasFornecedor.size()> SlotFornecedor::CamposLegendas() const
{
    return {edtLocalEntrega, edtPrazoEntrega,  edtValidade,   cmbPrazoPagamento,
            edtMoeda,        rdgFretePorConta, edtValorFrete, edtObservacao,
            edtDesconto,     edtAcrescimo,     txtValorTotal, ComboProposta};
}

// Call it only on a completed slot, since it dereferences each control, and after the layouts have
// run, since positions and heights are read as they are now.
std::array<LinhaLegenda, LegendasFornecedor.size()> SlotFornecedor::LinhasLegendas() const
{
    std::array<LinhaLegenda, LegendasFornecedor.size()> linhas{};
    const auto campos = CamposLegendas();
    for (std::size_t i = 0; i < campos.size(); ++i) {
        // The last row lies in the button panel below the terms: measured from the slot panel.
        linhas[i].topo =
            campos[i]->mapTo(pnlFornecedor, QPoint(0, 0)).y() - PanelFornecedorCotacao->y();
        linhas[i].altura = campos[i]->height();
    }
    return linhas;
}

// The returned struct holds plain pointers, so copies of it refer to the same widgets and none of
// them frees anything. `form` owns the datasets and `area` owns the panel. Until
// CompletaSlotFornecedor runs, the control pointers other than pnlFornecedor are null.
SlotFornecedor CriaSlotFornecedor(QWidget *form, QWidget *area, int n,
                                  const ModelosFornecedor &modelos)
{
    SlotFornecedor s;
    s.n = n;
    CriaDatasets(form, s, modelos);
    s.pnlFornecedor = Cria<QFrame>(area, "pnlFornecedor", n);
    s.pnlFornecedor->hide();
    s.pnlFornecedor->setFixedWidth(LarguraSlot);
    s.pnlFornecedor->setFrameShape(QFrame::StyledPanel);
    s.pnlFornecedor->setProperty("Tag", -1);
    Pinta(s.pnlFornecedor, s.Cor());
    return s;
}

void CompletaSlotFornecedor(SlotFornecedor &s, const ModelosFornecedor &modelos)
{
    // Completion is judged by the grid alone, so a second call would otherwise build a second set
    // of controls under the same names.
    if (s.Completo())
        return;
    CriaTitulo(s);
    CriaGrade(s);
    AlturasFornecedor medidas;
    // Without shared heights from the form, a local pair starting at 0 is used, so this slot
    // measures itself and the result is dropped on return.
    AlturasFornecedor &alturas = modelos.alturas ? *modelos.alturas : medidas;
    CriaTermos(s, alturas.termos);
    CriaBotoes(s, alturas.botoes);
    // The parts stacked from the top: movement bar, title, grid, terms, buttons.
    auto *pilha = new QVBoxLayout(s.pnlFornecedor);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);
    pilha->addWidget(s.pnlMovimentacao);
    pilha->addWidget(s.PanelFornecedor);
    // Only the grid stretches; the other parts have fixed heights, so it takes whatever height the
    // slot has left.
    pilha->addWidget(s.cxGrid, 1);
    pilha->addWidget(s.PanelFornecedorCotacao);
    pilha->addWidget(s.PanelFornecedorBotoes);
    // Comes last because it needs both the panel and the grid with its columns, and may widen the
    // panel beyond the width it was created with.
    AcompanhaColunas(s);
}
