// A first-generation list after a filter: title clicks sort the filtered rows, a sort that fails
// leaves the list working, and every later read of the user's criterion runs read-only within the
// time limit.
#include "tests/core/filter/filtro_fixture.h"
#include "tests/core/filter/listas_filtro.h"

#include "core/dialogs/colunas_servidor.h"
#include "core/dialogs/tf_filtro_global.h"
#include "core/dialogs/tf_filtro_global_leitura.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

namespace vex::test {
namespace {

using namespace vex::platform;

// The list's SQL holds the ordering marker, a column that cannot be sorted (json), the session's
// state as each read sees it, and a call that sleeps once when the test arms it (advisory lock
// 4242 held by the session).
const char *SqlOrdenavel = R"(
SELECT codigo, descricao, preco, CAST('{}' AS json) extra,
       current_setting('transaction_read_only') somente_leitura,
       current_setting('statement_timeout') tempo_limite,
       teste_filtro.espera_armada() espera
  FROM teste_filtro.item
 WHERE codigo < :limite
/* Clausula ORDER BY */
 ORDER BY codigo
)";

class ListaOrdenavel : public TF_EntryGrid2 {
public:
    using TF_EntryGrid2::TF_EntryGrid2;

    void FormCreate() override
    {
        TF_EntryGrid2::FormCreate();
        MainTable = new Query(this);
        MainTable->SetDatabaseName(QStringLiteral("Data_Base"));
        MainTable->SQL.SetText(QString::fromUtf8(SqlOrdenavel));
        MainTable->ParamByName(QStringLiteral("limite")).SetAsInteger(1000);
        auto *fonte = new DataSource(this);
        fonte->SetDataSet(MainTable);
        Grid = new DBGrid(this);
        Grid->SetDataSource(fonte);
        for (const char *campo : {"CODIGO", "DESCRICAO", "PRECO", "EXTRA"})
            Grid->AddColumn(QString::fromLatin1(campo), QString::fromLatin1(campo));
    }
};

enum Coluna { Codigo, Descricao, Preco, Extra };

class ListaFiltradaTeste : public FiltroTeste {
protected:
    static void SetUpTestSuite()
    {
        FiltroTeste::SetUpTestSuite();
        SuiteDatabase::Get().Admin().Exec(R"(
CREATE OR REPLACE FUNCTION teste_filtro.espera_armada() RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()
                  AND classid = 0 AND objid = 4242) THEN
        PERFORM pg_advisory_unlock(4242);
        PERFORM pg_sleep(5);
    END IF;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION teste_filtro.espera_armada() TO orbeq_user;
CREATE OR REPLACE FUNCTION teste_filtro.lenta_imutavel() RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN PERFORM pg_sleep(4); RETURN 1; END $$;
GRANT EXECUTE ON FUNCTION teste_filtro.lenta_imutavel() TO orbeq_user;
)");
    }

    void SetUp() override
    {
        FiltroTeste::SetUp();
        qputenv("VEX_TEMPO_LIMITE_FILTRO", "7");
    }

    void TearDown() override
    {
        qunsetenv("VEX_TEMPO_LIMITE_FILTRO");
        FiltroTeste::TearDown();
    }

    // Filters the list with the criterion through the filter dialog.
    void Filtra(ListaOrdenavel &lista, const QString &criterio)
    {
        dialogs.ExpectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &f) {
            f.MemoWhere->setPlainText(criterio);
            f.B_OK->click();
        });
        lista.B_Filtro->click();
        dialogs.Verify();
    }

    static QString Campo(ListaOrdenavel &lista, const char *nome)
    {
        return lista.MainTable->FieldByName(QString::fromLatin1(nome))->AsString();
    }
};

const std::vector<int> PorDescricao{3, 4, 5, 2};
const std::vector<int> PorDescricaoDesc{2, 5, 4, 3};

