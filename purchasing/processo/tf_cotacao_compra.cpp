/*
 * Shows one company's purchase processes for a period and a set of statuses, and opens the screens
 * that create, change, delete, send or trace them. A reading of the list depends on two things
 * prepared beforehand: the ticked status codes, written as IN-list rows by PreparaSituacoes, and
 * the company and dates, bound by Q_MaintableBeforeOpen as the query opens. The detail form works
 * on this same Q_Maintable, so the dataset events here number a new process, write it together
 * with its quotation record and refuse to delete one that has orders. Opening, closing, scrolling
 * and deleting lead to AtualizaBotoesDaLinha, which matches the buttons to the current row.
 */
#include "purchasing/processo/tf_cotacao_compra.h"

#include "core/bases/barra_ferramentas.h"
#include "core/bases/combo_lista.h"
#include "core/dialogs/tf_filtro_global_leitura.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/envio/tf_cotacao_compra_enviar_ordem_compra.h"
#include "purchasing/processo/conta_portal.h"
#include "purchasing/processo/link_cotacao_web.h"
#include "purchasing/processo/sql_cotacao_compra.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_historico.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

using namespace vex::platform;

TF_CotacaoCompra *F_CotacaoCompra = nullptr;

namespace {

// The key of the IN-list rows that carry the ticked status codes.
constexpr int ChaveSituacoes = 99;

const QString MensagemProcessoComOrdens =
    QStringLiteral("Processo de Compra possui Ordem(ns) de Compra e não pode ser excluído!");
// The screen's own messages, translated like its captions.
const char *MensagemPeriodoInvertido = "A data final é anterior à data inicial.";

// A status check box and the status codes it selects.
struct CaixaSituacao {
    // A pointer to member lets this static table name a box before a form exists; CriaFiltros
    // stores the widget through it and the other loops read it back.
    QCheckBox *TF_CotacaoCompra::*caixa;
    const char *nome;
    const char *legenda;
    // One box may stand for several codes: ticking "Recebidas" selects 6, 7 and 8.
    std::vector<int> codigos;
};

// The order here is the order on screen. Creating, ticking and reading the boxes are loops over
// this table, so a further status box needs an entry here and its member in the form, with no
// other change to those loops.
const CaixaSituacao CaixasSituacao[] = {
    {&TF_CotacaoCompra::ckbPendente, "ckbPendente", "Pendente", {1}},
    {&TF_CotacaoCompra::ckbLiberadoAprovacao, "ckbLiberadoAprovacao", "Liberado Aprovação", {2}},
    {&TF_CotacaoCompra::ckbAprovado, "ckbAprovado", "Aprovado", {3}},
    {&TF_CotacaoCompra::ckbReprovado, "ckbReprovado", "Reprovado", {4}},
    {&TF_CotacaoCompra::ckbAguardandoRecebimento,
     "ckbAguardandoRecebimento",
     "Aguardando Recebimento",
     {5}},
    {&TF_CotacaoCompra::ckbRecebidas, "ckbRecebidas", "Recebidas", {6, 7, 8}},
    {&TF_CotacaoCompra::ckbBaixadas, "ckbBaixadas", "Baixadas", {9}},
};

// Statuses from which no purchase order can be sent yet.
bool SemOrdensParaEnviar(const QString &situacao)
{
    // The test is on the displayed status text, so a change of wording in the query or in
    // Q_MaintableAfterInsert must be repeated here. A text other than these three counts as ready
    // for sending.
    return situacao == QStringLiteral("Pendente") ||
           situacao == QStringLiteral("Liberado Aprovação") ||
           situacao == QStringLiteral("Reprovado");
}

QColor CorDaSituacao(const QString &cor)
{
    // The colour arrives as a lower-case Portuguese word and the comparison is case-sensitive. A
    // value that is neither of the two words, an empty one included, ends as yellow.
    if (cor == QStringLiteral("vermelho"))
        return QColor(Qt::red);
    if (cor == QStringLiteral("verde"))
        return QColor(0, 128, 0);
    return QColor(Qt::yellow);
}

Database &SessaoDe(Query &query)
{
    // Transactions must be asked of the connection the query writes on, so its own database comes
    // first and the library session is the fallback.
    if (Database *database = query.GetDatabase())
        return *database;
    return SessaoBiblioteca();
}

QString Traduzida(TF_CotacaoCompra &tela, const char *mensagem)
{
    // The context must be the one Retranslate uses, since the screen's catalogue is looked up by
    // context and Portuguese source text.
    return tela.App().Language().Translate("TF_CotacaoCompra", mensagem);
}

QDateEdit *CriaData(QWidget *pai, const char *nome)
{
    auto *data = new DateEdit(pai);
    data->setObjectName(QString::fromLatin1(nome));
    data->setCalendarPopup(true);
    // Qt's format letters: "MM" is the month here, while "mm" would show minutes. The grid's own
    // format for DATA_ABERTURA is written differently.
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return data;
}

} // namespace

