// The list forms: buttons by the session's rights and by the rows shown, the filter dialog's
// answer taken back by the list, and the listing of the print button.
#include "tests/core/bases/bases_fixture.h"
#include "tests/core/bases/formularios_teste.h"

#include "core/bases/criterios_filtro.h"
#include "core/dialogs/tf_filtro_global.h"
#include "core/dialogs/tf_filtro_global2.h"
#include "core/reports/tf_listagem.h"
#include "core/reports/tf_listagem5.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/application.h"

#include <QAction>
#include <QToolButton>

#include <functional>
#include <memory>

namespace vex::test {
namespace {

using namespace vex::platform;
using Linhas = std::vector<std::vector<std::string>>;

// ---- rights and buttons

struct CasoDireitos {
    const char *rotulo;
    // These are denials, passed in this order to PreparaLinhasEDireitos. The first-generation test
    // negates the insert and delete flags to get the state it expects of the buttons.
    bool negaInsert, negaUpdate, negaDelete;
    bool temLinhas;
    // Altera stays true with the update right denied, since the row can still be opened to be
    // seen. Without rows altera, exclui and imprime are false whatever the rights.
    bool novo, altera, exclui, imprime; // second generation: enabled?
    const char *legendaAltera2;         // first generation's Altera caption
};

// Each right is denied alone with rows shown, and the last case joins both causes: Novo is off
// through the denied insert, the other three through the lack of rows.
const CasoDireitos CasosDireitos[] = {
    {"every right, rows shown", false, false, false, true, true, true, true, true, "&Altera"},
    {"insert denied", true, false, false, true, false, true, true, true, "&Altera"},
    {"delete denied", false, false, true, true, true, true, false, true, "&Altera"},
    {"update denied", false, true, false, true, true, true, true, true, "&Visualiza"},
    {"no rows", false, false, false, false, true, false, false, false, "&Altera"},
    {"no rows, insert denied", true, false, false, false, false, false, false, false, "&Altera"},
};

class ListaTesteDireitos : public BasesTeste {};

// In this generation the rows shown play no part: in the "no rows" case B_Exclui is still expected
// enabled, because negaDelete is false.
TEST_F(ListaTesteDireitos, FirstGenerationButtonsFollowTheRights)
{
    for (const CasoDireitos &caso : CasosDireitos) {
        SCOPED_TRACE(caso.rotulo);
        // Rows and rights have to be in place before the form is created, since the buttons are
        // checked straight after Show with nothing to refresh them in between.
        PreparaLinhasEDireitos(caso.temLinhas, caso.negaInsert, caso.negaUpdate, caso.negaDelete);
        auto lista = CriaFormulario<ListaTeste2>();
        lista->Show();
        EXPECT_EQ(lista->B_Novo->isEnabled(), !caso.negaInsert);
        EXPECT_EQ(lista->Novo1->isEnabled(), !caso.negaInsert);
        EXPECT_EQ(lista->B_Exclui->isEnabled(), !caso.negaDelete);
        EXPECT_EQ(lista->Exclui1->isEnabled(), !caso.negaDelete);
        // Altera stays enabled: without the update right it shows the row.
        EXPECT_TRUE(lista->B_Altera->isEnabled());
        EXPECT_TRUE(lista->Altera1->isEnabled());
        EXPECT_EQ(lista->B_Altera->text(), caso.legendaAltera2);
        // Print is expected disabled in every case, even with rows and every right. A disabled
        // button ignores click(), which is why the listing test of this generation calls
        // B_PrintClick directly.
        EXPECT_FALSE(lista->B_Print->isEnabled());
        // The query is open even when it returns no rows, so an empty list still counts as Active.
        EXPECT_TRUE(lista->MainTable->Active());
    }
}

// A row button needs both its right and a row. With delete denied and rows shown only Exclui goes
// off; with every right and no rows only Novo stays on.
TEST_F(ListaTesteDireitos, SecondGenerationButtonsFollowRightsAndRows)
{
    for (const CasoDireitos &caso : CasosDireitos) {
        SCOPED_TRACE(caso.rotulo);
        PreparaLinhasEDireitos(caso.temLinhas, caso.negaInsert, caso.negaUpdate, caso.negaDelete);
        auto lista = CriaFormulario<ListaTeste5>();
        lista->Show();
        // Each button is paired with its menu action, and both must have the same state. The order
        // has to match that of esperados, as the two arrays are read by the same index.
        const std::pair<QToolButton *, QAction *> pares[] = {{lista->B_Novo, lista->Novo1},
                                                             {lista->B_Altera, lista->Altera1},
                                                             {lista->B_Exclui, lista->Exclui1},
                                                             {lista->B_Print, lista->Imprime1}};
        const bool esperados[] = {caso.novo, caso.altera, caso.exclui, caso.imprime};
        // The bound is the length of both arrays; a new pair needs its expected value in esperados
        // and a higher bound here.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pares[i].first->isEnabled(), esperados[i])
                << pares[i].first->objectName().toStdString();
            EXPECT_EQ(pares[i].second->isEnabled(), esperados[i])
                << pares[i].second->objectName().toStdString();
        }
        // This generation keeps its caption whatever the update right.
        EXPECT_EQ(lista->B_Altera->text(), "&Altera");
    }
}

// After the last row is deleted there is nothing to alter, delete or print.
TEST_F(ListaTesteDireitos, DeletingTheLastRowDisablesTheRowButtons)
{
    // A single row, so that one delete empties the list.
    InsereItem(1, "Anel", "1.00");
    auto lista = CriaFormulario<ListaTeste5>();
    lista->Show();
    // click() on a disabled button does nothing, so without this check a wrong starting state
    // would only show up later as a question that was not asked.
    ASSERT_TRUE(lista->B_Exclui->isEnabled());
    // The answer is registered before the click because the question is asked and answered while
    // click() is still running.
    dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    lista->B_Exclui->click();
    EXPECT_TRUE(Itens().empty());
    // The form is not shown again after the delete, so the new states must come from the delete
    // itself.
    for (QToolButton *b : {lista->B_Altera, lista->B_Exclui, lista->B_Print})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(lista->B_Novo->isEnabled());
}

// A button the derived form hid is left as it is.
TEST_F(ListaTesteDireitos, HiddenButtonIsLeftAlone)
{
    // No row is inserted here, so by the usual rule both Altera and Print would be disabled.
    auto lista = CriaFormulario<ListaTeste5>();
    // The button is hidden before Show, so that the form finds it hidden when it sets the button
    // states.
    lista->B_Print->hide();
    lista->Show();
    EXPECT_TRUE(lista->B_Print->isEnabled());
    // Altera was not hidden and is disabled for lack of rows. This proves that the states were
    // set, and that Print kept its own only because it was hidden.
    EXPECT_FALSE(lista->B_Altera->isEnabled());
    EXPECT_TRUE(lista->B_Pesquisa_Principal->isHidden());
}

// ---- the first generation's filter dialog

class FiltroGlobalFalso : public DialogoFiltroGlobal {
public:
    // It must be set before the filter button is clicked: calling an empty std::function throws
    // std::bad_function_call.
    std::function<QString(Query &)> responde; // the answer to give for the query
    // These are what the dialog answers through its getters. A test that leaves them unset answers
    // an empty criterion and ordering.
    QString criterio, ordem;
    Params parametros;
    // What the list handed over.
    QString recebidoSql, recebidoCriterio, recebidoCondicao, recebidoOrdem;

