/*
 * Shows a query's rows with buttons whose state follows the rows and the session's rights. The
 * constructor wires MainTable's open, post and delete events to Ativa_Desativa_Botoes, and
 * FormShow runs it again once the rights are read. Only Sair and Imprime get a click handler here;
 * a derived form supplies those of the other buttons, along with the SQL and the grid. Printing
 * builds a report from the grid's columns, reads MainTable itself and then returns to the row the
 * user was on.
 */
#include "core_xe/bases/tcf_entry_grid_xe.h"

#include "core_xe/bases/botoes_xe.h"
#include "core_xe/reports/tcf_preview_xe.h"
#include "core_xe/shell/tglobal_library.h"
#include "platform/db/data_source.h"
#include "platform/db/direitos_sessao.h"
#include "platform/db/query.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_band.h"
#include "platform/ui/barra_ferramentas.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/direitos_formulario.h"
#include "platform/ui/direitos_lidos.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QToolButton>

using namespace vex::platform;

namespace {

// Puts an 8-pixel gap before the layout's last item, which therefore stays at the end. With three
// items, count() - 1 is 2: the gap takes index 2 and the old last item moves to 3. The cast is
// unchecked, so the tool bar's layout must be a QBoxLayout.
QWidget *Separador(QWidget *toolBar)
{
    auto *separador = new QWidget(toolBar);
    separador->setFixedWidth(8);
    auto *linha = static_cast<QBoxLayout *>(toolBar->layout());
    linha->insertWidget(linha->count() - 1, separador);
    return separador;
}

} // namespace

