/*
 * Shows the purchase orders of one purchase process, a tab per order, and either releases them for
 * approval or deletes them to reopen the quotation. A tab's caption gives the year and number with
 * which the header, item and instalment queries are reopened, and the bound controls follow them.
 * A changed due date is checked and adjusted before its post, and applied after it. Sending and
 * undoing both lock the quotation and compare the stored orders with the tabs inside a
 * transaction, and update the detail form's process row only once that has succeeded. The tabs
 * must exist before the form is shown.
 */
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_tela.h"

#include "core/bases/barra_ferramentas.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_text.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/comum/query_nomeada.h"
#include "purchasing/comum/transacao_sessao.h"
#include "purchasing/fechamento/sql_cotacao_compra_detalhe_fechamento.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_condicao.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_dados_bancarios.h"
#include "purchasing/fechamento/tolerancia_vencimento.h"
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace vex::platform;

// The destructor sets this back to null when it still points at the form being destroyed, so it
// does not dangle once the form is gone.
TF_CotacaoCompraDetalheFechamento *F_CotacaoCompraDetalheFechamento = nullptr;

namespace {

// Both status texts are written to SITUACAO_COMPRA and this one is also compared with it, so the
// spelling must match what the process query yields. FormShow allows sending only on an exact
// match, and undoing treats a different text as already released.
const QString Pendente = QStringLiteral("Pendente");
const QString LiberadoAprovacao = QStringLiteral("Liberado Aprovação");

const QString SemParcelas = QStringLiteral(
    "Atenção! Não existem Parcelas cadastradas para a Condição de Pagamento informada. Por favor, "
    "verifique!");
const QString PerguntaEnviar = QStringLiteral(
    "Todas as Ordens de Compra relacionadas a esse processo serão enviados para aprovação! "
    "Confirma?");
const QString PerguntaDesfazer = QStringLiteral(
    "Este processo, cancelará as ordens de compra que foram liberadas para aprovação, deseja "
    "continuar ?");
const QString OrdensAlteradasPorOutro = QStringLiteral(
    "As Ordens de Compra deste Processo foram alteradas por outro usuário! Por favor, saia e entre "
    "novamente neste Processo de Compra para Atualizar sua tela! ");

// Another session released, undid or regenerated the process's orders since this screen read
// them: the work is rolled back and the user told so.
class OrdensAlteradas : public std::exception {
public:
    // This text is for logs or a debugger. The click handlers catch the type and show
    // OrdensAlteradasPorOutro instead; being distinct from EAbort, it is not mistaken for a
    // refusal that has its own message.
    const char *what() const noexcept override { return "purchase orders changed"; }
};

// True while the row is open for change, whether or not a field was in fact changed;
// AlteraSituacaoLista asks Modified() separately for that.
bool Editando(const Dataset *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Walks the whole query from its first row and leaves it at the end, so a caller that needs a
// particular row must position it again afterwards. Rows are taken as they come, repeated values
// included, and an empty query gives an empty list. Two calls on the same query give lists that
// match row by row.
QStringList Coluna(Query &q, const char *campo)
{
    QStringList valores;
    Field *f = q.FieldByName(QString::fromLatin1(campo));
    for (q.First(); !q.Eof(); q.Next())
        valores << f->AsString();
    return valores;
}

QLabel *Rotulo(const QString &texto, QWidget *pai)
{
    return new QLabel(texto, pai);
}

} // namespace

// The datasets are created first because the header, group and total controls are bound to their
// data sources while being built. The calls that add widgets to the layout run from top to bottom
// of the screen, so moving one moves its block.
TF_CotacaoCompraDetalheFechamento::TF_CotacaoCompraDetalheFechamento(QWidget *owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFechamento"));
    setWindowTitle(QStringLiteral("Fechamento Cotação de Compra"));
    CriaDatasets();
    btnDesfazerFechamento =
        CriaBotao(ToolBar1, "btnDesfazerFechamento", QStringLiteral("&Desfazer Fechamento"),
                  QStringLiteral("Desfazer Fechamento"), B_Sair);
    btnEnviarParaAprovacao =
        CriaBotao(ToolBar1, "btnEnviarParaAprovacao", QStringLiteral("&Enviar Aprovação"),
                  QStringLiteral("Enviar para Aprovação"), B_Sair);
    Connect(btnDesfazerFechamento, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalheFechamento::btnDesfazerFechamentoClick);
    Connect(btnEnviarParaAprovacao, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalheFechamento::btnEnviarParaAprovacaoClick);

    tabOC = new QTabBar(this);
    tabOC->setObjectName(QStringLiteral("tabOC"));
    tabOC->setExpanding(false);
    layout()->addWidget(tabOC);
    // QTabBar makes the first tab added current and emits this signal, so without the visibility
    // test each filling of the bar would query the database before the form appears.
    Connect(tabOC, &QTabBar::currentChanged, this, [this] {
        // Tabs added before the form is shown load nothing; the show loads the first.
        if (isVisible())
            tabOCChange();
    });
    CriaCabecalho();
    CriaGrupos();
    CriaTotais();
}

// The global is cleared only if it refers to this object; destroying another instance must not
// take away the pointer to the one still in use.
TF_CotacaoCompraDetalheFechamento::~TF_CotacaoCompraDetalheFechamento()
{
    if (F_CotacaoCompraDetalheFechamento == this)
        F_CotacaoCompraDetalheFechamento = nullptr;
}

// Creates the queries and their data sources without opening them; CarregaOrdem does that per tab.
// The display formats are set in AfterOpen handlers, so they are applied again each time a tab
// change closes and reopens a query. A column renamed in the SQL must be renamed in these lists
// too.
void TF_CotacaoCompraDetalheFechamento::CriaDatasets()
{
    const auto query = [this](const char *nome, const char *sql) {
        return QueryNomeada(this, nome, sql);
    };
    const auto fonte = [this](const char *nome, Query *q) {
        auto *ds = new DataSource(this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->SetDataSet(q);
        return ds;
    };
    Q_OrdemCompra = query("Q_OrdemCompra", SqlOrdemCompraFechamento);
    Q_OrdemCompra->ReadOnly = true;
    DS_OrdemCompra = fonte("DS_OrdemCompra", Q_OrdemCompra);
    Q_OrdemCompra->AfterOpen = [this](Dataset &) {
        for (const char *campo : {"SUBTOTAL", "VALOR_DESCONTO", "VALOR_ACRESCIMO", "VALOR_FRETE",
                                  "TOTAL_ORDEM", "VALOR_IPI", "TOTAL_ICMS", "TOTAL_ST"})
            Q_OrdemCompra->FieldByName(QString::fromLatin1(campo))
                ->SetDisplayFormat(QStringLiteral(",0.00"));
    };

    Q_Materiais = query("Q_Materiais", SqlMateriaisFechamento);
    Q_Materiais->ReadOnly = true;
    DS_Materiais = fonte("DS_Materiais", Q_Materiais);
    Q_Materiais->AfterOpen = [this](Dataset &) {
        for (const char *campo :
             {"QUANTIDADE", "VALOR", "PERCENTUAL_IPI", "PERCENTUAL_ICMS", "VALOR_ICMS_ST"})
            Q_Materiais->FieldByName(QString::fromLatin1(campo))
                ->SetDisplayFormat(QStringLiteral(",0.00"));
        // Unit prices keep five decimals where the amounts show two: a price of 0.01234 would
        // otherwise read 0.01 and seem not to match quantity times price.
        Q_Materiais->FieldByName(QStringLiteral("VALOR_UNITARIO"))
            ->SetDisplayFormat(QStringLiteral(",0.00000"));
    };

    Q_CondicaoPagamento = query("Q_CondicaoPagamento", SqlCondicaoPagamentoFechamento);
    // With cached updates a post stays in memory until ApplyUpdates sends it through the update
    // object. This lets the instalment form post several rows and save them together in its own
    // transaction. Only ModifySQL is filled in, because instalments are altered here, not added or
    // deleted.
    Q_CondicaoPagamento->SetCachedUpdates(true);
    updCondicaoPagamento = new UpdateSQL(Q_CondicaoPagamento);
    updCondicaoPagamento->setObjectName(QStringLiteral("updCondicaoPagamento"));
    updCondicaoPagamento->ModifySQL.SetText(QString::fromUtf8(SqlAlteraCondicaoPagamento));
    Q_CondicaoPagamento->SetUpdateObject(updCondicaoPagamento);
    DS_CondicaoPagamento = fonte("DS_CondicaoPagamento", Q_CondicaoPagamento);
    Q_CondicaoPagamento->AfterOpen = [this](Dataset &) {
        Q_CondicaoPagamento->FieldByName(QStringLiteral("VALOR_PARCELA"))
            ->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    Q_CondicaoPagamento->BeforePost = [this](Dataset &d) { Q_CondicaoPagamentoBeforePost(d); };
    Q_CondicaoPagamento->AfterPost = [this](Dataset &d) { Q_CondicaoPagamentoAfterPost(d); };

    Q_ValidaTotalOC = query("Q_ValidaTotalOC", SqlValidaTotalOC);
    Qr_ExistePendenciaFormaPagamento =
        query("Qr_ExistePendenciaFormaPagamento", SqlExistePendenciaFormaPagamento);
}

// Every value is a DBText on DS_OrdemCompra, so reopening Q_OrdemCompra refreshes the header with
// no further code. The grid has labels in columns 0 and 2 and values in 1 and 3; the supplier and
// the delivery forecast span three columns, and only the value columns stretch.
void TF_CotacaoCompraDetalheFechamento::CriaCabecalho()
{
    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *g = new QGridLayout(cabecalho);
    const auto texto = [&](const char *nome, const char *campo) {
        auto *t = new DBText(cabecalho);
        t->setObjectName(QString::fromLatin1(nome));
        t->SetDataSource(DS_OrdemCompra);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    DBTxtProcesso = texto("DBTxtProcesso", "PROCESSO");
    DBTxtFornecedor = texto("DBTxtFornecedor", "FORNECEDOR");
    DBTxtMoeda = texto("DBTxtMoeda", "DESCRICAO");
    DBTxtTipoFrete = texto("DBTxtTipoFrete", "TIPO_FRETE");
    DBTxtPrazoEntrega = texto("DBTxtPrazoEntrega", "PREVISAO");
    DBTxtDataEmissao = texto("DBTxtDataEmissao", "DATA_EMISSAO");
    DBTxtPrevisaoEntrega = texto("DBTxtPrevisaoEntrega", "DESCRICAO_PREVISAO_ENTREGA");
    DBTxtOC = texto("DBTxtOC", "OC");
    g->addWidget(Rotulo(QStringLiteral("Processo"), cabecalho), 0, 0);
    g->addWidget(DBTxtProcesso, 0, 1);
    g->addWidget(Rotulo(QStringLiteral("OC"), cabecalho), 0, 2);
    g->addWidget(DBTxtOC, 0, 3);
    g->addWidget(Rotulo(QStringLiteral("Fornecedor"), cabecalho), 1, 0);
    g->addWidget(DBTxtFornecedor, 1, 1, 1, 3);
    g->addWidget(Rotulo(QStringLiteral("Moeda"), cabecalho), 2, 0);
    g->addWidget(DBTxtMoeda, 2, 1);
    g->addWidget(Rotulo(QStringLiteral("Tipo Frete"), cabecalho), 2, 2);
    g->addWidget(DBTxtTipoFrete, 2, 3);
    g->addWidget(Rotulo(QStringLiteral("Prazo Entrega"), cabecalho), 3, 0);
    g->addWidget(DBTxtPrazoEntrega, 3, 1);
    g->addWidget(Rotulo(QStringLiteral("Data Emissão OC"), cabecalho), 3, 2);
    g->addWidget(DBTxtDataEmissao, 3, 3);
    g->addWidget(Rotulo(QStringLiteral("Previsão Entrega"), cabecalho), 4, 0);
    g->addWidget(DBTxtPrevisaoEntrega, 4, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    layout()->addWidget(cabecalho);
}

// Builds the note, the instalments and the items. The note and both grids are read-only: a due
// date is changed through the button beside the payment terms, which opens the instalment form on
// the same dataset, so its posts pass through the query's BeforePost and AfterPost.
void TF_CotacaoCompraDetalheFechamento::CriaGrupos()
{
    gbObservacao = new QGroupBox(QStringLiteral("Observação"), this);
    gbObservacao->setObjectName(QStringLiteral("gbObservacao"));
    auto *obs = new QVBoxLayout(gbObservacao);
    DBMObservacao = new DBMemo(gbObservacao);
    DBMObservacao->setObjectName(QStringLiteral("DBMObservacao"));
    DBMObservacao->SetDataSource(DS_OrdemCompra);
    DBMObservacao->SetDataField(QStringLiteral("OBSERVACAO"));
    DBMObservacao->SetReadOnly(true);
    DBMObservacao->setMaximumHeight(60);
    obs->addWidget(DBMObservacao);
    layout()->addWidget(gbObservacao);

    gbCondicaoPagamento = new QGroupBox(QStringLiteral("Condição Pagamento"), this);
    gbCondicaoPagamento->setObjectName(QStringLiteral("gbCondicaoPagamento"));
    auto *cond = new QVBoxLayout(gbCondicaoPagamento);
    auto *linha = new QHBoxLayout();
    DBTxtCondicaoPagamento = new DBText(gbCondicaoPagamento);
    DBTxtCondicaoPagamento->setObjectName(QStringLiteral("DBTxtCondicaoPagamento"));
    DBTxtCondicaoPagamento->SetDataSource(DS_OrdemCompra);
    DBTxtCondicaoPagamento->SetDataField(QStringLiteral("CONDICAO_PAGAMENTO"));
    B_AlteraServico = new QToolButton(gbCondicaoPagamento);
    B_AlteraServico->setObjectName(QStringLiteral("B_AlteraServico"));
    B_AlteraServico->setText(QStringLiteral("..."));
    B_AlteraServico->setToolTip(QStringLiteral("Alterar Vencimentos"));
    Connect(B_AlteraServico, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalheFechamento::B_AlteraServicoClick);
    linha->addWidget(DBTxtCondicaoPagamento, 1);
    linha->addWidget(B_AlteraServico);
    cond->addLayout(linha);
    cxGridCondicao = new DBGrid(gbCondicaoPagamento);
    cxGridCondicao->setObjectName(QStringLiteral("cxGridCondicao"));
    cxGridCondicao->SetReadOnly(true);
    cxGridCondicao->SetDataSource(DS_CondicaoPagamento);
    cxGridCondicao->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Data Pagamento"),
                              110);
    cxGridCondicao->AddColumn(QStringLiteral("VALOR_PARCELA"), QStringLiteral("Valor Parcela"), 110)
        .SetFooter(Summary::Sum, QStringLiteral("##,###,##0.00"));
    cond->addWidget(cxGridCondicao);
    layout()->addWidget(gbCondicaoPagamento);

    gbItens = new QGroupBox(QStringLiteral("Itens Comprados"), this);
    gbItens->setObjectName(QStringLiteral("gbItens"));
    auto *itens = new QVBoxLayout(gbItens);
    cxGridItens = new DBGrid(gbItens);
    cxGridItens->setObjectName(QStringLiteral("cxGridItens"));
    cxGridItens->SetReadOnly(true);
    cxGridItens->SetDataSource(DS_Materiais);
    cxGridItens->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Material"), 70);
    cxGridItens->AddColumn(QStringLiteral("MATERIAL"), QStringLiteral("Descrição"), 220);
    cxGridItens->AddColumn(QStringLiteral("MARCA"), QStringLiteral("Marca"), 80);
    cxGridItens->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 70);
    cxGridItens->AddColumn(QStringLiteral("UNIDADE_MEDIDA"), QStringLiteral("Und"), 40);
    cxGridItens->AddColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Vlr. Unit."), 80);
    cxGridItens->AddColumn(QStringLiteral("PERCENTUAL_ICMS"), QStringLiteral("%ICMS"), 50);
    cxGridItens->AddColumn(QStringLiteral("PERCENTUAL_IPI"), QStringLiteral("%IPI"), 50);
    cxGridItens->AddColumn(QStringLiteral("VALOR_ICMS_ST"), QStringLiteral("ST"), 60);
    cxGridItens->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor Total"), 90);
    itens->addWidget(cxGridItens);
    layout()->addWidget(gbItens);
}

// Builds the line of totals from the order's own columns; nothing is added up here, and the signs
// are only labels.
void TF_CotacaoCompraDetalheFechamento::CriaTotais()
{
    auto *totais = new QWidget(this);
    totais->setObjectName(QStringLiteral("pnlTotais"));
    auto *g = new QGridLayout(totais);
    int coluna = 0;
    // Each call takes two grid columns, the sign in the first and the caption above its value in
    // the second, then moves the counter by 2. The first total uses columns 0 and 1, the second 2
    // and 3, and the eighth 14 and 15, so the order of the calls is the order on screen.
    const auto total = [&](const char *nome, const QString &sinal, const QString &rotulo,
                           const char *campo) {
        auto *t = new DBText(totais);
        t->setObjectName(QString::fromLatin1(nome));
        t->SetDataSource(DS_OrdemCompra);
        t->SetDataField(QString::fromLatin1(campo));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(Rotulo(sinal, totais), 0, coluna);
        g->addWidget(Rotulo(rotulo, totais), 0, coluna + 1);
        g->addWidget(t, 1, coluna + 1);
        coluna += 2;
        return t;
    };
    DBTxtSubTotal = total("DBTxtSubTotal", QString(), QStringLiteral("SubTotal"), "SUBTOTAL");
    DBTxtValorFrete = total("DBTxtValorFrete", QStringLiteral("(+)"), QStringLiteral("Valor Frete"),
                            "VALOR_FRETE");
    DBTxtDesconto = total("DBTxtDesconto", QStringLiteral("(- )"), QStringLiteral("Desconto"),
                          "VALOR_DESCONTO");
    DBTxtAcrescimo = total("DBTxtAcrescimo", QStringLiteral("(+)"), QStringLiteral("Acréscimo"),
                           "VALOR_ACRESCIMO");
    DBTxtIPI = total("DBTxtIPI", QStringLiteral("(+)"), QStringLiteral("IPI"), "VALOR_IPI");
    DBTxtST = total("DBTxtST", QStringLiteral("(+)"), QStringLiteral("ST"), "TOTAL_ST");
    DBTxtICMS = total("DBTxtICMS", QStringLiteral("(+)"), QStringLiteral("ICMS"), "TOTAL_ICMS");
    DBTxtTotalCompra =
        total("DBTxtTotalCompra", QString(), QStringLiteral("Total Compra"), "TOTAL_ORDEM");
    layout()->addWidget(totais);
}

// Depends on captions of the form "yyyy/n": from "2024/153" the first four characters give "2024".
QString TF_CotacaoCompraDetalheFechamento::AnoDaAba(const QString &caption)
{
    return caption.left(4);
}

// Skips the four digits of the year and the slash, so "2024/153" gives "153" however many digits
// the number has. A change of the caption format must be made in both methods and in the
// ORDEM_COMPRA text the tabs are compared with.
QString TF_CotacaoCompraDetalheFechamento::NumeroDaAba(const QString &caption)
{
    return caption.mid(5);
}

// Takes the detail form from the parent when it is one, and otherwise from the global. It throws
// rather than returning null, so the callers can use the reference without a test of their own.
TF_CotacaoCompraDetalhe &TF_CotacaoCompraDetalheFechamento::Detalhe() const
{
    if (auto *dono = qobject_cast<TF_CotacaoCompraDetalhe *>(parentWidget()))
        return *dono;
    if (!F_CotacaoCompraDetalhe)
        throw Exception(QStringLiteral("Fechamento sem o Processo de Compra aberto."));
    return *F_CotacaoCompraDetalhe;
}

// Reads the detail form's current process row at each call; nothing is copied when this screen
// opens. The transactions therefore work on whatever process that row is on, which must not move
// while this form is in use.
Variant TF_CotacaoCompraDetalheFechamento::Processo(const char *campo) const
{
    return Detalhe().MainTable->FieldByName(QString::fromLatin1(campo))->Value();
}

// The captions are the screen's record of which orders it was opened with, and BloqueiaEConfere
// holds them against the orders now stored.
QStringList TF_CotacaoCompraDetalheFechamento::OrdensDasAbas() const
{
    QStringList ordens;
    for (int i = 0; i < tabOC->count(); ++i)
        ordens << tabOC->tabText(i);
    return ordens;
}

void TF_CotacaoCompraDetalheFechamento::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // The instalment form receives this screen's data source, so it edits the very rows shown in
    // the grid rather than a copy. It lives as long as this form and is reused for each change.
    App().CreateForm(F_CotacaoCompraDetalheFechamentoCondicao, this, DS_CondicaoPagamento);
}

void TF_CotacaoCompraDetalheFechamento::FormDestroy()
{
    TF_Single_Form5::FormDestroy();
    // The pointer is nulled as well as freed, since Q_CondicaoPagamentoBeforePost tests it before
    // reading the old date.
    FreeAndNil(F_CotacaoCompraDetalheFechamentoCondicao);
}

// The first tab is usually current already, in which case setting index 0 emits nothing; the load
// is therefore called outright, and the signal is blocked so that a real change of index does not
// load twice. Sending and altering due dates are enabled only while the process is pending. The
// undo button is left as it is, because a released closing may be undone too.
void TF_CotacaoCompraDetalheFechamento::FormShow()
{
    TF_Single_Form5::FormShow();
    {
        const QSignalBlocker semTroca(tabOC);
        tabOC->setCurrentIndex(0);
    }
    CarregaOrdem();
    const bool pendente = Processo("SITUACAO_COMPRA").AsString() == Pendente;
    btnEnviarParaAprovacao->setEnabled(pendente);
    B_AlteraServico->setEnabled(pendente);
}

void TF_CotacaoCompraDetalheFechamento::tabOCChange()
{
    CarregaOrdem();
}

// Reopens the three queries for the current tab, each closed before its parameters change.
// "2024/153" becomes year 2024 and number 153. With no tab at all both parameters are null rather
// than 0. It does not depend on the tab signal, so code that moves the tab with signals blocked
// calls it directly.
void TF_CotacaoCompraDetalheFechamento::CarregaOrdem()
{
    const QString aba =
        tabOC->currentIndex() >= 0 ? tabOC->tabText(tabOC->currentIndex()) : QString();
    const Variant ano = aba.isEmpty() ? Variant() : Variant(AnoDaAba(aba).toLongLong());
    const Variant numero = aba.isEmpty() ? Variant() : Variant(NumeroDaAba(aba).toLongLong());
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName(QStringLiteral("ano_ordem_compra")).SetValue(ano);
    Q_OrdemCompra->ParamByName(QStringLiteral("numero_ordem_compra")).SetValue(numero);
    Q_OrdemCompra->Open();
    Q_Materiais->Close();
    Q_Materiais->ParamByName(QStringLiteral("numero_ordem_compra")).SetValue(numero);
    Q_Materiais->ParamByName(QStringLiteral("ano")).SetValue(ano);
    Q_Materiais->Open();
    Q_CondicaoPagamento->Close();
    Q_CondicaoPagamento->ParamByName(QStringLiteral("ANO")).SetValue(ano);
    Q_CondicaoPagamento->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).SetValue(numero);
    Q_CondicaoPagamento->Open();
}

void TF_CotacaoCompraDetalheFechamento::B_AlteraServicoClick()
{
    // The instalment form needs a row to edit, so terms without instalments are explained here and
    // the form is not opened.
    if (Q_CondicaoPagamento->IsEmpty()) {
        Dialogs().Information(SemParcelas);
        return;
    }
    F_CotacaoCompraDetalheFechamentoCondicao->AlteraRegistro(Q_CondicaoPagamento);
}

// Runs for each instalment posted. The typed date is measured against the date the terms would
// give, refused if outside the tolerance, and otherwise replaced by the date the company's rules
// move it to. The rest of the row is left alone.
void TF_CotacaoCompraDetalheFechamento::Q_CondicaoPagamentoBeforePost(Dataset &)
{
    Field *vencimento = Q_CondicaoPagamento->FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    const DateTime nova = vencimento->AsDateTime();
    const DateTime anterior = F_CotacaoCompraDetalheFechamentoCondicao
                                  ? F_CotacaoCompraDetalheFechamentoCondicao->vDataOld
                                  : DateTime();
    // A due date that is empty or still on the day held as the old one skips both the tolerance
    // and the adjustment. An instalment agreed earlier can thus be saved again without being
    // judged by today's parameters.
    if (vencimento->IsNull() || ToleranciaVencimento::MesmoDia(nova, anterior))
        return;

    // The date the order's terms give the instalment: forecast delivery plus the payment form's
    // days, moved by the finance rules.
    const QString aba = tabOC->tabText(tabOC->currentIndex());
    const std::unique_ptr<Query> calculado =
        NovaQuerySessao(QString::fromUtf8(SqlVencimentoCalculado));
    calculado->ParamByName(QStringLiteral("dias_pagto"))
        .SetValue(Variant(Q_CondicaoPagamento->FieldByName(QStringLiteral("DIAS"))->AsDecimal()));
    calculado->ParamByName(QStringLiteral("ano_ordem_compra"))
        .SetValue(Variant(AnoDaAba(aba).toLongLong()));
    calculado->ParamByName(QStringLiteral("numero_ordem_compra"))
        .SetValue(Variant(NumeroDaAba(aba).toLongLong()));
    calculado->Open();
    const DateTime dataCalculada =
        calculado->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime();

    Query *parametros = Detalhe().Q_Parametros;
    const ToleranciaVencimento tolerancia(
        parametros->FieldByName(QStringLiteral("TIPO_TOLERANCIA_PRAZO_PAGTO"))->Value(),
        parametros->FieldByName(QStringLiteral("VALOR_TOLERANCIA_PRAZO_PAGTO"))->Value(),
        Q_CondicaoPagamento->FieldByName(QStringLiteral("MEDIA"))->AsDecimal());
    // The difference is taken from the calculated date, not from the previous one. Otherwise
    // several small changes, each within the limit, could add up to a due date far beyond it.
    const QString recusa = tolerancia.Recusa(ToleranciaVencimento::Diferenca(nova, dataCalculada));
    if (!recusa.isEmpty()) {
        Dialogs().Warning(recusa);
        // Abort raises EAbort, which stops the post and leaves the row unposted. The reason has
        // been shown just above, so no second message is needed.
        Abort();
    }

    const std::unique_ptr<Query> prorrogado =
        NovaQuerySessao(QString::fromUtf8(SqlVencimentoProrrogado));
    prorrogado->ParamByName(QStringLiteral("codigo_empresa")).SetValue(Processo("CODIGO_EMPRESA"));
    prorrogado->ParamByName(QStringLiteral("data_vencimento")).SetValue(Variant(nova));
    prorrogado->Open();
    // The tolerance was judged on the date the user typed; the date stored is the one that results
    // from this query and may be a later day. Swapping the two steps would make the user answer
    // for days added by the rules.
    vencimento->SetValue(prorrogado->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Value());
}

void TF_CotacaoCompraDetalheFechamento::Q_CondicaoPagamentoAfterPost(Dataset &)
{
    // Inside the instalment form's save the save applies it, in its own transaction.
    Database *sessao = Q_CondicaoPagamento->GetDatabase();
    if (sessao && sessao->InTransaction())
        return;
    // Outside a transaction the post is written at once. CommitUpdates comes second because it
    // empties the cache of pending changes: if applying throws, it is not reached and the change
    // is still held.
    Q_CondicaoPagamento->ApplyUpdates(0);
    Q_CondicaoPagamento->CommitUpdates();
}

// Call this first inside a transaction, since the lock lasts only until that ends. The argument is
// the state the caller's screen believes in: false when sending, and the row's status when
// undoing. The lock is taken before the state and the orders are read, or another session could
// change them after the reading.
void TF_CotacaoCompraDetalheFechamento::BloqueiaEConfere(bool liberado)
{
    const std::unique_ptr<Query> bloqueio = NovaQuerySessao(QString::fromUtf8(SqlBloqueiaCotacao));
    bloqueio->ParamByName(QStringLiteral("id_cotacao_compra"))
        .SetValue(Processo("ID_COTACAO_COMPRA"));
    bloqueio->Open();

    const std::unique_ptr<Query> situacao = NovaQuerySessao(QString::fromUtf8(SqlSituacaoProcesso));
    situacao->ParamByName(QStringLiteral("ano_processo")).SetValue(Processo("ANO_PROCESSO"));
    situacao->ParamByName(QStringLiteral("numero_processo")).SetValue(Processo("NUMERO_PROCESSO"));
    situacao->Open();
    const bool estaLiberado =
        situacao->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("E");

    const std::unique_ptr<Query> ordens = NovaQuerySessao(QString::fromUtf8(SqlExisteOrdemCompra));
    ordens->ParamByName(QStringLiteral("ano_processo")).SetValue(Processo("ANO_PROCESSO"));
    ordens->ParamByName(QStringLiteral("numero_processo")).SetValue(Processo("NUMERO_PROCESSO"));
    ordens->Open();
    QStringList existentes = Coluna(*ordens, "ORDEM_COMPRA");
    QStringList abas = OrdensDasAbas();
    // The query and the tabs may list the orders differently, so both are sorted as text before
    // comparing. "2024/10" then comes before "2024/9", which does no harm as both lists follow the
    // same rule. With tabs 2024/9 and 2024/10 but only 2024/10 stored, the lists differ and the
    // work stops.
    existentes.sort();
    abas.sort();
    if (bloqueio->IsEmpty() || estaLiberado != liberado || existentes != abas)
        throw OrdensAlteradas();
}

// Returns true at once when no supplier lacks payment data. Otherwise it lets the user fill the
// data in and answers by querying again, not by how the form was closed. It runs before the
// release transaction, so the quotation is not locked while the user types.
bool TF_CotacaoCompraDetalheFechamento::PagamentoCompleto()
{
    Qr_ExistePendenciaFormaPagamento->Close();
    Qr_ExistePendenciaFormaPagamento->ParamByName(QStringLiteral("ANO_PROCESSO"))
        .SetValue(Processo("ANO_PROCESSO"));
    Qr_ExistePendenciaFormaPagamento->ParamByName(QStringLiteral("NUMERO_PROCESSO"))
        .SetValue(Processo("NUMERO_PROCESSO"));
    Qr_ExistePendenciaFormaPagamento->Open();
    if (Qr_ExistePendenciaFormaPagamento->IsEmpty())
        return true;

    App().CreateForm(F_CotacaoCompraDetalheFechamentoDadosBancarios);
    {
        // Frees the form and reads the pending suppliers again even if showing it throws. The
        // inner block matters: the guard must run before the return below, which would otherwise
        // test the result from before the user's entries.
        const auto libera = qScopeGuard([this] {
            FreeAndNil(F_CotacaoCompraDetalheFechamentoDadosBancarios);
            Qr_ExistePendenciaFormaPagamento->Close();
            Qr_ExistePendenciaFormaPagamento->Open();
        });
        QTabBar *abas = F_CotacaoCompraDetalheFechamentoDadosBancarios->TabOCFornecedor;
        while (abas->count() > 0)
            abas->removeTab(0);
        // Both lists are read before the form is shown, each by a full pass over the query, which
        // is left at its end.
        const QStringList ordens = Coluna(*Qr_ExistePendenciaFormaPagamento, "ORDEM_COMPRA");
        const QStringList fornecedores =
            Coluna(*Qr_ExistePendenciaFormaPagamento, "CODIGO_FORNECEDOR");
        for (const QString &ordem : ordens)
            abas->addTab(ordem);
        if (ordens.size() == 1)
            Dialogs().Warning(
                QStringLiteral("Não foi possível Enviar a Ordem de Compra para Aprovação porque o "
                               "Fornecedor ") +
                fornecedores.join(QStringLiteral(" ,")) +
                QStringLiteral(
                    " está com a Preferência de Pagamento e Dados Bancários incompletos! "
                    "Por favor preencha essas informações para prosseguir!"));
        else
            Dialogs().Warning(
                QStringLiteral("Não foi possível Enviar as Ordens de Compra ") +
                ordens.join(QStringLiteral(" ,")) +
                QStringLiteral(" para aprovação porque os Fornecedores ") +
                fornecedores.join(QStringLiteral(" ,")) +
                QStringLiteral(" estão com a Preferência de Pagamento e Dados Bancários "
                               "incompletos! Por favor preencha essas informações para "
                               "prosseguir!"));
        F_CotacaoCompraDetalheFechamentoDadosBancarios->ShowModal();
    }
    // Left incomplete, the sending stops without a further message.
    return Qr_ExistePendenciaFormaPagamento->IsEmpty();
}

// Returns the message for the first order whose instalments do not add up, or an empty text when
// all agree. It really moves the tab, so on a refusal the faulty order stays on screen; the signal
// is blocked because CarregaOrdem is called here anyway.
QString TF_CotacaoCompraDetalheFechamento::ConfereTotais()
{
    for (int i = 0; i < tabOC->count(); ++i) {
        {
            const QSignalBlocker semTroca(tabOC);
            tabOC->setCurrentIndex(i);
        }
        CarregaOrdem();
        Q_ValidaTotalOC->Close();
        // The keys come from the instalment row just loaded, so CarregaOrdem must run first; they
        // tie the sum to the supplier of this tab.
        Q_ValidaTotalOC->ParamByName(QStringLiteral("ANO_PROCESSO"))
            .SetValue(Q_CondicaoPagamento->FieldByName(QStringLiteral("ANO_PROCESSO"))->Value());
        Q_ValidaTotalOC->ParamByName(QStringLiteral("NUMERO_PROCESSO"))
            .SetValue(Q_CondicaoPagamento->FieldByName(QStringLiteral("NUMERO_PROCESSO"))->Value());
        Q_ValidaTotalOC->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
            .SetValue(
                Q_CondicaoPagamento->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
        Q_ValidaTotalOC->Open();
        // Both sides are rounded to cents before comparing, so 100.004 against 100.00 passes while
        // 100.01 against 100.00 is refused.
        const Decimal parcelas =
            Q_ValidaTotalOC->FieldByName(QStringLiteral("VALOR_PARCELA"))->AsDecimal().Round(2);
        const Decimal total =
            Q_OrdemCompra->FieldByName(QStringLiteral("TOTAL_ORDEM"))->AsDecimal().Round(2);
        if (parcelas != total)
            return QStringLiteral("Atenção! Ordem de Compra (") +
                   Q_OrdemCompra->FieldByName(QStringLiteral("OC"))->AsString() +
                   QStringLiteral("), não confere os valores das parcelas com os valores da "
                                  "compra, total das parcelas (") +
                   DecimalToStr(parcelas) + QStringLiteral("), total da compra (") +
                   DecimalToStr(total) + QStringLiteral(").");
    }
    return {};
}

void TF_CotacaoCompraDetalheFechamento::btnEnviarParaAprovacaoClick()
{
    // The orders are the process's: the process form's rights decide.
    Detalhe().VerificaDireitoProcesso(ukModify);
    if (Dialogs().Confirmation(PerguntaEnviar) != mrYes)
        return;
    // The payment data is demanded only when this parameter is 1; the right operand is not
    // evaluated otherwise, so the supplier form does not open.
    if (Detalhe()
                .Q_Parametros->FieldByName(QStringLiteral("ATIVA_VALIDACAO_PAGAMENTO_OC"))
                ->AsInteger() == 1 &&
        !PagamentoCompleto())
        return;

    // Checking and releasing hold the quotation's lock, so that no other user changes the
    // orders between the check and the release.
    QString recusa;
    try {
        EmTransacaoSessao(QStringLiteral("vex_liberar_ordem_compra"), [&] {
            BloqueiaEConfere(false);
            recusa = ConfereTotais();
            // Leaving by Abort makes the transaction fail instead of commit. The text kept in
            // recusa tells this refusal from an EAbort raised elsewhere, which is passed on, and
            // it is shown only after the transaction has ended, so the lock does not wait for the
            // user.
            if (!recusa.isEmpty())
                Abort();
            const std::unique_ptr<Query> libera =
                NovaQuerySessao(QString::fromUtf8(SqlLiberarOrdemCompra));
            libera->ParamByName(QStringLiteral("ano_processo")).SetValue(Processo("ANO_PROCESSO"));
            libera->ParamByName(QStringLiteral("numero_processo"))
                .SetValue(Processo("NUMERO_PROCESSO"));
            libera->ExecSQL();
        });
    } catch (const OrdensAlteradas &) {
        Dialogs().Warning(OrdensAlteradasPorOutro);
        return;
    } catch (const EAbort &) {
        if (recusa.isEmpty())
            throw;
        Dialogs().Warning(recusa);
        return;
    }
    AlteraSituacaoLista(LiberadoAprovacao);
    Close();
}

void TF_CotacaoCompraDetalheFechamento::btnDesfazerFechamentoClick()
{
    // The orders go and the requests come back to the process.
    Detalhe().VerificaDireito(ukModify);
    Detalhe().VerificaDireitoProcesso(ukDelete);
    if (Dialogs().Confirmation(PerguntaDesfazer) != mrYes)
        return;
    TF_CotacaoCompraDetalhe &detalhe = Detalhe();
    Query *existentes = detalhe.Q_ExisteOrdemCompra;
    // Used before the deletion, inside the transaction to see what it left, and again after a
    // failure, so the detail form's query does not keep a result that was rolled back.
    const auto reabreExistentes = [&] {
        existentes->Close();
        existentes->ParamByName(QStringLiteral("ano_processo")).SetValue(Processo("ANO_PROCESSO"));
        existentes->ParamByName(QStringLiteral("numero_processo"))
            .SetValue(Processo("NUMERO_PROCESSO"));
        existentes->Open();
    };
    if (!existentes->Active())
        reabreExistentes();
    // Every order the screen holds, whatever row the query is on.
    const QString excluidas = Coluna(*existentes, "ORDEM_COMPRA").join(QStringLiteral("; "));
    // What the screen believes before any lock is taken; BloqueiaEConfere then checks it against
    // the database.
    const bool liberado = Processo("SITUACAO_COMPRA").AsString() != Pendente;

    QStringList restantes;
    try {
        EmTransacaoSessao(QStringLiteral("vex_desfazer_fechamento"), [&] {
            BloqueiaEConfere(liberado);
            const std::unique_ptr<Query> exclui =
                NovaQuerySessao(QString::fromUtf8(SqlExcluirOrdemCompra));
            exclui->ParamByName(QStringLiteral("ano_processo")).SetValue(Processo("ANO_PROCESSO"));
            exclui->ParamByName(QStringLiteral("numero_processo"))
                .SetValue(Processo("NUMERO_PROCESSO"));
            exclui->ExecSQL();
            reabreExistentes();
            // Approved, sent or received orders stay: the closing is then not undone at all.
            restantes = Coluna(*existentes, "ORDEM_COMPRA");
            if (!restantes.isEmpty())
                Abort();
            GravaLogAuditoria(QStringLiteral("Reaberto a cotaçao do Processo de Compra: ") +
                                  Processo("PROCESSO_COMPRA").AsString() + QStringLiteral(".") +
                                  QChar(13) + QStringLiteral("Excluída as ordens de compra: ") +
                                  excluidas,
                              QStringLiteral("UPDATE"), QStringLiteral("F_CotacaoCompraDetalhe"));
        });
    } catch (const OrdensAlteradas &) {
        Dialogs().Warning(OrdensAlteradasPorOutro);
        return;
    } catch (const EAbort &) {
        if (restantes.isEmpty())
            throw;
        // The query was last read inside the transaction that has since failed, so it lacks the
        // orders just restored. An OrdensAlteradas needs no such reopening: it is thrown before
        // anything is deleted or read again.
        reabreExistentes();
        Dialogs().Warning(QStringLiteral("Não foi possível desfazer o fechamento. As Ordens de "
                                         "Compra ") +
                          restantes.join(QStringLiteral("; ")) +
                          QStringLiteral(" já foram aprovadas, enviadas ou recebidas."));
        return;
    } catch (...) {
        reabreExistentes();
        throw;
    }
    // Reached only after the transaction has succeeded. The detail form is brought back to its
    // open state before this one closes, so the user returns to a process that can be worked on.
    detalhe.MontarAbrirQueryMaterial();
    ReabreNaTelaDeDetalhe();
    AlteraSituacaoLista(Pendente);
    Close();
}

// Puts the detail form's controls back for an open quotation: the order label goes, and the
// supplier panels and the winner button become usable. Slots are numbered from 1 and one may be
// missing, hence the pointer test.
void TF_CotacaoCompraDetalheFechamento::ReabreNaTelaDeDetalhe()
{
    TF_CotacaoCompraDetalhe &detalhe = Detalhe();
    detalhe.lbOrdemCompra->setVisible(false);
    detalhe.DBTxtOrdemCompra->setVisible(false);
    const int participantes = detalhe.TotalFornecedores();
    for (int n = 1; n <= participantes; ++n) {
        if (SlotFornecedor *s = detalhe.Slot(n)) {
            s->PanelFornecedorBotoes->setEnabled(true);
            s->btnEncerrarCotacao->setEnabled(false);
        }
    }
    detalhe.b_FecharCotacao->setText(QStringLiteral("&Fechar Compra"));
    detalhe.b_vencedor->setEnabled(true);
}

// Shows the new status in the process row without losing or prematurely saving the user's own
// changes. Both paths leave the row in edit.
void TF_CotacaoCompraDetalheFechamento::AlteraSituacaoLista(const QString &situacao)
{
    Query *processo = Detalhe().MainTable;
    Field *campo = processo->FieldByName(QStringLiteral("SITUACAO_COMPRA"));
    // A row merely open for edit counts as unaltered; it takes a modified buffer, or an earlier
    // post still waiting to be applied, to choose the second path.
    const bool alterada =
        (Editando(processo) && processo->Modified()) || processo->GetUpdateStatus() != usUnmodified;
    if (!alterada) {
        // The database holds the new status already: the row takes it as its stored state, so
        // leaving the detail form has nothing to save.
        std::vector<Variant> valores;
        for (int i = 0; i < processo->FieldCount(); ++i) {
            Field *f = processo->FieldByNumber(i);
            // One value is collected per data field, in field order, with the status replaced by
            // the new one. Fields of other kinds are skipped because they are not part of the
            // stored record.
            if (f->Kind() == FieldKind::Data)
                valores.push_back(f == campo ? Variant(situacao) : f->Value());
        }
        processo->RefreshRecord(valores);
        processo->Edit();
        return;
    }
    // The user's own change of the row is still to be saved: the status goes with it.
    if (!Editando(processo))
        processo->Edit();
    campo->SetValue(Variant(situacao));
    processo->Post();
    processo->Edit();
}