    // Only records its arguments, so that a test can compare them later. The list of filter values
    // is ignored.
    void Prepara(const QString &SqlMainTable, const QString &Criterio, const QString &CondicaoExtra,
                 const QString &OrderBy, const QList<ValorFiltro> &) override
    {
        recebidoSql = SqlMainTable;
        recebidoCriterio = Criterio;
        recebidoCondicao = CondicaoExtra;
        recebidoOrdem = OrderBy;
    }
    // Oculto must arrive false for each filter opened through this fake. The query pointer comes
    // by reference but is left as it is; the query it points to goes to responde, whose text
    // becomes the dialog's answer.
    QString Filtro(Query *&MainTable, bool Oculto) override
    {
        EXPECT_FALSE(Oculto);
        return responde(*MainTable);
    }
    // The reference points into the dialog, so it is valid only while the dialog lives.
    const Params &Parametros() const override { return parametros; }
    QString Criterio() const override { return criterio; }
    QString OrderBy() const override { return ordem; }
    QList<ValorFiltro> Valores() const override { return {}; }
};

// Replaces only the creation of the filter dialog. The button and the handling of the answer are
// those of the inherited list, which is what the tests exercise.
class ListaFiltravel2 : public ListaTeste2 {
public:
    using ListaTeste2::ListaTeste2;
    // Runs on every new dialog, before the list receives it, and so must be set before each test's
    // first click on the filter button.
    std::function<void(FiltroGlobalFalso &)> configura;
    // Each freed dialog overwrites it. The copied responde may still refer to the dialog that is
    // gone, so only the recorded values should be read from here, and responde must not be called.
    FiltroGlobalFalso ultimo; // a copy of the last dialog, as it was when freed

protected:
    std::unique_ptr<DialogoFiltroGlobal> CriaFiltroGlobal() override
    {
        // The list owns the dialog through the unique_ptr and frees it before click() returns, so
        // the destructor is the last chance to save what was recorded.
        struct Registra : FiltroGlobalFalso {
            FiltroGlobalFalso *copia = nullptr;
            // The assignment copies only the FiltroGlobalFalso part; the copia pointer itself
            // stays out of the saved copy.
            ~Registra() override { *copia = *this; }
        };
        auto dialogo = std::make_unique<Registra>();
        // Set before configura runs, so that the destructor has a valid target even if configura
        // throws.
        dialogo->copia = &ultimo;
        configura(*dialogo);
        return dialogo;
    }
};

class FiltroTeste : public BasesTeste {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the inserts need the database it prepares.
        BasesTeste::SetUp();
        // The first two descriptions differ only in letter case, so a filter that confuses them
        // returns the wrong code. The values equal the codes, which makes the numeric filter easy
        // to follow.
        InsereItem(1, "abc", "1.00");
        InsereItem(2, "ABC", "2.00");
        InsereItem(3, "Pino", "3.00");
    }

