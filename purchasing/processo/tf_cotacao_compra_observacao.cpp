/*
 * Shows a participant's two observations and the change log of its materials, lets the buyer
 * annotate the log, and prints it all as one report. AbreParticipante ties the memos and the log
 * query to the participant's current row, and FormShow then locks the editing if that quotation is
 * closed. A note typed in the grid is posted by GravaHistorico on leaving the grid, on closing and
 * before printing, and the AfterPost handler sends it to the database. The report runs on a query
 * of its own, whose QUEBRA column (1 log, 2 proposal text, 3 supplier text) decides which bands
 * print.
 */
#include "purchasing/processo/tf_cotacao_compra_observacao.h"

#include "core/bases/barra_ferramentas.h"
#include "core/reports/desenho_base.h"
#include "core/reports/logotipo_relatorio.h"
#include "core/reports/tf_preview.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_band.h"
#include "platform/report/report_items.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/tcolor.h"
#include "purchasing/processo/tf_cotacao_compra.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

TF_CotacaoCompraObservacao *F_CotacaoCompraObservacao = nullptr;

namespace {

// Light yellow: the one column the buyer may write in.
constexpr unsigned CorObservacao = 12058623;

// The log key is selected although no grid column shows it, because the update statement finds its
// row by it.
const char *const SqlHistorico = R"(
SELECT M.NOME NOME_MATERIAL,
       L.ID_COTACAO_COMPRA_MATERIAL_LOG,
       L.DATA_ALTERACAO,
       CASE WHEN L.USUARIO = 'ORBEQ_WEB' THEN 'Fornecedor' ELSE L.USUARIO END USUARIO,
       L.NOME_CAMPO,
       L.VALOR_ANTERIOR,
       L.VALOR_ATUAL,
       SUBSTR(L.OBSERVACAO, 1, 250) OBSERVACAO,
       C.ID_COTACAO_COMPRA_FORNECEDOR
  FROM ORBEQ_MAT.COTACAO_COMPRA_MATERIAL_LOG L
  JOIN ORBEQ_MAT.COTACAO_COMPRA_MATERIAL C
    ON C.ID_COTACAO_COMPRA_MATERIAL = L.ID_COTACAO_COMPRA_MATERIAL
  JOIN ORBEQ_MAT.MATERIAL M ON M.CODIGO_MATERIAL = C.CODIGO_MATERIAL
 WHERE C.ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
 ORDER BY M.NOME, L.DATA_ALTERACAO
)";

// Only the note is written, so the logged values, user and date can't be changed through this
// form.
const char *const SqlAlteraHistorico = R"(
UPDATE ORBEQ_MAT.COTACAO_COMPRA_MATERIAL_LOG
   SET OBSERVACAO = :OBSERVACAO
 WHERE ID_COTACAO_COMPRA_MATERIAL_LOG = :OLD_ID_COTACAO_COMPRA_MATERIAL_LOG
)";

// The two observations print as the screen shows them: the participant's texts are bound from
// its row, which may hold changes not saved yet.
const char *const SqlRelatorioHistorico = R"(
SELECT 1 QUEBRA,
       M.NOME NOME_MATERIAL,
       L.ID_COTACAO_COMPRA_MATERIAL_LOG,
       L.DATA_ALTERACAO,
       CASE WHEN L.USUARIO = 'ORBEQ_WEB' THEN 'Fornecedor' ELSE L.USUARIO END USUARIO,
       L.NOME_CAMPO,
       L.VALOR_ANTERIOR,
       L.VALOR_ATUAL,
       L.OBSERVACAO,
       C.ID_COTACAO_COMPRA_FORNECEDOR
  FROM ORBEQ_MAT.COTACAO_COMPRA_MATERIAL_LOG L
  JOIN ORBEQ_MAT.COTACAO_COMPRA_MATERIAL C
    ON C.ID_COTACAO_COMPRA_MATERIAL = L.ID_COTACAO_COMPRA_MATERIAL
  JOIN ORBEQ_MAT.MATERIAL M ON M.CODIGO_MATERIAL = C.CODIGO_MATERIAL
 WHERE C.ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor)";