TF_CotacaoCompra::TF_CotacaoCompra(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompra"));
    resize(1000, 560);
    // The order matters: the grid is tied to DS_Maintable, so the datasets come first, and
    // Retranslate touches buttons, labels and grid columns, so it comes last, after the catalogue
    // is added.
    CriaDatasets();
    CriaBotoes();
    CriaFiltros();
    CriaGrade();
    App().Language().AddCatalog(QStringLiteral(":/vex/i18n/cotacao_compra"));
    Retranslate();
}

TF_CotacaoCompra::~TF_CotacaoCompra() = default;

void TF_CotacaoCompra::CriaDatasets()
{
    const QString sessao = QString::fromLatin1(NomeSessaoBiblioteca);
    Q_Maintable = new Query(this);
    Q_Maintable->setObjectName(QStringLiteral("Q_Maintable"));
    Q_Maintable->SetDatabaseName(sessao);
    Q_Maintable->SQL.SetText(QString::fromUtf8(SqlMaintable));
    // A posted row stays in memory until ApplyUpdates, which lets Q_MaintableAfterPost write a new
    // process and its quotation record in one transaction.
    Q_Maintable->SetCachedUpdates(true);
    // The rows are found again after a refresh by the process key.
    Q_Maintable->UpdateOptions.KeyFields = QStringLiteral("ANO_PROCESSO;NUMERO_PROCESSO");
    // Owned by the query it serves, so the two are destroyed together.
    Upd_Maintable = new UpdateSQL(Q_Maintable);
    Upd_Maintable->setObjectName(QStringLiteral("Upd_Maintable"));
    Upd_Maintable->InsertSQL.SetText(QString::fromUtf8(SqlInsereProcesso));
    Upd_Maintable->ModifySQL.SetText(QString::fromUtf8(SqlAlteraProcesso));
    Upd_Maintable->DeleteSQL.SetText(QString::fromUtf8(SqlExcluiProcesso));
    // ApplyUpdates runs the three statements above through this object, because the list's own
    // SELECT is not what gets written.
    Q_Maintable->SetUpdateObject(Upd_Maintable);
    DS_Maintable = new DataSource(this);
    DS_Maintable->setObjectName(QStringLiteral("DS_Maintable"));
    DS_Maintable->SetDataSet(Q_Maintable);
    Q_Maintable->BeforeOpen = [this](Dataset &d) { Q_MaintableBeforeOpen(d); };
    Q_Maintable->AfterScroll = [this](Dataset &d) { Q_MaintableAfterScroll(d); };
    Q_Maintable->AfterOpen = [this](Dataset &) { AtualizaBotoesDaLinha(); };
    // Closing the list or deleting its last row leaves no current process, so the buttons must be
    // worked out again then, not just on a scroll.
    Q_Maintable->AfterClose = [this](Dataset &) { AtualizaBotoesDaLinha(); };
    Q_Maintable->AfterDelete = [this](Dataset &) { AtualizaBotoesDaLinha(); };
    Q_Maintable->AfterInsert = [this](Dataset &d) { Q_MaintableAfterInsert(d); };
    Q_Maintable->AfterPost = [this](Dataset &d) { Q_MaintableAfterPost(d); };
    Q_Maintable->BeforeDelete = [this](Dataset &d) { Q_MaintableBeforeDelete(d); };

    Q_Empresa = new Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->SetDatabaseName(sessao);
    Q_Empresa->SQL.SetText(QString::fromUtf8(SqlEmpresa));
    DSEmpresa = new DataSource(this);
    DSEmpresa->setObjectName(QStringLiteral("DSEmpresa"));
    DSEmpresa->SetDataSet(Q_Empresa);

    Q_Parametros = new Query(this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->SetDatabaseName(sessao);
    Q_Parametros->SQL.SetText(QString::fromUtf8(SqlParametros));
}

void TF_CotacaoCompra::CriaBotoes()
{
    // The listing and the permissions item of the base are not offered on this screen.
    for (QAction *item : {Imprime1, Permisses1}) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    B_Print->hide();
    B_Print->setEnabled(false);

    B_Localiza = CriaBotaoAntesDoFiltro("B_Localiza", QStringLiteral("&Localiza"),
                                        QStringLiteral("Localiza um registro"));
    b_EnviarOrdemCompra =
        CriaBotaoAntesDoFiltro("b_EnviarOrdemCompra", QStringLiteral("En&viar O.C."),
                               QStringLiteral("Enviar a(s) orden(s) de compra do processo "
                                              "selecionado"));
    // The hint is left empty here; FormShow sets it.
    b_HistoricoProrrogacao = CriaBotaoAntesDoFiltro(
        "b_HistoricoProrrogacao", QStringLiteral("Histórico Prorrogação"), QString());

    Localiza1 = CriaItemMenu(PopupMenu1, "Localiza1", QStringLiteral("&Localiza"), Qt::Key_F9);
    EnviarOC1 = CriaItemMenu(PopupMenu1, "EnviarOC1", QStringLiteral("Enviar O.C."),
                             QKeySequence(Qt::CTRL | Qt::Key_O));
    HistoricoProrrogacao1 =
        CriaItemMenu(PopupMenu1, "HistoricoProrrogacao1", QStringLiteral("Histórico Prorrogação"),
                     QKeySequence(Qt::CTRL | Qt::Key_H));
    // Taking the exit item out and adding it again moves it below the three new items;
    // removeAction does not destroy the action.
    PopupMenu1->removeAction(Sair1);
    PopupMenu1->addAction(Sair1);
    // A menu item clicks its button, so it acts only while the button is enabled.
    LigaItemAoBotao(Localiza1, B_Localiza);
    LigaItemAoBotao(EnviarOC1, b_EnviarOrdemCompra);
    LigaItemAoBotao(HistoricoProrrogacao1, b_HistoricoProrrogacao);

    Connect(B_Novo, &QAbstractButton::clicked, this, &TF_CotacaoCompra::B_NovoClick);
    Connect(B_Localiza, &QAbstractButton::clicked, this, &TF_CotacaoCompra::B_LocalizaClick);
    Connect(b_EnviarOrdemCompra, &QAbstractButton::clicked, this,
            &TF_CotacaoCompra::b_EnviarOrdemCompraClick);
    Connect(b_HistoricoProrrogacao, &QAbstractButton::clicked, this,
            &TF_CotacaoCompra::b_HistoricoProrrogacaoClick);
}

void TF_CotacaoCompra::CriaFiltros()
{
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *linha = new QHBoxLayout(painel);

    Label1 = new QLabel(painel);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBLookupComboBox1 = new QComboBox(painel);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    Label1->setBuddy(DBLookupComboBox1);
    // The activated signal comes from a choice by the user, not from a change in code, so filling
    // and preselecting the box in CarregaEmpresas does not reopen the list.
    Connect(DBLookupComboBox1, &QComboBox::activated, this,
            &TF_CotacaoCompra::DBLookupComboBox1CloseUp);

    Label2 = new QLabel(painel);
    Label2->setObjectName(QStringLiteral("Label2"));
    // No signal of the two date boxes is connected: a changed date takes effect at the next
    // reading of the list, when Q_MaintableBeforeOpen picks it up.
    cxDateEdit1 = CriaData(painel, "cxDateEdit1");
    cxDateEdit2 = CriaData(painel, "cxDateEdit2");
    Label2->setBuddy(cxDateEdit1);

    GroupBox1 = new QGroupBox(QStringLiteral("Situação"), painel);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The boxes sit in rows of four, so that the window fits a laptop screen (1366 pixels).
    auto *caixas = new QGridLayout(GroupBox1);
    constexpr int CaixasPorLinha = 4;
    int posicao = 0;
    for (const CaixaSituacao &s : CaixasSituacao) {
        QCheckBox *caixa = new QCheckBox(QString::fromUtf8(s.legenda), GroupBox1);
        caixa->setObjectName(QString::fromLatin1(s.nome));
        // From here on the form's named member points to the box; MarcaSituacoes and
        // PreparaSituacoes dereference it, so they must not run before this loop.
        this->*s.caixa = caixa;
        // Division gives the row and remainder the column: "Recebidas" is at position 5, so it
        // goes to row 5 / 4 = 1 and column 5 % 4 = 1.
        caixas->addWidget(caixa, posicao / CaixasPorLinha, posicao % CaixasPorLinha);
        ++posicao;
        // Ticking a box in code refreshes the list as a click does.
        Connect(caixa, &QCheckBox::toggled, this, &TF_CotacaoCompra::B_LocalizaClick);
    }

    linha->addWidget(Label1);
    linha->addWidget(DBLookupComboBox1);
    linha->addWidget(Label2);
    linha->addWidget(cxDateEdit1);
    linha->addWidget(cxDateEdit2);
    linha->addWidget(GroupBox1);
    linha->addStretch();
    layout()->addWidget(painel);
}

void TF_CotacaoCompra::CriaGrade()
{
    DTVMaintable = new DBGrid(this);
    DTVMaintable->setObjectName(QStringLiteral("DTVMaintable"));
    DTVMaintable->SetReadOnly(true);
    DTVMaintable->SetDataSource(DS_Maintable);
    // Retranslate addresses these columns by position, counted from 0. A column inserted or moved
    // here shifts the indexes after it, and that table must be changed too.
    DTVMaintable->AddColumn(QStringLiteral("ANO_ABERTURA"), QStringLiteral("Ano"), 45);
    DTVMaintable->AddColumn(QStringLiteral("MES_ABERTURA"), QStringLiteral("Mês"), 35);
    DTVMaintable->AddColumn(QStringLiteral("PROCESSO_COMPRA"), QStringLiteral("Processo"), 75);
    DTVMaintable->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260);
    // The field holds the texts "1" and "0", the same form in which Q_MaintableAfterInsert writes
    // its initial "0".
    DTVMaintable->AddColumn(QStringLiteral("REDESPACHO"), QStringLiteral("Redespacho"), 80)
        .SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    DTVMaintable->AddColumn(QStringLiteral("DATA_ABERTURA"), QStringLiteral("Abertura"), 85)
        .SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    DTVMaintable->AddColumn(QStringLiteral("QTDE_GRID"), QStringLiteral("Cotações"), 60)
        .SetAlignment(Qt::AlignCenter);
    DTVMaintable->AddColumn(QStringLiteral("NOME_USUARIO"), QStringLiteral("Usuário"), 120);
    DTVMaintable->AddColumn(QStringLiteral("SITUACAO_COMPRA"), QStringLiteral("Situação"), 150)
        .SetFooter(Summary::Count, QStringLiteral("Total: ,0"));
    DTVMaintable->AddColumn(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"),
                            QStringLiteral("Local Entrega"), 90);
    DTVMaintable->AddColumn(QStringLiteral("DESCRICAO_LOCAL"), QStringLiteral("Descrição"), 200);
    DTVMaintable->AddColumn(QStringLiteral("ORDEM_COMPRA"), QStringLiteral("Orden(s) Compra"), 160);
    // Not shown: it carries the colour word that DTVMaintableCustomDrawCell turns into the text
    // colour of QTDE_GRID.
    DTVMaintable->AddColumn(QStringLiteral("SITUACAO_COR_GRID"), QString()).SetVisible(false);
    DTVMaintable->OnGetCellStyle = [this](int row, int column, CellStyle &style) {
        DTVMaintableCustomDrawCell(row, column, style);
    };
    Connect(DTVMaintable->View(), &QAbstractItemView::doubleClicked, this,
            &TF_CotacaoCompra::DTVMaintableDblClick);
    layout()->addWidget(DTVMaintable);
    Grid = DTVMaintable;
    cxGridTV = DTVMaintable;
}