    // Wraps the SQL as a sub-select called X, so conditions must name their columns through X.
    // With "X.descricao = 'abc'" the result ends in ") X where (X.descricao = 'abc')".
    static QString Filtrado(const QString &sql, const QString &condicao)
    {
        return "SELECT * FROM ( " + sql + ") X where (" + condicao + ")\n";
    }
};

// The dialog gets the list's initial SQL, criterion, extra condition and ordering; its new SQL is
// opened, and the criterion and ordering it answers are kept for the next time.
TEST_F(FiltroTeste, AppliedFilterIsOpenedAndItsCriterionKept)
{
    auto lista = CriaFormulario<ListaFiltravel2>();
    lista->ULTIMA_CONDICAO_EXTRA = "1 = 1";
    lista->Show();
    lista->configura = [](FiltroGlobalFalso &d) {
        // recebidoSql is read when responde runs, after Prepara has filled it; at the time
        // configura runs it is still empty. Capturing d by reference is enough because the dialog
        // is alive during Filtro.
        d.responde = [&d](Query &) { return Filtrado(d.recebidoSql, "X.descricao = 'abc'"); };
        d.criterio = "X.descricao = 'abc'";
        d.ordem = "\"valor\" desc";
    };
    lista->B_Filtro->click();

    EXPECT_EQ(lista->ultimo.recebidoSql, lista->SQL_INICIAL_Filtro);
    EXPECT_EQ(lista->ultimo.recebidoCondicao, "1 = 1");
    // Nothing was filtered before, so the first dialog starts without a criterion.
    EXPECT_TRUE(lista->ultimo.recebidoCriterio.isEmpty());
    // PostgreSQL compares text with regard to letter case, so 'ABC' in row 2 does not match.
    EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{1});
    EXPECT_EQ(lista->GetCriterioFiltro(), "X.descricao = 'abc'");
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, "\"valor\" desc");
    // The main SQL stays the initial one after a filter, so the next filter is built on the full
    // list and not on the rows already filtered.
    EXPECT_EQ(lista->GetSQLPrincipal(), lista->SQL_INICIAL_Filtro);

    // The next filter starts from what was kept.
    lista->configura = [](FiltroGlobalFalso &d) {
        // Answering the current SQL counts as a cancel. This second dialog is opened only to see
        // what it receives.
        d.responde = [](Query &q) { return q.SQL.Text(); };
    };
    lista->B_Filtro->click();
    EXPECT_EQ(lista->ultimo.recebidoCriterio, "X.descricao = 'abc'");
    EXPECT_EQ(lista->ultimo.recebidoOrdem, "\"valor\" desc");
}