// Section %1: one row with the text of the parameter %2, the other columns filled with the
// types of the first section.
const char *const SqlRelatorioTexto = R"(
SELECT %1 QUEBRA,
       CAST(NULL AS varchar2(100)),
       CAST(0 AS numeric(10)),
       SYSDATE(),
       CAST(NULL AS varchar2(30)),
       CAST(NULL AS varchar2(60)),
       CAST(NULL AS varchar2(100)),
       CAST(NULL AS varchar2(100)),
       CAST(:%2 AS varchar2(4000)),
       CF.ID_COTACAO_COMPRA_FORNECEDOR
  FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
 WHERE CF.ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor)";

// Joins the three sections into one result. With "2" and "observacao" the template becomes SELECT
// 2 QUEBRA with :observacao as its ninth column; a UNION takes its column names from the first
// section, so that text arrives as OBSERVACAO. Sections 2 and 3 read the participant itself and
// not the log, so they give a row even when the log is empty. ORDER BY 1, 2, 4 means section,
// material name, date.
QString SqlRelatorio()
{
    const QString texto = QString::fromUtf8(SqlRelatorioTexto);
    return QString::fromUtf8(SqlRelatorioHistorico) + QStringLiteral("\nUNION ALL") +
           texto.arg(QStringLiteral("2"), QStringLiteral("observacao")) +
           QStringLiteral("\nUNION ALL") +
           texto.arg(QStringLiteral("3"), QStringLiteral("observacao_fornecedor")) +
           QStringLiteral("\n ORDER BY 1, 2, 4\n");
}

// The process list the form was opened from (its owner's owner), else the list of the library.
const TF_CotacaoCompra *ListaProcessos(const QWidget *form)
{
    // The walk takes the nearest list at any depth above the form, and the form itself is not
    // tested. The result may be null, so the caller must check it.
    for (const QWidget *w = form->parentWidget(); w; w = w->parentWidget())
        if (const auto *lista = qobject_cast<const TF_CotacaoCompra *>(w))
            return lista;
    return F_CotacaoCompra;
}

// Guards the Post calls: a dataset that is only browsing has nothing to post.
bool Editando(const Dataset &d)
{
    return d.State() == dsEdit || d.State() == dsInsert;
}

// Builds a report item from its own constructor arguments and places it on the band. Ownership
// passes to the band; the returned pointer is only for further settings. The height is not set
// here, so callers that need one assign it afterwards.
template <typename T, typename... Args>
T *Item(ReportBand *band, qreal left, qreal top, qreal width, Args &&...args)
{
    auto item = std::make_unique<T>(std::forward<Args>(args)...);
    item->left = left;
    item->top = top;
    item->width = width;
    return band->Add(std::move(item));
}

// Without negrito the label's own font is left unset here; the title relies on that and assigns
// its font afterwards.
ReportLabel *Rotulo(ReportBand *band, const char *nome, const QString &texto, qreal left,
                    qreal top, qreal width, bool negrito = false)
{
    auto *rotulo = Item<ReportLabel>(band, left, top, width, QString::fromLatin1(nome), texto);
    if (negrito)
        rotulo->font = FonteRelatorio(QStringLiteral("Arial"), 8, true);
    return rotulo;
}

} // namespace

