/*
 * Runs a list form that creates its own query, update object and data source and wires them
 * together in the constructor. Hooks on the query recompute the buttons after an open, a post or a
 * delete, so they follow the rows without the derived form asking. The filter criteria live in
 * Q_Criterio_Filtro2, opened by FormShow and closed by FormClose; they are copied into the dialog
 * before it runs and back after a filter was applied.
 */
#include "core/bases/tf_entry_grid5.h"

#include "core/bases/criterios_filtro.h"
#include "core/bases/foco.h"
#include "core/bases/imprime_listagem.h"
#include "core/bases/ordena_coluna.h"
#include "core/bases/traducao_bases.h"
#include "core/dialogs/tf_filtro_global2.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QToolButton>

using namespace vex::platform;

namespace {

// Sets a button's enabled state unless a derived form hid it.
void Habilita(QToolButton *botao, bool habilita)
{
    // isHidden is true for a button hidden on purpose, while isVisible would also be false for
    // every button of a window not shown yet.
    if (!botao->isHidden())
        botao->setEnabled(habilita);
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget *owner)
    : TF_EntryGridBase(owner, QStringLiteral("Fechar a janela"))
{
    B_Localiza = CriaBotaoAntesDoFiltro("B_Localiza", QStringLiteral("&Localiza"),
                                        QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal =
        CriaBotaoAntesDoFiltro("B_Pesquisa_Principal", QStringLiteral("&Pesquisa"), QString());
    // It starts hidden and without a click handler, and Retranslate leaves its caption alone; a
    // derived form that uses it supplies all three.
    B_Pesquisa_Principal->hide();
    Connect(B_Localiza, &QAbstractButton::clicked, this, &TF_EntryGrid5::B_LocalizaClick);

    MainTable = new Query(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    MainTable->SetCachedUpdates(true);
    UPD_MainTable = new UpdateSQL(MainTable);
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
    MainTable->SetUpdateObject(UPD_MainTable);
    DS_MainTable = new DataSource(this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable->SetDataSet(MainTable);
    // The hooks call virtual methods. An override has to call the base version or
    // Ativa_Desativa_Botoes, or the buttons stop following the rows.
    MainTable->AfterOpen = [this](Dataset &dataset) { MainTableAfterOpen(dataset); };
    MainTable->AfterPost = [this](Dataset &dataset) { MainTableAfterPost(dataset); };
    MainTable->AfterDelete = [this](Dataset &dataset) { MainTableAfterDelete(dataset); };

    Q_Criterio_Filtro2 = CriaQueryCriterios(this, QStringLiteral("Q_Criterio_Filtro2"));

    // Enter moves on only when a derived form turns key preview on.
    SetEnterAsTab(false, EnterInMemo::NextControl, EnterInGrid::NextColumn);
    RegistraTraducaoBases(this);
    // Inside the constructor this runs the version of this class even when a derived form
    // overrides it, so such a form has to set its own captions.
    Retranslate();
}

void TF_EntryGrid5::Retranslate()
{
    const auto traduz = [this](const char *texto) {
        return TraduzBases(this, "TF_EntryGrid5", texto);
    };
    B_Novo->setText(traduz("&Novo"));
    Novo1->setText(traduz("&Novo"));
    B_Altera->setText(traduz("&Altera"));
    Altera1->setText(traduz("&Altera"));
    B_Exclui->setText(traduz("&Exclui"));
    Exclui1->setText(traduz("&Exclui"));
    B_Localiza->setText(traduz("&Localiza"));
    B_Filtro->setText(traduz("&Filtro"));
    Filtro1->setText(traduz("&Filtro"));
    B_Print->setText(traduz("&Imprime"));
    Imprime1->setText(traduz("&Imprime"));
    B_Sair->setText(traduz("&Sair"));
    Sair1->setText(traduz("&Sair"));
}

void TF_EntryGrid5::FormShow()
{
    // The constructor passed false; by now a derived form has had the chance to turn key preview
    // on, and its choice decides.
    SetEnterAsTab(KeyPreview(), EnterInMemo::NextControl, EnterInGrid::NextColumn);
    Q_Criterio_Filtro2->Open();
    // Read before MainTable is opened, because the opening hook already sets the buttons from
    // these rights.
    LeDireitos();
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(CloseAction &)
{
    // The saved criteria are forgotten with the window.
    Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    Habilita(B_Novo, !NO_Insert);
    // Active is tested first, so that IsEmpty is asked only of an open query. With one row and no
    // delete right, Altera and Imprime are enabled and Exclui is not.
    const bool temLinha = MainTable->Active() && !MainTable->IsEmpty();
    Habilita(B_Altera, temLinha);
    Habilita(B_Print, temLinha);
    Habilita(B_Exclui, temLinha && !NO_Delete);
    // Read back from the buttons, so the item of a hidden button, which Habilita skips, follows
    // the state that button was left in.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen(Dataset &)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(Dataset &)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(Dataset &)
{
    Ativa_Desativa_Botoes();
}

std::unique_ptr<DialogoFiltroGlobal2> TF_EntryGrid5::CriaFiltroGlobal2()
{
    return std::unique_ptr<DialogoFiltroGlobal2>(CreateForm<TF_FiltroGlobal2>(this));
}

void TF_EntryGrid5::B_FiltroClick()
{
    std::unique_ptr<DialogoFiltroGlobal2> dialogo = CriaFiltroGlobal2();
    if (!dialogo)
        return;
    // Relies on FormShow having opened Q_Criterio_Filtro2.
    CopiaCriterios(*Q_Criterio_Filtro2, dialogo->Criterios());
    // Only a filter that was applied becomes the starting point of the next one.
    if (dialogo->Filtro(MainTable))
        CopiaCriterios(dialogo->Criterios(), *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_LocalizaClick()
{
    TiraFoco(this);
}

void TF_EntryGrid5::CliqueTitulo(DBGrid &Grid, int Column)
{
    auto *query = qobject_cast<Query *>(Grid.DataSet());
    if (!query)
        return;
    BusyCursor ampulheta;
    // The order is written into the SQL text itself, so it shows only after the Open below. Each
    // click asks for the same order; a second one does not reverse it.
    OrdenaLinhasSql(query->SQL, ColunaSqlDoCampo(*query, Grid.Column(Column).FieldName()));
    query->Open();
}

void TF_EntryGrid5::B_PrintClick()
{
    ImprimeListagem(*this, TraduzBases(this, "TF_EntryGrid5", "Listagem ") + windowTitle(),
                    ListagemDaGrade::Listagem5);
}