// A cancelled dialog answers the current SQL: the list, its rows and its criterion stay.
TEST_F(FiltroTeste, CancelledDialogChangesNothing)
{
    auto lista = CriaFormulario<ListaFiltravel2>();
    // This text is not valid SQL and need not be: it is only kept and compared, not run.
    lista->ULTIMO_CRITERIO_Filtro = "anterior";
    lista->Show();
    const QString sql = lista->MainTable->SQL.Text();
    lista->configura = [](FiltroGlobalFalso &d) {
        d.responde = [](Query &q) { return q.SQL.Text(); };
        // The dialog answers a criterion of its own although its SQL is unchanged. The list must
        // go by the SQL and ignore this text, or "anterior" would be lost.
        d.criterio = "digitado e cancelado";
    };
    lista->B_Filtro->click();
    EXPECT_EQ(lista->MainTable->SQL.Text(), sql);
    EXPECT_EQ(lista->GetCriterioFiltro(), "anterior");
    EXPECT_EQ(Codigos(*lista->MainTable), (std::vector<int>{1, 2, 3}));
}

// A criterion that differs only in the case of a literal is another filter and is applied.
TEST_F(FiltroTeste, CriterionDifferingOnlyInLetterCaseIsApplied)
{
    auto lista = CriaFormulario<ListaFiltravel2>();
    lista->Show();
    // Both filters run on the same list, one after the other. If the second were taken as equal to
    // the first, or were applied on top of it, row 2 would not be found.
    for (const char *literal : {"abc", "ABC"}) {
        SCOPED_TRACE(literal);
        const QString condicao = QString("X.descricao = '%1'").arg(literal);
        // condicao is captured by value because configura stays in the list after this pass of the
        // loop has ended.
        lista->configura = [condicao](FiltroGlobalFalso &d) {
            d.responde = [&d, condicao](Query &) { return Filtrado(d.recebidoSql, condicao); };
            d.criterio = condicao;
        };
        lista->B_Filtro->click();
        EXPECT_EQ(lista->GetCriterioFiltro(), condicao);
        EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{QString(literal) == "abc" ? 1 : 2});
    }
}