// Runs twice: at construction, and again at the end of FormShow, because the base writes some
// captions of its own in between. It therefore sets texts and nothing else.
void TF_CotacaoCompra::Retranslate()
{
    const auto traduz = [this](const char *texto) {
        return App().Language().Translate("TF_CotacaoCompra", texto);
    };
    setWindowTitle(traduz("Compra de Suprimentos"));
    // A button and its menu item share one text, so they are paired here. Altera is left out
    // because its button has a caption that depends on the update right.
    const struct {
        QToolButton *botao;
        QAction *item;
        const char *texto;
    } botoes[] = {
        {B_Novo, Novo1, "&Novo"},
        {B_Exclui, Exclui1, "&Exclui"},
        {B_Filtro, Filtro1, "&Filtro"},
        {B_Sair, Sair1, "&Sair"},
        {B_Localiza, Localiza1, "&Localiza"},
    };
    for (const auto &b : botoes) {
        b.botao->setText(traduz(b.texto));
        b.item->setText(traduz(b.texto));
    }
    // Without the update right the button reads "&Visualiza", which has no other language.
    if (!NO_Update)
        B_Altera->setText(traduz("&Altera"));
    Altera1->setText(traduz("&Altera"));
    Label1->setText(traduz("Empresa"));
    Label2->setText(traduz("Período"));

    // Positions follow the AddColumn calls in CriaGrade: 5 is DATA_ABERTURA and 11 is
    // ORDEM_COMPRA. Positions 4, 6 and 9 are not listed and keep the caption given there.
    const struct {
        int coluna;
        const char *texto;
    } colunas[] = {{0, "Ano"},       {1, "Mês"},        {2, "Processo"},
                   {3, "Descrição"}, {5, "Abertura"},   {7, "Usuário"},
                   {8, "Situação"},  {10, "Descrição"}, {11, "Orden(s) Compra"}};
    for (const auto &c : colunas)
        DTVMaintable->Column(c.coluna).SetCaption(traduz(c.texto));
}