// After a filter the list's SQL is a sub-select whose ordering marker is not the statement's own:
// the first title click wraps it, and the clicks sort the filtered rows ascending, descending,
// ascending, each read read-only under the time limit, with one ordering section of its own.
TEST_F(ListaFiltradaTeste, TitleClicksAfterAFilterSortTheFilteredRows)
{
    auto lista = MostraLista<ListaOrdenavel>();
    EXPECT_EQ(Campo(*lista, "SOMENTE_LEITURA"), "off");
    Filtra(*lista, "\"codigo\" > 1");
    ASSERT_EQ(CodigosOrdenados(*lista->MainTable), (std::vector<int>{2, 3, 4, 5}));
    const QString filtrado = lista->MainTable->SQL.Text();

    const std::vector<int> esperados[] = {PorDescricao, PorDescricaoDesc, PorDescricao};
    for (const std::vector<int> &esperado : esperados) {
        lista->OnCliqueTitulo(*lista->Grid, Descricao);
        ASSERT_TRUE(lista->MainTable->Active());
        EXPECT_EQ(Codigos(*lista->MainTable), esperado);
        EXPECT_EQ(Campo(*lista, "SOMENTE_LEITURA"), "on");
        EXPECT_EQ(Campo(*lista, "TEMPO_LIMITE"), "7s");
    }
    const QString sql = lista->MainTable->SQL.Text();
    EXPECT_EQ(sql, "SELECT * FROM (" + filtrado +
                       ") X\n/* Clausula ORDER BY */\nORDER BY \"descricao\" ASC /* ORDER ASC */\n");
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, "\"descricao\"");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A sort the server refuses puts the SQL back: the list keeps its rows, and later clicks work.
TEST_F(ListaFiltradaTeste, FailingSortLeavesAWorkingList)
{
    auto lista = MostraLista<ListaOrdenavel>();
    Filtra(*lista, "\"codigo\" > 1");
    lista->OnCliqueTitulo(*lista->Grid, Descricao);
    const QString antes = lista->MainTable->SQL.Text();

    EXPECT_THROW(lista->OnCliqueTitulo(*lista->Grid, Extra), DatabaseError);
    EXPECT_EQ(lista->MainTable->SQL.Text(), antes);
    ASSERT_TRUE(lista->MainTable->Active());
    EXPECT_EQ(Codigos(*lista->MainTable), PorDescricao);
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, "\"descricao\"");

    lista->OnCliqueTitulo(*lista->Grid, Descricao);
    EXPECT_EQ(Codigos(*lista->MainTable), PorDescricaoDesc);
}

// A read of the criterion that passes the time limit is cancelled with a plain message, and the
// list goes on with the SQL and rows it had.
TEST_F(ListaFiltradaTeste, TimeLimitShowsAMessageAndKeepsTheList)
{
    qputenv("VEX_TEMPO_LIMITE_FILTRO", "1");
    auto lista = MostraLista<ListaOrdenavel>();
    Filtra(*lista, "\"codigo\" > 1");
    lista->OnCliqueTitulo(*lista->Grid, Descricao);
    const QString antes = lista->MainTable->SQL.Text();

    sessao->Conexao().Exec("SELECT pg_advisory_lock(4242)");
    dialogs.Expect(Message::Warning, MensagemTempoLimiteEsgotado());
    EXPECT_THROW(lista->OnCliqueTitulo(*lista->Grid, Preco), EAbort);
    dialogs.Verify();
    EXPECT_TRUE(MensagemTempoLimiteEsgotado().contains("1 segundos"));
    EXPECT_EQ(lista->MainTable->SQL.Text(), antes);
    ASSERT_TRUE(lista->MainTable->Active());
    EXPECT_EQ(Codigos(*lista->MainTable), PorDescricao);
    EXPECT_EQ(sessao->Conexao().Value("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' "
                                      "AND pid = pg_backend_pid()"),
              "0");
}

// Reading the server's spelling of the columns runs within the time limit too: a statement whose
// planning alone takes longer (a slow call the server works out once while planning) gives up
// with no names, and the session is left as it was.
TEST_F(ListaFiltradaTeste, ColumnSpellingIsReadWithinTheTimeLimit)
{
    qputenv("VEX_TEMPO_LIMITE_FILTRO", "1");
    Query consulta;
    consulta.SetDatabaseName(QStringLiteral("Data_Base"));
    consulta.SQL.SetText(QStringLiteral("SELECT teste_filtro.lenta_imutavel() \"Lenta\""));
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(NomesColunasServidor(consulta).isEmpty());
    EXPECT_LT(relogio.elapsed(), 3000);
    EXPECT_FALSE(sessao->Database().InTransaction());

    consulta.SQL.SetText(QStringLiteral("SELECT 1 \"Rápida\", 2 lenta"));
    EXPECT_EQ(NomesColunasServidor(consulta), (QStringList{"Rápida", "lenta"}));
}

// Without a criterion the list is read as before, outside a read-only run.
TEST_F(ListaFiltradaTeste, ListWithoutACriterionIsReadAsItIs)
{
    auto lista = MostraLista<ListaOrdenavel>();
    lista->OnCliqueTitulo(*lista->Grid, Descricao);
    EXPECT_EQ(Campo(*lista, "SOMENTE_LEITURA"), "off");
    EXPECT_EQ(Codigos(*lista->MainTable), (std::vector<int>{3, 4, 5, 1, 2}));
}

} // namespace
} // namespace vex::test