TF_CotacaoCompraObservacao::TF_CotacaoCompraObservacao(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraObservacao"));
    setWindowTitle(QStringLiteral("Observações e Histórico"));
    B_Print = CriaBotao(ToolBar1, "B_Print", QStringLiteral("&Imprime"), QString(), B_Sair);

    Q_Historico = CriaQuerySessao(this, "Q_Historico", SqlHistorico);
    // With cached updates a Post reaches only the cache. The query is a join, so Upd_Historico
    // supplies the statement for its one writable table, and Q_HistoricoAfterPost applies it.
    Q_Historico->SetCachedUpdates(true);
    Upd_Historico = new UpdateSQL(this);
    Upd_Historico->setObjectName(QStringLiteral("Upd_Historico"));
    Upd_Historico->ModifySQL.SetText(QString::fromUtf8(SqlAlteraHistorico));
    Q_Historico->SetUpdateObject(Upd_Historico);
    // No change can be added to the history from here.
    Q_Historico->BeforeInsert = [](Dataset &) { Abort(); };
    Q_Historico->AfterPost = [this](Dataset &d) { Q_HistoricoAfterPost(d); };
    DS_Historico = new DataSource(this);
    DS_Historico->setObjectName(QStringLiteral("DS_Historico"));
    DS_Historico->SetDataSet(Q_Historico);

    // Created with an empty text because the real one is assembled at run time by SqlRelatorio.
    Q_Relatorio = CriaQuerySessao(this, "Q_Relatorio", "");
    Q_Relatorio->SQL.SetText(SqlRelatorio());
    DS_Relatorio = new DataSource(this);
    DS_Relatorio->setObjectName(QStringLiteral("DS_Relatorio"));
    DS_Relatorio->SetDataSet(Q_Relatorio);

    auto *memos = new QWidget(this);
    memos->setObjectName(QStringLiteral("pnlObservacoes"));
    auto *linha = new QHBoxLayout(memos);
    // Builds one captioned memo and stores both widgets in the members passed by reference. The
    // memo knows its field but has no data source until AbreParticipante sets one.
    const auto memo = [&](QLabel *&rotulo, const char *nomeRotulo, const QString &texto,
                          DBMemo *&m, const char *nome, const char *campo) {
        auto *coluna = new QVBoxLayout();
        rotulo = new QLabel(texto, memos);
        rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
        m = new DBMemo(memos);
        m->setObjectName(QString::fromLatin1(nome));
        m->SetDataField(QString::fromLatin1(campo));
        rotulo->setBuddy(m);
        coluna->addWidget(rotulo);
        coluna->addWidget(m);
        linha->addLayout(coluna);
    };
    memo(lblObservacaoProposta, "lblObservacaoProposta", QStringLiteral("Observações &Proposta"),
         memObservacaoProposta, "memObservacaoProposta", "OBSERVACAO");
    memo(lblObservacaoFornecedor, "lblObservacaoFornecedor",
         QStringLiteral("Observações &Fornecedor"), memObservacaoFornecedor,
         "memObservacaoFornecedor", "OBSERVACAO_FORNECEDOR");
    // Fixed for good: FormShow switches only the proposal memo.
    memObservacaoFornecedor->SetReadOnly(true);
    layout()->addWidget(memos);

    gbHistorico = new QGroupBox(QStringLiteral("&Histórico Alterações Materiais"), this);
    gbHistorico->setObjectName(QStringLiteral("gbHistorico"));
    auto *grupo = new QVBoxLayout(gbHistorico);
    grdHistorico = new DBGrid(gbHistorico);
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->SetDataSource(DS_Historico);
    // Columns added through this helper are read-only on their own, so OBSERVACAO, added directly
    // below, stays the writable one even when FormShow opens the grid.
    const auto coluna = [&](const char *campo, const QString &titulo, int largura) {
        grdHistorico->AddColumn(QString::fromLatin1(campo), titulo, largura).SetReadOnly(true);
    };
    coluna("NOME_MATERIAL", QStringLiteral("Material"), 180);
    coluna("DATA_ALTERACAO", QStringLiteral("Data"), 110);
    coluna("USUARIO", QStringLiteral("Usuário"), 90);
    coluna("NOME_CAMPO", QStringLiteral("Campo"), 100);
    coluna("VALOR_ANTERIOR", QStringLiteral("Valor Anterior"), 90);
    coluna("VALOR_ATUAL", QStringLiteral("Valor Novo"), 90);
    grdHistorico->AddColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observações"), 220);
    // Looked up after the last column is added and captured by value, since the style callback
    // runs long after the constructor ends.
    const int observacoes = grdHistorico->ColumnIndex(QStringLiteral("OBSERVACAO"));
    grdHistorico->OnGetCellStyle = [observacoes](int, int column, CellStyle &style) {
        if (column == observacoes)
            style.background = ColorFromTColor(CorObservacao);
    };
    grupo->addWidget(grdHistorico);
    layout()->addWidget(gbHistorico);
    resize(860, 560);

    // Has to come after DS_Relatorio is created, because the report's pipeline is built on it.
    MontaRelatorio();

    Connect(B_Print, &QToolButton::clicked, this, &TF_CotacaoCompraObservacao::B_PrintClick);
    // Leaving the grid writes the note being typed.
    Connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // A cell editor is a descendant of the grid, so moving between the grid and its editor is
        // not leaving it. The null test matters: focusChanged passes null when the application
        // loses the focus, which counts as leaving and saves the note too.
        const auto naGrade = [this](QWidget *w) {
            return w && (w == grdHistorico || grdHistorico->isAncestorOf(w));
        };
        if (naGrade(antes) && !naGrade(agora))
            grdHistoricoExit();
    });
}