void TF_CotacaoCompra::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Q_Maintable;
    // The process detail form lives as long as the list, which owns it.
    F_CotacaoCompraDetalhe = CreateForm<TF_CotacaoCompraDetalhe>(this);
}

void TF_CotacaoCompra::FormShow()
{
    b_HistoricoProrrogacao->setToolTip(
        QStringLiteral("Histórico de Prorrogação do processo selecionado"));
    // The day comes from the server, not from the workstation's clock, as does the opening date of
    // a new process; a process opened today thus falls on the last day of the period.
    const DateTime hoje = DataServidor().DatePart();
    cxDateEdit2->setDate(hoje.ToQDate());
    // Thirty days back, not one calendar month: on 31 March the period starts on 1 March.
    cxDateEdit1->setDate((hoje - 30).ToQDate());
    // Must precede the base's FormShow, since opening the list reads the company from the current
    // row of Q_Empresa.
    CarregaEmpresas();
    MarcaSituacoes();
    // MarcaSituacoes ticks the boxes with their signals blocked, so the IN-list rows are not
    // written by the ticking and have to be written here.
    PreparaSituacoes();
    // The base opens the list, once, with the company, period and statuses chosen above.
    TF_EntryGrid2::FormShow();
    // The base names Altera in Portuguese by the session's rights.
    Retranslate();
}