// The parameters the dialog answers are given back to the new SQL by name, with their types.
TEST_F(FiltroTeste, ParametersAreGivenBackByName)
{
    auto lista = CriaFormulario<ListaFiltravel2>();
    // The SQL is replaced before Show, which opens the query with it.
    lista->MainTable->SQL.SetText("SELECT I.CODIGO, I.DESCRICAO, I.VALOR FROM teste_bases.item I"
                                  " WHERE I.VALOR >= :minimo\n/* Clausula ORDER BY */\n"
                                  " ORDER BY I.CODIGO");
    // The parameter needs a value before Show opens the query; 0 lets every row through.
    lista->MainTable->ParamByName("minimo").SetAsInteger(0);
    lista->Show();
    lista->configura = [](FiltroGlobalFalso &d) {
        d.responde = [&d](Query &q) {
            // The dialog works on its own copy of the parameters, so the 2 set on the next line
            // can reach the list only through Parametros().
            d.parametros = q.GetParams();
            d.parametros.ParamByName("minimo").SetAsInteger(2);
            // The wrapped SQL still contains :minimo inside the sub-select, so the new text needs
            // the value again.
            return Filtrado(d.recebidoSql, "X.descricao <> 'Pino'");
        };
    };
    lista->B_Filtro->click();
    EXPECT_EQ(lista->MainTable->ParamByName("minimo").AsInteger(), 2);
    // SetAsInteger gives the parameter the type Largeint, and the type must survive the transfer
    // along with the value.
    EXPECT_EQ(lista->MainTable->ParamByName("minimo").DataType(), FieldType::Largeint);
    // VALOR >= 2 leaves rows 2 and 3, and the dialog's condition drops row 3, 'Pino'. With the old
    // value 0, row 1 would be here too.
    EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{2});
}

// The filter buttons open the filter dialogs; cancelling them leaves the list as it was.
TEST_F(FiltroTeste, FilterButtonsOpenTheFilterDialogs)
{
    // The plain test lists are used here, without the replaced dialogs, so that the buttons open
    // the real ones.
    auto lista2 = CriaFormulario<ListaTeste2>();
    lista2->Show();
    const QString sql = lista2->MainTable->SQL.Text();
    // The handler is registered first because click() opens the dialog modally and returns only
    // after it has closed.
    dialogs.ExpectModal<TF_FiltroGlobal>([](TF_FiltroGlobal &f) { f.B_Cancela->click(); });
    lista2->B_Filtro->click();
    EXPECT_EQ(lista2->MainTable->SQL.Text(), sql);
    EXPECT_EQ(Codigos(*lista2->MainTable), (std::vector<int>{1, 2, 3}));

    auto lista5 = CriaFormulario<ListaTeste5>();
    lista5->Show();
    dialogs.ExpectModal<TF_FiltroGlobal2>([](TF_FiltroGlobal2 &f) { f.B_Cancela->click(); });
    lista5->B_Filtro->click();
    // The cancelled dialog must not leave a criterion behind for the next filter.
    EXPECT_EQ(lista5->Q_Criterio_Filtro2->RecordCount(), 0);
    EXPECT_EQ(Codigos(*lista5->MainTable), (std::vector<int>{1, 2, 3}));
}

// ---- the second generation's criteria dialog

class FiltroGlobal2Falso : public DialogoFiltroGlobal2 {
public:
    // The criteria query gets the list as its owner, but the dialog deletes it itself, so that it
    // does not stay until the list is freed.
    explicit FiltroGlobal2Falso(QObject *dono) : Q_Criterio(CriaQueryCriterios(dono, "Q_Criterio"))
    {
    }
    ~FiltroGlobal2Falso() override { delete Q_Criterio; }

    // Each dialog has a query of its own. The list can keep criteria only by copying them to
    // Q_Criterio_Filtro2, and start the next dialog only by copying them back.
    Query *Q_Criterio;
    std::function<bool(Query &criterios, Query &lista)> executa;

    Dataset &Criterios() override { return *Q_Criterio; }
    // True means that the filter was applied, and only then are the criteria kept.
    bool Filtro(Query *&MTable) override { return executa(*Q_Criterio, *MTable); }
};