// Defined here, where DatasetPipeline is a complete type, as the unique_ptr in pipeline_ needs in
// order to delete it.
TF_CotacaoCompraObservacao::~TF_CotacaoCompraObservacao() = default;

// Lays out the report once; B_PrintClick only changes its data and captions. The three groups all
// break on QUEBRA, so each of them opens and closes at every section change, and the printWhen
// tests let just the right one print. For rows with QUEBRA 1, 1, 2, 3 the detail band prints
// twice, and then come the title and text of section 2 and those of section 3.
void TF_CotacaoCompraObservacao::MontaRelatorio()
{
    ppRelatorio = new Report(this);
    ppRelatorio->setObjectName(QStringLiteral("ppRelatorio"));
    pipeline_ = std::make_unique<DatasetPipeline>(DS_Relatorio);
    // The report gets a plain pointer; pipeline_ keeps the ownership, so it must not be reset
    // while the report is in use.
    ppRelatorio->pipeline = pipeline_.get();
    ppRelatorio->page = PageSetup::A4(PageOrientation::Landscape, 10);
    ppRelatorio->font = FonteRelatorio(QStringLiteral("Arial"), 8);
    const qreal largura = ppRelatorio->page.ContentWidth();
    // Returns a test that is run at print time against the current row. It holds n by value, so it
    // stays valid after this method returns.
    const auto secao = [this](int n) {
        return [this, n] { return pipeline_->Value(QStringLiteral("QUEBRA")).AsInteger() == n; };
    };

    ReportBand *cabecalho =
        ppRelatorio->AddBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 70);
    auto *logotipo = Item<ReportImage>(cabecalho, 0, 0, 120, QStringLiteral("ppImageLogotipo"));
    logotipo->height = 45;
    logotipo->stretch = true;
    // The logo is loaded when the header prints, not while the form is being built.
    cabecalho->beforePrint = [logotipo](ReportBand &, bool &) {
        CarregaLogotipoEmpresa(*logotipo);
    };
    // Empty here; B_PrintClick fills this caption and the supplier's before each preview.
    ppLabelTitulo = Rotulo(cabecalho, "ppLabelTitulo", QString(), 130, 5, largura - 130);
    ppLabelTitulo->font = FonteRelatorio(QStringLiteral("Arial"), 12, true);
    ppLabelTitulo->height = 22;
    ppLabelFornecedor = Rotulo(cabecalho, "ppLabelFornecedor", QString(), 130, 35, largura - 130);
    Item<ReportShape>(cabecalho, 0, 66, largura, QStringLiteral("ppLinhaCabecalho"),
                      ReportShape::Shape::HorizontalLine)
        ->height = 1;

    struct Coluna {
        const char *campo;
        const char *titulo;
        qreal left, width;
    };
    // Left and width of each column, shared by header label and data text to keep them aligned. A
    // width of 0 means up to the right edge: with a content width of 1000, the notes would get
    // 1000 - 595 = 405.
    static const Coluna colunas[] = {
        {"NOME_MATERIAL", "Material", 0, 150},       {"DATA_ALTERACAO", "Data", 155, 95},
        {"USUARIO", "Usuário", 255, 75},             {"NOME_CAMPO", "Campo", 335, 85},
        {"VALOR_ANTERIOR", "Valor Anterior", 425, 80}, {"VALOR_ATUAL", "Valor Novo", 510, 80},
        {"OBSERVACAO", "Observações", 595, 0}};

    ReportGroup *grupo1 = ppRelatorio->AddGroup(QStringLiteral("ppGroup1"), QStringLiteral("QUEBRA"));
    grupo1->header().height = 40;
    grupo1->header().printWhen = secao(1);
    grupo1->footer().height = 0;
    Rotulo(&grupo1->header(), "ppLabelHistorico", QStringLiteral("Histórico Alterações Materiais"),
           0, 2, 300, true);
    ReportBand *detalhe = ppRelatorio->AddBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 17);
    detalhe->printWhen = secao(1);
    for (const Coluna &c : colunas) {
        const qreal w = c.width > 0 ? c.width : largura - c.left;
        // The name passed in is a placeholder, replaced at once by one made from the field, such
        // as ppLabel_USUARIO, so that each label has its own.
        Rotulo(&grupo1->header(), "ppLabelColuna", QString::fromUtf8(c.titulo), c.left, 22, w, true)
            ->name = QStringLiteral("ppLabel_") + QLatin1String(c.campo);
        auto *texto = Item<ReportDataText>(detalhe, c.left, 0, w,
                                           QStringLiteral("ppDBText_") + QLatin1String(c.campo),
                                           QLatin1String(c.campo));
        // Only the note may wrap and make the band grow; the other columns keep to one line.
        texto->wordWrap = texto->stretch = QLatin1String(c.campo) == u"OBSERVACAO";
    }

    // Adds a section made of a title in the group header and the text in the group footer. The
    // detail band is off outside section 1, so the section's single row prints nothing in between.
    // Both texts are read from the field OBSERVACAO, whose content depends on the current section.
    const auto secaoTexto = [&](const char *nomeGrupo, int n, const char *nomeRotulo,
                                const QString &titulo, const char *nomeMemo) {
        ReportGroup *grupo =
            ppRelatorio->AddGroup(QString::fromLatin1(nomeGrupo), QStringLiteral("QUEBRA"));
        grupo->header().height = 20;
        grupo->header().printWhen = secao(n);
        Rotulo(&grupo->header(), nomeRotulo, titulo, 0, 2, 300, true);
        grupo->footer().height = 20;
        grupo->footer().printWhen = secao(n);
        auto *memo = Item<ReportDataText>(&grupo->footer(), 0, 0, largura,
                                          QString::fromLatin1(nomeMemo),
                                          QStringLiteral("OBSERVACAO"));
        memo->wordWrap = memo->stretch = true;
    };
    secaoTexto("ppGroup2", 2, "ppLabelObservacaoProposta", QStringLiteral("Observações Proposta"),
               "ppDBMemoProposta");
    secaoTexto("ppGroup3", 3, "ppLabelObservacaoFornecedor",
               QStringLiteral("Observações Fornecedor"), "ppDBMemoFornecedor");

    ReportBand *rodape =
        ppRelatorio->AddBand(BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 24);
    Rotulo(rodape, "ppLabelFabricante", QStringLiteral("Orbeq - Sistemas Corporativos - RB"), 0, 4,
           250);
    // The right-hand items are placed back from the right edge: the date starts at -228, is 120
    // wide and so ends at -108, clear of the page label at -90.
    Rotulo(rodape, "ppLabelEmissao", QStringLiteral("Emissão:"), largura - 280, 4, 50);
    Item<ReportSystemData>(rodape, largura - 228, 4, 120, QStringLiteral("ppSystemDataEmissao"),
                           ReportSystemData::Data::Date);
    Rotulo(rodape, "ppLabelPagina", QStringLiteral("Pag.:"), largura - 90, 4, 35);
    Item<ReportSystemData>(rodape, largura - 50, 4, 50, QStringLiteral("ppSystemDataPagina"),
                           ReportSystemData::Data::PageNumber);
}