void TF_CotacaoCompra::CarregaEmpresas()
{
    Q_Empresa->Close();
    Q_Empresa->Open();
    // The box's item number is later used as a row number in Q_Empresa by
    // DBLookupComboBox1CloseUp, so items and rows must stay in the same order.
    PreencheComboLista(*DBLookupComboBox1, *Q_Empresa, QStringLiteral("RAZAO_SOCIAL"));
    // The session's company when the user may use it; otherwise the box stays empty and the
    // list shows the first company offered.
    EscolheNoComboLista(*DBLookupComboBox1, *Q_Empresa, QStringLiteral("CODIGO_EMPRESA"),
                        EmpresaAtual());
}

void TF_CotacaoCompra::MarcaSituacoes()
{
    // Only the pending processes at first; the list is read once the form is ready.
    for (const CaixaSituacao &s : CaixasSituacao) {
        // Without the blocker a box that changes state would call B_LocalizaClick and read the
        // list before the form is ready. It lasts for one turn of the loop.
        const QSignalBlocker semLocaliza(this->*s.caixa);
        (this->*s.caixa)->setChecked(s.caixa == &TF_CotacaoCompra::ckbPendente);
    }
}

void TF_CotacaoCompra::B_LocalizaClick()
{
    // A period that ends before it starts would only empty the list.
    if (cxDateEdit2->date() < cxDateEdit1->date()) {
        Dialogs().Warning(Traduzida(*this, MensagemPeriodoInvertido));
        return;
    }
    // Taken before ReabreLista closes the dataset, as the position is lost with the close.
    Bookmark marca = Q_Maintable->GetBookmark();
    // The status rows must be rewritten before the query opens; otherwise the list would be read
    // with the previous ticks.
    PreparaSituacoes();
    ReabreLista();
    try {
        if (!marca.IsEmpty())
            Q_Maintable->GotoBookmark(marca);
    } catch (const vex::platform::Exception &) {
        // The row is gone: the list stays on its first row.
    }
    Q_Maintable->FreeBookmark(marca);
}

void TF_CotacaoCompra::PreparaSituacoes()
{
    // Old rows go first, or the codes of a box that was unticked would remain. With "Pendente" and
    // "Recebidas" ticked the key ends up with 1, 6, 7 and 8; with nothing ticked no row is
    // inserted.
    LimpaClausulaIn(ChaveSituacoes);
    for (const CaixaSituacao &s : CaixasSituacao) {
        if ((this->*s.caixa)->isChecked()) {
            for (int codigo : s.codigos)
                InsereClausulaIn(ChaveSituacoes, Variant(codigo));
        }
    }
}

void TF_CotacaoCompra::ReabreLista()
{
    // The close also fires AfterClose, so the row's buttons are already disabled if the reading
    // below fails.
    Q_Maintable->Close();
    try {
        AbreConsulta(*Q_Maintable);
    } catch (const std::exception &erro) {
        // A timeout becomes a warning to the user; other errors go on unchanged to the caller.
        if (!TempoLimiteEsgotado(erro))
            throw;
        Dialogs().Warning(MensagemTempoLimiteEsgotado());
        // The list is closed at this point. Abort leaves by an exception, so B_LocalizaClick does
        // not go on to look for its bookmark in a closed dataset.
        Abort();
    }
}

void TF_CotacaoCompra::DBLookupComboBox1CloseUp(int Index)
{
    // The choice takes effect through the cursor: Q_MaintableBeforeOpen reads the code from the
    // row Q_Empresa stands on. The status rows are unchanged, so they are not rewritten.
    Q_Empresa->MoveTo(Index);
    ReabreLista();
}

void TF_CotacaoCompra::Q_MaintableBeforeOpen(Dataset &)
{
    // Bound at each opening, whether by the base or by ReabreLista, so that a caller need not set
    // the parameters. With no company available the parameter is null instead of a read from an
    // empty query.
    Q_Maintable->ParamByName(QStringLiteral("codigo_empresa"))
        .SetValue(Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                      ? Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
                      : Variant());
    Q_Maintable->ParamByName(QStringLiteral("data_inicial"))
        .SetAsDate(DateTime::FromQDate(cxDateEdit1->date()));
    Q_Maintable->ParamByName(QStringLiteral("data_final"))
        .SetAsDate(DateTime::FromQDate(cxDateEdit2->date()));
}