class ListaFiltravel5 : public ListaTeste5 {
public:
    using ListaTeste5::ListaTeste5;
    // Copied into the dialog when it is created, so a change takes effect at the next click on the
    // filter button.
    std::function<bool(Query &criterios, Query &lista)> executa;

protected:
    std::unique_ptr<DialogoFiltroGlobal2> CriaFiltroGlobal2() override
    {
        auto dialogo = std::make_unique<FiltroGlobal2Falso>(this);
        dialogo->executa = executa;
        return dialogo;
    }
};

// Reads every row as trimmed texts, so padding does not matter in a comparison. It moves the
// cursor and leaves it past the last row, so a caller that wants to edit must first position it
// again.
std::vector<QStringList> LinhasCriterio(Query &criterios)
{
    std::vector<QStringList> linhas;
    for (criterios.First(); !criterios.Eof(); criterios.Next()) {
        QStringList linha;
        for (Field *campo : criterios.Fields())
            linha << campo->AsString().trimmed();
        linhas.push_back(linha);
    }
    return linhas;
}

// The criteria of an applied filter are the starting point of the next one; a filter that is not
// applied leaves them as they were; closing the list forgets them.
TEST_F(FiltroTeste, SecondGenerationKeepsTheCriteriaOfTheLastAppliedFilter)
{
    auto lista = CriaFormulario<ListaFiltravel5>();
    lista->Show();
    // One criterion, with its values in the order of the query's fields: value i goes to
    // FieldByNumber(i), counted from 0.
    const QStringList primeiro{"E", "DESCRICAO", "IGUAL", "Pino", ""};

    lista->executa = [&](Query &criterios, Query &alvo) {
        EXPECT_TRUE(LinhasCriterio(criterios).empty());
        criterios.Append();
        for (int i = 0; i < primeiro.size(); ++i)
            criterios.FieldByNumber(i)->SetAsString(primeiro[i]);
        criterios.Post();
        // The fake has to do the filtering itself: it puts the condition in place of the WHERE
        // marker and opens the list's query. Only row 3 is 'Pino'.
        alvo.SQL.SetText(
            QString(SqlListaTeste).replace("/* Clausula WHERE */", "WHERE I.DESCRICAO = 'Pino'"));
        alvo.Open();
        return true;
    };
    lista->B_Filtro->click();
    EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{3});
    EXPECT_EQ(LinhasCriterio(*lista->Q_Criterio_Filtro2), std::vector<QStringList>{primeiro});

    // Starts from the first filter's criterion, then changes and posts it but answers false. The
    // change must stay in the dialog's own query and be lost with it.
    lista->executa = [&](Query &criterios, Query &) {
        EXPECT_EQ(LinhasCriterio(criterios), std::vector<QStringList>{primeiro});
        // LinhasCriterio left the cursor at the end, so it goes back to the row before Edit.
        criterios.First();
        criterios.Edit();
        criterios.FieldByName("VALOR1")->SetAsString("outro");
        criterios.Post();
        return false;
    };
    lista->B_Filtro->click();
    EXPECT_EQ(LinhasCriterio(*lista->Q_Criterio_Filtro2), std::vector<QStringList>{primeiro});

    // A third dialog shows that what is handed over is still the applied criterion, and not the
    // "outro" of the second.
    lista->executa = [&](Query &criterios, Query &) {
        EXPECT_EQ(LinhasCriterio(criterios), std::vector<QStringList>{primeiro});
        return false;
    };
    lista->B_Filtro->click();

    lista->B_Sair->click();
    // Leaving closes the form without freeing it, so its criteria query can still be looked at
    // here.
    EXPECT_FALSE(lista->Q_Criterio_Filtro2->Active());
}

// ---- listing and translated texts

class ListagemTeste : public BasesTeste {
protected:
    void TearDown() override
    {
        // The language belongs to the single Application instance, which the other tests in the
        // process share. Without this reset a test that ends in Spanish or English would change
        // the texts that later tests expect.
        Application::Instance().Language().SetActiveLanguage(LangDispatcher::Portuguese);
        BasesTeste::TearDown();
    }

