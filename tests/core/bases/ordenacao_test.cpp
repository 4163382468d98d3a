// Sorting by a clicked column title: the SQL each click leaves in the query, run against the test
// cluster to check that it executes and sorts the rows as it says.
#include "tests/core/bases/bases_fixture.h"
#include "tests/core/bases/formularios_teste.h"

#include <memory>
#include <vector>

namespace vex::test {
namespace {

using namespace vex::platform;

// The list's SQL, with and without the ordering marker.
const QString ComMarcador = QStringLiteral(R"(SELECT I.CODIGO, I.DESCRICAO, I.VALOR
  FROM teste_bases.item I
/* Clausula WHERE */
/* Clausula ORDER BY */
 ORDER BY I.CODIGO
)");
// It has neither a marker nor an ordering, so the first generation cannot replace a section and
// has to wrap the whole text.
const QString SemMarcador =
    QStringLiteral("SELECT I.CODIGO, I.DESCRICAO, I.VALOR FROM teste_bases.item I\n");
// ComMarcador up to its ordering marker. What followed the marker, ORDER BY I.CODIGO, must be gone
// from the expected SQL, replaced by the new ordering.
const QString Prefixo = QStringLiteral(R"(SELECT I.CODIGO, I.DESCRICAO, I.VALOR
  FROM teste_bases.item I
/* Clausula WHERE */
)");
// The line break that ends SemMarcador stays inside the parentheses, so the expected text has ")
// X" on a line of its own.
const QString Envolvido = QStringLiteral("SELECT * FROM (") + SemMarcador + QStringLiteral(") X\n");

// Titulo goes through the list's OnCliqueTitulo, OrdenaColuna through the free function of that
// name. The second-generation test uses only the column and ignores this value.
enum class Clique { Titulo, OrdenaColuna };

struct CasoOrdenacao {
    const char *rotulo;
    QString sql;
    std::vector<std::pair<Clique, int>> cliques; // column 0 CODIGO, 1 DESCRICAO, 2 VALOR
    // Compared character by character, line breaks and comments included.
    QString sqlEsperado;
    std::vector<int> codigosEsperados;
};

// The first generation writes the direction twice, as a keyword and as a comment. OrdenaColuna
// writes neither, and a title click after it starts ascending. These constants must stand above
// the tables that use them, since objects in one source file are initialised in order of
// definition.
const QString Asc = QStringLiteral(" ASC /* ORDER ASC */\n");
const QString Desc = QStringLiteral(" DESC /* ORDER DESC */\n");
const QString Marcador = QStringLiteral("/* Clausula ORDER BY */\n");

// Rows: 1 'Cunha' 3.00, 2 'Anel' 1.00, 3 'Bucha' 2.00.
const CasoOrdenacao CasosPrimeiraGeracao[] = {
    {"first click sorts ascending",
     ComMarcador,
     {{Clique::Titulo, 1}},
     Prefixo + Marcador + "ORDER BY \"descricao\"" + Asc,
     {2, 3, 1}},
    {"second click on the same title sorts descending",
     ComMarcador,
     {{Clique::Titulo, 1}, {Clique::Titulo, 1}},
     Prefixo + Marcador + "ORDER BY \"descricao\"" + Desc,
     {1, 3, 2}},
    {"third click sorts ascending again, one ordering section",
     ComMarcador,
     {{Clique::Titulo, 1}, {Clique::Titulo, 1}, {Clique::Titulo, 1}},
     Prefixo + Marcador + "ORDER BY \"descricao\"" + Asc,
     {2, 3, 1}},
    {"a click on another title starts ascending",
     ComMarcador,
     {{Clique::Titulo, 1}, {Clique::Titulo, 2}},
     Prefixo + Marcador + "ORDER BY \"valor\"" + Asc,
     {2, 3, 1}},
    {"SQL without the marker is wrapped in a sub-select",
     SemMarcador,
     {{Clique::Titulo, 2}},
     Envolvido + Marcador + "ORDER BY \"valor\"" + Asc,
     {2, 3, 1}},
    {"the wrapped SQL is not wrapped again",
     SemMarcador,
     {{Clique::Titulo, 2}, {Clique::Titulo, 2}},
     Envolvido + Marcador + "ORDER BY \"valor\"" + Desc,
     {1, 3, 2}},
    {"OrdenaColuna is always ascending, without a direction",
     ComMarcador,
     {{Clique::OrdenaColuna, 1}, {Clique::OrdenaColuna, 1}},
     Prefixo + Marcador + "ORDER BY \"descricao\"\n",
     {2, 3, 1}},
    {"OrdenaColuna wraps SQL without the marker",
     SemMarcador,
     {{Clique::OrdenaColuna, 2}},
     Envolvido + Marcador + "ORDER BY \"valor\"\n",
     {2, 3, 1}},
    {"a title click after OrdenaColuna sorts ascending",
     ComMarcador,
     {{Clique::OrdenaColuna, 1}, {Clique::Titulo, 1}},
     Prefixo + Marcador + "ORDER BY \"descricao\"" + Asc,
     {2, 3, 1}},
};

// SemWhere followed by MarcadorWhere gives the same text as Prefixo, so a query without markers
// ends up in the same form as one that had them.
const QString SemWhere = QStringLiteral(R"(SELECT I.CODIGO, I.DESCRICAO, I.VALOR
  FROM teste_bases.item I
)");
const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */\n");

// This generation writes no direction, so a repeated click gives the same SQL, and it adds missing
// markers at the end instead of wrapping the query.
const CasoOrdenacao CasosSegundaGeracao[] = {
    {"the ordering section is replaced",
     ComMarcador,
     {{Clique::Titulo, 1}},
     Prefixo + Marcador + "ORDER BY \"descricao\"\n",
     {2, 3, 1}},
    {"repeated clicks stay ascending with one ordering section",
     ComMarcador,
     {{Clique::Titulo, 2}, {Clique::Titulo, 2}},
     Prefixo + Marcador + "ORDER BY \"valor\"\n",
     {2, 3, 1}},
    {"SQL without the WHERE marker gets it before the ordering",
     SemWhere,
     {{Clique::Titulo, 1}},
     SemWhere + MarcadorWhere + Marcador + "ORDER BY \"descricao\"\n",
     {2, 3, 1}},
    {"the WHERE marker is added once",
     SemWhere,
     {{Clique::Titulo, 1}, {Clique::Titulo, 2}},
     SemWhere + MarcadorWhere + Marcador + "ORDER BY \"valor\"\n",
     {2, 3, 1}},
};

class OrdenacaoTeste : public BasesTeste {
protected:
    void SetUp() override
    {
        BasesTeste::SetUp();
        // Code order 1, 2, 3 differs from the sorted orders 2, 3, 1 and 1, 3, 2, so an unsorted
        // result cannot pass. Description and value sort the rows alike, so only the SQL text
        // tells which column was used.
        InsereItem(1, "Cunha", "3.00");
        InsereItem(2, "Anel", "1.00");
        InsereItem(3, "Bucha", "2.00");
    }