void TF_CotacaoCompra::Q_MaintableAfterScroll(Dataset &)
{
    AtualizaBotoesDaLinha();
}

void TF_CotacaoCompra::AtualizaBotoesDaLinha()
{
    // The field reads below sit behind this flag: with a closed or empty list the && stops before
    // FieldByName and both buttons end up disabled.
    const bool temLinha = Q_Maintable->Active() && !Q_Maintable->IsEmpty();
    b_EnviarOrdemCompra->setEnabled(
        temLinha && !SemOrdensParaEnviar(
                        Q_Maintable->FieldByName(QStringLiteral("SITUACAO_COMPRA"))->AsString()));
    const bool temHistorico =
        temLinha && Q_Maintable->FieldByName(QStringLiteral("EXISTE_HISTORICO"))->AsInteger() > 0;
    // The menu items are switched together with their buttons, so that the menu does not offer an
    // action its button refuses.
    b_HistoricoProrrogacao->setEnabled(temHistorico);
    HistoricoProrrogacao1->setEnabled(temHistorico);
    EnviarOC1->setEnabled(b_EnviarOrdemCompra->isEnabled());
}

void TF_CotacaoCompra::DTVMaintableCustomDrawCell(int, int Column, CellStyle &Style)
{
    if (DTVMaintable->Column(Column).FieldName() != QStringLiteral("QTDE_GRID"))
        return;
    Style.foreground =
        CorDaSituacao(Q_Maintable->FieldByName(QStringLiteral("SITUACAO_COR_GRID"))->AsString());
}

void TF_CotacaoCompra::DTVMaintableDblClick()
{
    // The double click goes through the button, so it obeys the same enabled state and runs the
    // same handler.
    if (B_Altera->isEnabled())
        B_Altera->click();
}

void TF_CotacaoCompra::B_NovoClick()
{
    // The detail form receives the list's own dataset, so an insert it makes there fires
    // Q_MaintableAfterInsert and its post fires Q_MaintableAfterPost.
    F_CotacaoCompraDetalhe->NovoRegistro(Q_Maintable);
}

void TF_CotacaoCompra::B_AlteraClick()
{
    // The base's step comes first; if it leaves by an exception, the detail form is not reached.
    TF_EntryGrid2::B_AlteraClick();
    F_CotacaoCompraDetalhe->AlteraRegistro(Q_Maintable);
}

void TF_CotacaoCompra::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    // A delete made on this dataset passes through Q_MaintableBeforeDelete, which can still stop
    // it.
    F_CotacaoCompraDetalhe->ExcluiRegistro(Q_Maintable);
}