    // The title of the listing the print button previews, checked on the preview's report.
    template <class Relatorio> void EsperaListagem(const QString &titulo)
    {
        // The title is captured by value because the handler runs later, when the print button
        // opens the preview.
        dialogs.ExpectModal<ReportPreview>([titulo](ReportPreview &preview) {
            // The cast is also the check of the report class: it gives null when the preview shows
            // a listing of another type.
            auto *relatorio = dynamic_cast<Relatorio *>(preview.Viewer->report());
            ASSERT_NE(relatorio, nullptr);
            EXPECT_EQ(relatorio->QRLabel1->caption, titulo);
            // Closing the preview ends its modal run, and only then does the print call return.
            preview.Close();
        });
    }
};

TEST_F(ListagemTeste, FirstGenerationPrintsTheGridOnTheOlderListing)
{
    InsereItem(1, "Anel", "1.00");
    auto lista = CriaFormulario<ListaTeste2>();
    lista->Show();
    EsperaListagem<TF_Listagem>("Listagem Itens");
    // The handler is called directly because the print button of this generation is disabled.
    lista->B_PrintClick();

    // Without a grid there is nothing to print.
    lista->Grid = nullptr;
    // No preview is registered for this call, as it must return without opening one.
    lista->B_PrintClick();
}

TEST_F(ListagemTeste, SecondGenerationListingTitleFollowsTheLanguage)
{
    InsereItem(1, "Anel", "1.00");
    auto lista = CriaFormulario<ListaTeste5>();
    lista->Show();
    EsperaListagem<TF_Listagem5>("Listagem Itens");
    lista->B_Print->click();

    Application::Instance().Language().SetActiveLanguage(LangDispatcher::Spanish);
    // The same open list is used, so the title must be made at the time of printing. The
    // comparison is exact: this Spanish title has no space between its words.
    EsperaListagem<TF_Listagem5>("ListadoItens");
    lista->B_Print->click();
}

struct CasoLegendas {
    // A plain int, so that the table can also hold a number that is none of the named languages.
    int idioma;
    QStringList lista5;   // Novo, Altera, Exclui, Localiza, Filtro, Imprime, Sair
    QStringList detalhe5; // B_Novo, Novo1, B_Sair, Sair1, Exclui1, Adiciona1
    // B_Novo comes first and is "&Novo" in every case, while the menu item Novo1 beside it is
    // translated.
    QStringList detalhe2; // B_Novo, Novo1, Exclui1, Adiciona1, Sair1
};