TCF_EntryGridXE::TCF_EntryGridXE(QWidget *owner) : TCF_Global_FormXE(owner)
{
    btnNovo = CriaBotaoXE(ToolBar1, "btnNovo", QStringLiteral("&Novo"),
                          QStringLiteral("Cria um novo registro"));
    btnAltera = CriaBotaoXE(ToolBar1, "btnAltera", QStringLiteral("&Altera"),
                            QStringLiteral("Altera o registro corrente"));
    btnExclui = CriaBotaoXE(ToolBar1, "btnExclui", QStringLiteral("&Exclui"),
                            QStringLiteral("Exclui o registro corrente"));
    Separador(ToolBar1);
    btnLocaliza = CriaBotaoXE(ToolBar1, "btnLocaliza", QStringLiteral("&Localiza"),
                              QStringLiteral("Localiza um registro"));
    btnPesquisa = CriaBotaoXE(ToolBar1, "btnPesquisa", QStringLiteral("&Pesquisa"));
    // Created but hidden: a form that needs this button has to show it, and Ativa_Desativa_Botoes
    // leaves it alone.
    btnPesquisa->hide();
    btnFiltro = CriaBotaoXE(ToolBar1, "btnFiltro", QStringLiteral("&Filtro"),
                            QStringLiteral("Filtra os dados"));
    btnImprime = CriaBotaoXE(ToolBar1, "btnImprime", QStringLiteral("&Imprime"),
                             QStringLiteral("Imprime relatório de conferência"));
    Separador(ToolBar1);
    btnSair = CriaBotaoXE(ToolBar1, "btnSair", QStringLiteral("&Sair"),
                          QStringLiteral("Fechar a janela"));

    MainTable = new Query(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    // These callbacks capture this. The query is a child of the form.
    MainTable->AfterOpen = [this](Dataset &) { MainTableAfterOpen(); };
    MainTable->AfterPost = [this](Dataset &) { MainTableAfterPost(); };
    MainTable->AfterDelete = [this](Dataset &) { MainTableAfterDelete(); };
    dsMainTable = new DataSource(this);
    dsMainTable->setObjectName(QStringLiteral("dsMainTable"));
    dsMainTable->SetDataSet(MainTable);

    qryEmpresa = new Query(this);
    qryEmpresa->setObjectName(QStringLiteral("qryEmpresa"));
    qryEmpresa->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    // RAZAO_SOCIAL is returned as a display text with the code in front, and TO_CHAR keeps a blank
    // for the sign: company 5 named ALFA reads "( 05) ALFA". The bare name stays available as
    // DESC_EMPRESA_FATURAMENTO. The sort uses E.RAZAO_SOCIAL, the table's column, so the list is
    // ordered by name and not by code.
    qryEmpresa->SQL.SetText(QStringLiteral(R"(
SELECT E.CODIGO_EMPRESA,
       E.UF,
       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       E.RAZAO_SOCIAL DESC_EMPRESA_FATURAMENTO,
       E.NOME_FANTASIA
  FROM ORBEQ_FIS.EMPRESA E
 WHERE ORBEQ.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
 ORDER BY E.RAZAO_SOCIAL
)"));
    dsEmpresa = new DataSource(this);
    dsEmpresa->setObjectName(QStringLiteral("dsEmpresa"));
    dsEmpresa->SetDataSet(qryEmpresa);

    Main_PopupMenu = CriaMenuFormulario(this, "Main_PopupMenu");
    Novo1 = CriaItemMenu(Main_PopupMenu, "Novo1", QStringLiteral("&Novo"), Qt::Key_Insert);
    Altera1 = CriaItemMenu(Main_PopupMenu, "Altera1", QStringLiteral("&Altera"),
                           QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = CriaItemMenu(Main_PopupMenu, "Exclui1", QStringLiteral("&Exclui"),
                           QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Main_PopupMenu->addSeparator();
    Localizar = CriaItemMenu(Main_PopupMenu, "Localizar", QStringLiteral("Localizar"), Qt::Key_F9);
    LimparFiltro =
        CriaItemMenu(Main_PopupMenu, "LimparFiltro", QStringLiteral("Limpar Filtro"), Qt::Key_F10);
    Main_PopupMenu->addSeparator();
    Imprime1 = CriaItemMenu(Main_PopupMenu, "Imprime1", QStringLiteral("&Imprime"),
                            QKeySequence(Qt::CTRL | Qt::Key_P));
    Main_PopupMenu->addSeparator();
    Sair1 = CriaItemMenu(Main_PopupMenu, "Sair1", QStringLiteral("&Sair"),
                         QKeySequence(Qt::CTRL | Qt::Key_F4));
    // The menu items are tied to the buttons, so a handler connected to a button serves its item
    // too.
    LigaItemAoBotao(Novo1, btnNovo);
    LigaItemAoBotao(Altera1, btnAltera);
    LigaItemAoBotao(Exclui1, btnExclui);
    LigaItemAoBotao(Imprime1, btnImprime);
    LigaItemAoBotao(Sair1, btnSair);
    Connect(btnSair, &QToolButton::clicked, this, &TCF_EntryGridXE::btnSairClick);
    Connect(btnImprime, &QToolButton::clicked, this, &TCF_EntryGridXE::PrintGrid);
}

void TCF_EntryGridXE::FormCreate()
{
    // No filter component serves these items.
    Localizar->setVisible(false);
    LimparFiltro->setVisible(false);
}

void TCF_EntryGridXE::FormShow()
{
    // The rights come first because Ativa_Desativa_Botoes reads NO_Insert and NO_Delete.
    GuardaDireitos(LeDireitosSessao(ConexaoXE()));
    Ativa_Desativa_Botoes();
}

void TCF_EntryGridXE::btnSairClick()
{
    Close();
}

void TCF_EntryGridXE::PrintGrid()
{
    // Without a grid or an open query there is nothing to list, and the command ends silently.
    if (!Grid || !MainTable->Active())
        return;
    // Declared before the report, which keeps a pointer to it, so it is destroyed after the
    // report. Both are locals and must outlive the preview's Execute.
    DatasetPipeline linhas(MainTable);
    Report relatorio;
    relatorio.pipeline = &linhas;
    relatorio.title = windowTitle();
    auto titulo = std::make_unique<ReportLabel>(QStringLiteral("Titulo"), windowTitle());
    titulo->width = 500;
    relatorio.AddBand(BandKind::Title, QStringLiteral("Title"), 24)->Add(std::move(titulo));
    ReportBand *cabecalho = relatorio.AddBand(BandKind::ColumnHeader, QStringLiteral("Header"), 20);
    ReportBand *detalhe = relatorio.AddBand(BandKind::Detail, QStringLiteral("Detail"), 17);
    // The columns as the grid shows them: its order, its titles, widths in proportion.
    qreal esquerda = 0;
    for (int i = 0; i < Grid->ColumnCount(); ++i) {
        const GridColumn &coluna = Grid->Column(i);
        // A hidden column is skipped before esquerda advances, so it leaves no gap on the page.
        if (!coluna.Visible())
            continue;
        // Three quarters of the grid width in whole numbers, but at least 30. A column of 100
        // gives 75 and the next one starts 79 further on, with the gap of 4; a column of 20 would
        // give 15 and is raised to 30.
        const qreal largura = qMax(30, coluna.Width() * 3 / 4);
        auto rotulo =
            std::make_unique<ReportLabel>("Titulo_" + coluna.FieldName(), coluna.Caption());
        auto dado =
            std::make_unique<ReportDataText>("Campo_" + coluna.FieldName(), coluna.FieldName());
        // Title and data share position and width, which keeps each heading over its values though
        // they sit in different bands.
        rotulo->left = dado->left = esquerda;
        rotulo->width = dado->width = largura;
        cabecalho->Add(std::move(rotulo));
        detalhe->Add(std::move(dado));
        esquerda += largura + 4;
    }
    // The report reads the same query the grid shows, so the current row is remembered before the
    // preview runs.
    const Bookmark posicao = MainTable->GetBookmark();
    TCF_PreviewXE *preview = CreateForm<TCF_PreviewXE>(this);
    try {
        preview->setWindowState(Qt::WindowMaximized);
        preview->Execute(relatorio);
    } catch (...) {
        // The preview is freed on this path too, before the error goes on to the caller.
        preview->Free();
        throw;
    }
    preview->Free();
    // The row may no longer be there after the preview, so the bookmark is tested before it is
    // used.
    if (MainTable->BookmarkValid(posicao))
        MainTable->GotoBookmark(posicao);
}

void TCF_EntryGridXE::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

// Posting the first row of an empty list is what turns Altera, Exclui and Imprime on.
void TCF_EntryGridXE::MainTableAfterPost()
{
    Ativa_Desativa_Botoes();
}

// Deleting the last row turns them off again.
void TCF_EntryGridXE::MainTableAfterDelete()
{
    Ativa_Desativa_Botoes();
}

void TCF_EntryGridXE::Ativa_Desativa_Botoes()
{
    // IsEmpty is asked only when the query is open; a closed one counts as having no rows.
    const bool temLinhas = MainTable->Active() && !MainTable->IsEmpty();
    btnNovo->setEnabled(!NO_Insert);
    // isHidden tells whether the button itself was hidden, while isVisible would also be false
    // before the form is shown, when MainTable may already open. The update right is not tested
    // for Altera, since the detail form shows the row read-only without it.
    for (QToolButton *botao : {btnAltera, btnImprime})
        if (!botao->isHidden())
            botao->setEnabled(temLinhas);
    if (!btnExclui->isHidden())
        btnExclui->setEnabled(temLinhas && !NO_Delete);
    // Copied last, once the buttons have their final state.
    Novo1->setEnabled(btnNovo->isEnabled());
    Altera1->setEnabled(btnAltera->isEnabled());
    Exclui1->setEnabled(btnExclui->isEnabled());
    Imprime1->setEnabled(btnImprime->isEnabled());
}