void TF_CotacaoCompra::Q_MaintableAfterInsert(Dataset &)
{
    const auto campo = [this](const char *nome) {
        return Q_Maintable->FieldByName(QString::fromLatin1(nome));
    };
    // The number is drawn when the row is inserted, before the user saves. An entry that is then
    // abandoned does not give its number back here, so numbering may have gaps.
    const auto numero = static_cast<long long>(
        ProximoSequencial(QStringLiteral("ORBEQ_MAT.SQ_NUMERO_PROCESSO_COMPRA")));
    // One reading of the clock, so that the year and the opening date always agree.
    const DateTime agora = DataServidor();
    const int ano = agora.Year();
    campo("NUMERO_PROCESSO")->SetValue(Variant(numero));
    campo("ANO_PROCESSO")->SetValue(Variant(ano));
    // Year and number joined without padding: 2024 and 153 give "2024/153".
    campo("PROCESSO_COMPRA")
        ->SetValue(Variant(QString::number(ano) + u'/' + QString::number(numero)));

    const std::unique_ptr<Query> local = NovaQuerySessao(QStringLiteral(
        "SELECT SEQUENCIAL_LOCAL_ENTREGA, DESCRICAO_LOCAL FROM ORBEQ_MAT.Local_Entrega"));
    local->SQL.Add(QStringLiteral("WHERE  Local_Default=1"));
    local->Open();
    // Without a default delivery place the row gets code 0 and an empty description. If several
    // are marked as default, the first row returned is used.
    const bool temLocal = !local->IsEmpty();
    campo("SEQUENCIAL_LOCAL_ENTREGA")
        ->SetValue(temLocal
                       ? local->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->Value()
                       : Variant(0));
    campo("DESCRICAO_LOCAL")
        ->SetValue(temLocal ? local->FieldByName(QStringLiteral("DESCRICAO_LOCAL"))->Value()
                            : Variant(QString()));

    // The time of day is dropped, so the opening date is a plain day like the limits of the period
    // filter.
    const DateTime abertura = agora.DatePart();
    campo("DATA_ABERTURA")->SetValue(Variant(abertura));
    campo("CODIGO_EMPRESA")
        ->SetValue(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    campo("NOME_USUARIO")->SetValue(Variant(UsuarioAtual()));
    campo("SITUACAO")->SetValue(Variant(QStringLiteral("D")));
    // Month and year of opening are stored as text, the month with two digits: March becomes "03".
    // ANO_PROCESSO above, in contrast, is set as a number.
    campo("MES_ABERTURA")
        ->SetValue(Variant(QStringLiteral("%1").arg(abertura.Month(), 2, 10, QLatin1Char('0'))));
    campo("ANO_ABERTURA")->SetValue(Variant(QString::number(abertura.Year())));
    campo("SITUACAO_COMPRA")->SetValue(Variant(QStringLiteral("Pendente")));
    campo("REDESPACHO")->SetValue(Variant(QStringLiteral("0")));
}

void TF_CotacaoCompra::Q_MaintableAfterPost(Dataset &)
{
    Field *idCotacao = Q_Maintable->FieldByName(QStringLiteral("ID_COTACAO_COMPRA"));
    // A null id marks a process not yet written. Changes to an existing process return here and
    // stay cached, and so does the Post at the end of this method, which fires this event again;
    // without the test it would create a second quotation record.
    if (!idCotacao->IsNull())
        return;
    // A new process: its row and its quotation record are written together, since a process
    // without a quotation record is never listed. Alone they are committed here; inside a save
    // transaction they go under a savepoint and the save commits them with the rest of its work.
    Database &sessao = SessaoDe(*Q_Maintable);
    // Decides who ends the transaction: whoever started it. Commit and Rollback below are reached
    // only when this method did.
    const bool propria = !sessao.InTransaction();
    if (propria)
        sessao.StartTransaction();
    else
        sessao.Exec(QStringLiteral("SAVEPOINT vex_novo_processo"));
    Variant id;
    try {
        // Zero means that no failed row is tolerated. The process row is written before the
        // function call, which receives that row's year and number.
        Q_Maintable->ApplyUpdates(0);
        const std::unique_ptr<Query> cria = NovaQuerySessao(
            QStringLiteral("SELECT orbeq_mat.cria_cotacao_compra(:ano_processo, :numero_processo) "
                           "ID_COTACAO_COMPRA FROM dual"));
        cria->ParamByName(QStringLiteral("ano_processo"))
            .SetValue(Q_Maintable->FieldByName(QStringLiteral("ANO_PROCESSO"))->Value());
        cria->ParamByName(QStringLiteral("numero_processo"))
            .SetValue(Q_Maintable->FieldByName(QStringLiteral("NUMERO_PROCESSO"))->Value());
        cria->Open();
        id = cria->FieldByName(QStringLiteral("ID_COTACAO_COMPRA"))->Value();
        if (propria)
            sessao.Commit();
        else
            sessao.Exec(QStringLiteral("RELEASE SAVEPOINT vex_novo_processo"));
    } catch (...) {
        if (propria) {
            // A failed commit or a lost connection may already have ended the transaction, so a
            // rollback is tried only while one is open.
            if (sessao.InTransaction())
                sessao.Rollback();
        } else {
            try {
                // Undoes this method's work and leaves the caller's earlier work in place. Rolling
                // back to a savepoint does not remove it, hence the release that follows.
                sessao.Exec(QStringLiteral("ROLLBACK TO SAVEPOINT vex_novo_processo"));
                sessao.Exec(QStringLiteral("RELEASE SAVEPOINT vex_novo_processo"));
            } catch (...) {
                // A lost connection: the caller's rollback reports it.
            }
        }
        throw;
    }
    // Reached only after the database work succeeded: it clears the cache, so the insert is not
    // sent again. After a failure the row stays pending.
    Q_Maintable->CommitUpdates();
    // The id was produced by the database, so it is put into the row afterwards. With it filled,
    // the event fired by this Post returns at the top.
    Q_Maintable->Edit();
    idCotacao->SetValue(id);
    Q_Maintable->Post();
}

void TF_CotacaoCompra::Q_MaintableBeforeDelete(Dataset &)
{
    const Variant ano = Q_Maintable->FieldByName(QStringLiteral("ANO_PROCESSO"))->Value();
    const Variant numero = Q_Maintable->FieldByName(QStringLiteral("NUMERO_PROCESSO"))->Value();
    const std::unique_ptr<Query> ordens = NovaQuerySessao(QStringLiteral(
        "SELECT count(*) QTDE FROM ORBEQ_MAT.ORDEM_COMPRA O "
        "WHERE O.ANO_PROCESSO = :ano_processo AND O.NUMERO_PROCESSO = :numero_processo"));
    ordens->ParamByName(QStringLiteral("ano_processo")).SetValue(ano);
    ordens->ParamByName(QStringLiteral("numero_processo")).SetValue(numero);
    // The orders are counted before anything is removed, so a refused delete leaves the quotation
    // data untouched.
    ordens->Open();
    if (ordens->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
        Dialogs().Warning(MensagemProcessoComOrdens);
        // Leaves by an exception, which keeps the dataset from deleting the row; the user has
        // already seen the reason.
        Abort();
    }
    // Inside the delete transaction: the process's quotation data goes with the process row.
    const std::unique_ptr<Query> exclui = NovaQuerySessao(QStringLiteral(
        "SELECT orbeq_mat.exclui_cotacao_processo(:ano_processo, :numero_processo) FROM dual"));
    exclui->ParamByName(QStringLiteral("ano_processo")).SetValue(ano);
    exclui->ParamByName(QStringLiteral("numero_processo")).SetValue(numero);
    // Opening the SELECT is what runs the function; its result is not read.
    exclui->Open();
}

void TF_CotacaoCompra::b_EnviarOrdemCompraClick()
{
    // The list is read again afterwards, whatever happened: sent orders change the statuses.
    try {
        MostraEnvioOrdens();
    } catch (...) {
        // The form is freed before the refresh on both paths: it was given Q_Maintable as its
        // MainTable, and the refresh closes and reopens that dataset.
        vex::platform::FreeAndNil(F_CotacaoCompraEnviarOrdemCompra);
        // The sending's failure is the one the user is told of: a refresh that fails after it
        // (a lost connection fails both) says nothing more.
        try {
            B_LocalizaClick();
        } catch (...) {
        }
        throw;
    }
    vex::platform::FreeAndNil(F_CotacaoCompraEnviarOrdemCompra);
    B_LocalizaClick();
}

void TF_CotacaoCompra::MostraEnvioOrdens()
{
    // The form is kept in the global pointer, and b_EnviarOrdemCompraClick frees it, also when
    // something below throws.
    App().CreateForm(F_CotacaoCompraEnviarOrdemCompra);
    TF_CotacaoCompraEnviarOrdemCompra &envio = *F_CotacaoCompraEnviarOrdemCompra;
    envio.MainTable = Q_Maintable;
    // Closed before the parameters change, so that the Open below reads the suppliers of the
    // selected process.
    envio.Q_Fornecedor->Close();
    envio.Q_Fornecedor->ParamByName(QStringLiteral("ano_processo"))
        .SetValue(Q_Maintable->FieldByName(QStringLiteral("ANO_PROCESSO"))->Value());
    envio.Q_Fornecedor->ParamByName(QStringLiteral("numero_processo"))
        .SetValue(Q_Maintable->FieldByName(QStringLiteral("NUMERO_PROCESSO"))->Value());
    envio.Q_Fornecedor->Open();
    // Returns when the window is closed, so the caller's refresh sees the outcome of the sending.
    envio.ShowModal();
}

void TF_CotacaoCompra::b_HistoricoProrrogacaoClick()
{
    auto *historico = CreateForm<TF_CotacaoCompraHistorico>(this);
    // Frees the window on every way out, including an exception from opening its query.
    const auto libera = qScopeGuard([historico] { historico->Free(); });
    historico->Q_Historico->Close();
    historico->Q_Historico->ParamByName(QStringLiteral("ID_COTACAO_COMPRA"))
        .SetValue(Q_Maintable->FieldByName(QStringLiteral("ID_COTACAO_COMPRA"))->Value());
    historico->Q_Historico->Open();
    historico->ShowModal();
}

void TF_CotacaoCompra::LinkCotacaoWebFornecedor(const QString &IdCotacaoCompra)
{
    // The link is handed over in this member, not as a return value. Clearing it first means a
    // failed call cannot leave the link of an earlier quotation behind.
    URLcriptografado.clear();
    Q_Parametros->Close();
    // The company is that of the process row, not the one selected in the company box.
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Q_Maintable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    // Opened outside the try, so a database error here keeps its own message; failures from the
    // next step on are reported as MensagemErroPortal.
    Q_Parametros->Open();
    try {
        // Created at the first link and kept for later calls on this form.
        if (!IdHTTP1)
            IdHTTP1 = std::make_unique<PortalCotacao>();
        URLcriptografado = IdHTTP1->Link(
            Q_Parametros->FieldByName(QStringLiteral("URL_CRIPTOGRAFIA_COTACAO"))->AsString(),
            Q_Parametros->FieldByName(QStringLiteral("URL_PROCESSO_WEB"))->AsString(),
            IdCotacaoCompra, LeContaPortal());
    } catch (const std::exception &) {
        // The cause is not passed on: it may quote the portal's address or account.
        throw vex::platform::Exception(MensagemErroPortal);
    }
}