// The order matters: the unknown number 7 comes right after English, so its Portuguese texts prove
// a real return to Portuguese. After a Portuguese case they might just be captions left unchanged.
const CasoLegendas CasosLegendas[] = {
    {LangDispatcher::Portuguese,
     {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair"},
     {"&Novo", "&Novo", "&Sair", "&Sair", "&Exclui", "&Adiciona"},
     {"&Novo", "&Novo", "&Exclui", "&Adiciona", "&Sair"}},
    {LangDispatcher::Spanish,
     {"&Nuevo", "&Edita", "&Borra", "En&contra", "&Filtro", "&Imprime", "&Salir"},
     {"&Nuevo", "&Nuevo", "&Salir", "&Salir", "&Borra", "&Añade"},
     {"&Novo", "&Nuevo", "&Borra", "&Añade", "&Salir"}},
    {LangDispatcher::English,
     {"&New", "&Edit", "&Delete", "&Find", "&Filter", "&Print", "E&xit"},
     {"&New", "&New", "E&xit", "E&xit", "&Delete", "&Adds"},
     {"&Novo", "&New", "&Delete", "&Adds", "E&xit"}},
    // Any other number shows the Portuguese texts.
    {7,
     {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair"},
     {"&Novo", "&Novo", "&Sair", "&Sair", "&Exclui", "&Adiciona"},
     {"&Novo", "&Novo", "&Exclui", "&Adiciona", "&Sair"}},
};

// Open forms follow a change of language.
TEST_F(ListagemTeste, TranslatedCaptionsFollowTheActiveLanguage)
{
    // Both lists are created once, before the loop, so each new caption must reach a form that
    // already exists.
    auto lista5 = CriaFormulario<ListaTeste5>();
    auto lista2 = CriaFormulario<ListaTeste2>();
    for (const CasoLegendas &caso : CasosLegendas) {
        SCOPED_TRACE(caso.idioma);
        Application::Instance().Language().SetActiveLanguage(caso.idioma);
        const QStringList lista{lista5->B_Novo->text(),   lista5->B_Altera->text(),
                                lista5->B_Exclui->text(), lista5->B_Localiza->text(),
                                lista5->B_Filtro->text(), lista5->B_Print->text(),
                                lista5->B_Sair->text()};
        EXPECT_EQ(lista, caso.lista5);
        // The menu items share the expected texts of their buttons: positions 0, 5 and 6 are Novo,
        // Imprime and Sair.
        EXPECT_EQ(lista5->Novo1->text(), caso.lista5[0]);
        EXPECT_EQ(lista5->Imprime1->text(), caso.lista5[5]);
        EXPECT_EQ(lista5->Sair1->text(), caso.lista5[6]);
        // The detail form exists along with its list, so its captions can be read without opening
        // it.
        auto &d5 = *lista5->F_Detalhe;
        EXPECT_EQ((QStringList{d5.B_Novo->text(), d5.Novo1->text(), d5.B_Sair->text(),
                               d5.Sair1->text(), d5.Exclui1->text(), d5.Adiciona1->text()}),
                  caso.detalhe5);
        auto &d2 = *lista2->F_Detalhe;
        EXPECT_EQ((QStringList{d2.B_Novo->text(), d2.Novo1->text(), d2.Exclui1->text(),
                               d2.Adiciona1->text(), d2.Sair1->text()}),
                  caso.detalhe2);
        // The first generation's list is Portuguese only.
        EXPECT_EQ(lista2->B_Novo->text(), "&Novo");
    }
}

// The second generation asks its questions in the active language; the first keeps Portuguese.
TEST_F(ListagemTeste, QuestionsInTheActiveLanguage)
{
    InsereItem(1, "Anel", "1.00");
    Application::Instance().Language().SetActiveLanguage(LangDispatcher::Spanish);
    auto lista5 = CriaFormulario<ListaTeste5>();
    lista5->Show();
    // Each question in this test is answered No, so the one row is still there for the next step.
    dialogs.Expect(Message::Confirmation, "Desea borrar el registro?").Answer(mrNo);
    lista5->B_Exclui->click();
    // The change to the description is what makes B_Sair ask about saving. That question comes up
    // while the detail form is still open, so both expectations are registered before the click on
    // Altera.
    dialogs.ExpectModal<DetalheTeste5>([](DetalheTeste5 &f) {
        f.MainTable->FieldByName("DESCRICAO")->SetAsString("Outro");
        f.B_Sair->click();
    });
    dialogs.Expect(Message::Confirmation, "Desea gravar el registro?").Answer(mrNo);
    lista5->B_Altera->click();

    Application::Instance().Language().SetActiveLanguage(LangDispatcher::English);
    dialogs.Expect(Message::Confirmation, "Do you delete record?").Answer(mrNo);
    lista5->B_Exclui->click();

    // Created while English is active, yet its question is expected in Portuguese.
    auto lista2 = CriaFormulario<ListaTeste2>();
    lista2->Show();
    dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrNo);
    lista2->B_Exclui->click();
    // "Outro" here would mean that the refused change was saved, and an empty list that a refused
    // delete was carried out.
    EXPECT_EQ(Itens(), (Linhas{{"1", "Anel", "1.00"}}));
}

} // namespace
} // namespace vex::test