// The data source must have a dataset standing on the wanted participant. The key is copied into
// the query now, so if that dataset moves to another row the memos follow it, but the log stays
// until this is called again.
void TF_CotacaoCompraObservacao::AbreParticipante(DataSource *participante)
{
    participante_ = participante;
    memObservacaoProposta->SetDataSource(participante);
    memObservacaoFornecedor->SetDataSource(participante);
    Q_Historico->Close();
    Q_Historico->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .SetValue(participante->DataSet()
                      ->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
                      ->Value());
    Q_Historico->Open();
}

void TF_CotacaoCompraObservacao::FormCreate()
{
    // Set before the base handler runs, so that it is already there for the base to use.
    FirstTabField = gbHistorico;
    TF_DetailGrid2::FormCreate();
    // Hides both ways to start a new record, the button and the menu action; BeforeInsert blocks
    // inserts in the log as well.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
}

void TF_CotacaoCompraObservacao::FormShow()
{
    TF_DetailGrid2::FormShow();
    setWindowTitle(QStringLiteral("Observações e Histórico - ") +
                   MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->AsString());
    // A participant whose quotation is closed is only looked at.
    const bool aberta = MainTable->FieldByName(QStringLiteral("ENCERRADA"))->AsInteger() == 0;
    // ENCERRADA equal to 0 means open; any other number locks the save actions, the notes and the
    // proposal memo together.
    B_Grava->setEnabled(aberta);
    Grava1->setEnabled(aberta);
    grdHistorico->SetReadOnly(!aberta);
    memObservacaoProposta->SetReadOnly(!aberta);
}