    template <class Lista> Formulario<Lista> AbreLista(const QString &sql)
    {
        auto lista = CriaFormulario<Lista>();
        // The SQL is set between creating and showing the form, because Show opens the query with
        // the text it finds.
        lista->MainTable->SQL.SetText(sql);
        lista->Show();
        return lista;
    }
};

TEST_F(OrdenacaoTeste, FirstGenerationTitleClicks)
{
    for (const CasoOrdenacao &caso : CasosPrimeiraGeracao) {
        SCOPED_TRACE(caso.rotulo);
        // A new list for each case, so that the direction reached by one case does not carry over
        // to the next.
        auto lista = AbreLista<ListaTeste2>(caso.sql);
        for (const auto &[clique, coluna] : caso.cliques) {
            if (clique == Clique::Titulo)
                lista->OnCliqueTitulo(*lista->Grid, coluna);
            else
                OrdenaColuna(*lista->Grid, coluna);
        }
        // The column names are expected in lower case because PostgreSQL folds unquoted names: a
        // quoted "DESCRICAO" would name a column that does not exist.
        EXPECT_EQ(lista->MainTable->SQL.Text(), caso.sqlEsperado);
        ASSERT_TRUE(lista->MainTable->Active());
        EXPECT_EQ(Codigos(*lista->MainTable), caso.codigosEsperados);
        // The next filter starts from this ordering.
        const QString ultimoCampo =
            lista->Grid->Column(caso.cliques.back().second).FieldName().toLower();
        // Only the quoted field is kept, without a direction, even when the last click sorted
        // descending.
        EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, "\"" + ultimoCampo + "\"");
    }
}

TEST_F(OrdenacaoTeste, SecondGenerationTitleClicks)
{
    for (const CasoOrdenacao &caso : CasosSegundaGeracao) {
        SCOPED_TRACE(caso.rotulo);
        // Shows the list with the case's SQL; the title clicks then have to leave the query open
        // again with the new text.
        auto lista = AbreLista<ListaTeste5>(caso.sql);
        for (const auto &clique : caso.cliques)
            lista->CliqueTitulo(*lista->Grid, clique.second);
        EXPECT_EQ(lista->MainTable->SQL.Text(), caso.sqlEsperado);
        ASSERT_TRUE(lista->MainTable->Active());
        EXPECT_EQ(Codigos(*lista->MainTable), caso.codigosEsperados);
    }
}

// Only the list's own filtered query carries its ordering into the next filter.
TEST_F(OrdenacaoTeste, OrderingOfAnotherQueryIsNotKeptForTheFilter)
{
    auto lista = AbreLista<ListaTeste2>(ComMarcador);
    // It has the same SQL as the list's own query, so the two differ only in which object they
    // are.
    Query outra(lista.get());
    outra.SetDatabaseName("Data_Base");
    outra.SQL.SetText(ComMarcador);
    // Locals are destroyed in reverse order: the grid goes before its data source, and the source
    // before the query it points to.
    DataSource fonte;
    fonte.SetDataSet(&outra);
    DBGrid grade;
    grade.SetDataSource(&fonte);
    grade.AddColumn("DESCRICAO", "Descrição");
    outra.Open();
    // Column 0 is DESCRICAO here, as this grid has only that one column. The click must still sort
    // the other query.
    lista->OnCliqueTitulo(grade, 0);
    EXPECT_EQ(Codigos(outra), (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(lista->ULTIMO_ORDER_BY_Filtro.isEmpty());
}

// A column with a quoted alias is written as the server spells it, in both generations.
TEST_F(OrdenacaoTeste, QuotedAliasKeepsTheServersSpelling)
{
    // A quoted alias keeps its capital and its accents on the server. Put in lower case like the
    // other names, it would no longer match the column.
    const QString sql = QStringLiteral(R"(SELECT I.CODIGO, I.DESCRICAO AS "Descrição"
  FROM teste_bases.item I
/* Clausula WHERE */
/* Clausula ORDER BY */
)");
    const QString prefixo = sql.left(sql.indexOf("/* Clausula ORDER BY */"));

    auto lista2 = AbreLista<ListaTeste2>(sql);
    DBGrid grade2;
    grade2.SetDataSource(lista2->DS_Lista);
    // Field 1, counted from 0, is the aliased column. Its name is taken from the open query, so it
    // has the spelling the server returned.
    grade2.AddColumn(lista2->MainTable->FieldByNumber(1)->FieldName(), "Descrição");
    lista2->OnCliqueTitulo(grade2, 0);
    // The second click turns the order to descending: Cunha, Bucha, Anel, that is 1, 3, 2. It also
    // shows that the direction is recognised for a quoted alias.
    lista2->OnCliqueTitulo(grade2, 0);
    EXPECT_EQ(lista2->MainTable->SQL.Text(), prefixo + Marcador + "ORDER BY \"Descrição\"" + Desc);
    EXPECT_EQ(Codigos(*lista2->MainTable), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(lista2->ULTIMO_ORDER_BY_Filtro, "\"Descrição\"");

    auto lista5 = AbreLista<ListaTeste5>(sql);
    DBGrid grade5;
    grade5.SetDataSource(lista5->DS_Lista);
    grade5.AddColumn(lista5->MainTable->FieldByNumber(1)->FieldName(), "Descrição");
    // One click is enough here, since this generation sorts ascending whatever the number of
    // clicks.
    lista5->CliqueTitulo(grade5, 0);
    EXPECT_EQ(lista5->MainTable->SQL.Text(), prefixo + Marcador + "ORDER BY \"Descrição\"\n");
    EXPECT_EQ(Codigos(*lista5->MainTable), (std::vector<int>{2, 3, 1}));
}

} // namespace
} // namespace vex::test