// The base decides first: if it sets caNone the form stays open and the note being typed is left
// in edit.
void TF_CotacaoCompraObservacao::FormClose(CloseAction &Action)
{
    TF_DetailGrid2::FormClose(Action);
    if (Action != CloseAction::caNone)
        GravaHistorico();
}

void TF_CotacaoCompraObservacao::grdHistoricoExit()
{
    GravaHistorico();
}

// Does nothing when the query is closed or no row is being edited, so it can be called at any
// moment. The Post fires Q_HistoricoAfterPost, and an error raised there comes back through here
// to the caller.
void TF_CotacaoCompraObservacao::GravaHistorico()
{
    if (Q_Historico->Active() && Editando(*Q_Historico))
        Q_Historico->Post();
}

void TF_CotacaoCompraObservacao::Q_HistoricoAfterPost(Dataset &DataSet)
{
    try {
        DataSet.ApplyUpdates(0);
    } catch (...) {
        // The note stays typed and pending, for the user to correct or try again.
        DataSet.Edit();
        throw;
    }
    // Reached only when the apply succeeded; it clears the cache, so the same change is not sent
    // again by the next post.
    DataSet.CommitUpdates();
}

// Posts first, then queries: the log section is read from the database, so a note still being
// typed would be missing from the print, and the participant's texts are taken from its row, which
// must already hold what the memos show.
void TF_CotacaoCompraObservacao::B_PrintClick()
{
    if (Editando(*MainTable))
        MainTable->Post();
    GravaHistorico();

    // The same participant may be printed again, so the query is closed and reopened to fetch
    // fresh rows.
    Q_Relatorio->Close();
    Q_Relatorio->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .SetValue(MainTable->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))->Value());
    Q_Relatorio->ParamByName(QStringLiteral("observacao"))
        .SetValue(MainTable->FieldByName(QStringLiteral("OBSERVACAO"))->Value());
    Q_Relatorio->ParamByName(QStringLiteral("observacao_fornecedor"))
        .SetValue(MainTable->FieldByName(QStringLiteral("OBSERVACAO_FORNECEDOR"))->Value());
    Q_Relatorio->Open();

    // Stays empty when no process list is found or its table is closed; the report still prints,
    // with a title that ends after "Processo".
    QString processo;
    const TF_CotacaoCompra *lista = ListaProcessos(this);
    if (lista && lista->MainTable && lista->MainTable->Active())
        processo = lista->MainTable->FieldByName(QStringLiteral("PROCESSO_COMPRA"))->AsString();
    ppLabelTitulo->caption = QStringLiteral("Observações e Histórico do Processo ") + processo;
    ppLabelFornecedor->caption =
        QStringLiteral("Fornecedor:") +
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->AsString();

    ppRelatorio->device = ReportDevice::Screen;
    auto *preview = CreateForm<TF_Preview>(this);
    // Frees the preview on every way out, including an exception from Execute.
    const auto libera = qScopeGuard([preview] { preview->Free(); });
    preview->Execute(*ppRelatorio);
}
