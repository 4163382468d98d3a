// The session and rights stand-ins, the session-private work tables and the application role,
// exercised as the libraries use them: login users after SET ROLE orbeq_user.
#include "tests/database/database_support.h"
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using vex::test::AppSession;
using vex::test::SuiteDatabase;

namespace {

// Checks session state, per-user rights, private work tables and role grants on a live database
// through two kinds of connection. The admin connection seeds tables and looks at them from
// outside, while sessions opened for a login user make the calls under test. The fixture seeds
// users, rights and companies once, and its tests share them. The tests outside the fixture do not
// get that seeding, so they ensure their own login user and take out or roll back the rows they
// add. Results are compared as text, with SQL NULL arriving as an empty string.
class Sessions : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one, so a test that changes
    // the seeded tables must put them back itself. SESSAO_SEM_LINHA gets a login but no row in
    // either user table, which makes it the missing-row case below.
    static void SetUpTestSuite()
    {
        auto &db = SuiteDatabase::Get();
        for (const char *user : {"SESSAO_TOTAL", "SESSAO_SEM_ALTERA", "SESSAO_SEM_LINHA"})
            db.EnsureLoginUser(user);
        auto &admin = db.Admin();
        // Emptied first because the tests expect exact contents: a leftover company 4, for
        // instance, would turn the expected list "1,2,3" into a longer one.
        admin.Exec("DELETE FROM orbeq.direito_usuario; DELETE FROM orbeq.empresa_usuario;"
                   " DELETE FROM orbeq_fis.empresa; DELETE FROM orbeq.erro_mensagem");
        // The three numbers come back through get_no_insert, get_no_update and get_no_delete in
        // that order, so 0, 1, 0 is a user barred from updating only.
        admin.Exec("INSERT INTO orbeq.direito_usuario VALUES ('SESSAO_TOTAL', 0, 0, 0),"
                   " ('SESSAO_SEM_ALTERA', 0, 1, 0)");
        admin.Exec("INSERT INTO orbeq.empresa_usuario VALUES ('SESSAO_TOTAL', 0),"
                   " ('SESSAO_SEM_ALTERA', 1), ('SESSAO_SEM_ALTERA', 3)");
        admin.Exec("INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social)"
                   " VALUES (1, 'UM'), (2, 'DOIS'), (3, 'TRÊS')");
    }
};

} // namespace

// The current company lives in each session: set in one, it is that session's alone.
TEST_F(Sessions, CompanyRoundTripPerSession)
{
    // Both sessions log in as the same user, so different answers can only come from state held
    // per session, not per user.
    auto a = AppSession("SESSAO_TOTAL");
    auto b = AppSession("SESSAO_TOTAL");
    EXPECT_EQ(a->Value("SELECT pkg_orbeq.get_empresa()"), "") << "never set reads NULL";
    a->Exec("CALL pkg_orbeq.set_empresa(2)");
    b->Exec("CALL pkg_orbeq.set_empresa(7)");
    EXPECT_EQ(a->Value("SELECT pkg_orbeq.get_empresa()"), "2");
    EXPECT_EQ(b->Value("SELECT pkg_orbeq.get_empresa()"), "7");
    // Zero is a real value and must stay distinct from never set. The comparison with 0 yields "t"
    // here, whereas a NULL company would make it NULL and read as an empty string.
    a->Exec("CALL pkg_orbeq.set_empresa(0)");
    EXPECT_EQ(a->Value("SELECT pkg_orbeq.get_empresa() = 0"), "t");
    EXPECT_EQ(b->Value("SELECT pkg_orbeq.get_empresa()"), "7");
    // A setting made inside a transaction that rolls back does not stay.
    b->Exec("BEGIN; CALL pkg_orbeq.set_empresa(9); ROLLBACK");
    // The rollback brings back 7, the value set before BEGIN, instead of leaving 9 or clearing the
    // setting.
    EXPECT_EQ(b->Value("SELECT pkg_orbeq.get_empresa()"), "7");
}

// Rights come from the rights table of the logged-in user; without a row every right is kept
// (the functions answer NULL, which the screens read as allowed).
TEST_F(Sessions, RightsPerUser)
{
    struct Case {
        const char *user;
        const char *rights; // no_insert/no_update/no_delete as the functions answer
    };
    const Case cases[] = {
        {"SESSAO_TOTAL", "0/0/0"},
        {"SESSAO_SEM_ALTERA", "0/1/0"},
        {"SESSAO_SEM_LINHA", "-/-/-"},
    };
    for (const auto &c : cases) {
        auto s = AppSession(c.user);
        // In SQL, joining text with NULL gives NULL, so a single missing right would blank the
        // whole string. Replacing each NULL with a dash keeps the three answers apart, and a user
        // without a row reads "-/-/-".
        EXPECT_EQ(s->Value("SELECT coalesce(CAST(pkg_orbeq.get_no_insert() AS text), '-') || '/' ||"
                           " coalesce(CAST(pkg_orbeq.get_no_update() AS text), '-') || '/' ||"
                           " coalesce(CAST(pkg_orbeq.get_no_delete() AS text), '-')"),
                  c.rights)
            << c.user;
    }
}

// A user may use the companies listed for it, or every company through company 0.
TEST_F(Sessions, CompanyPermissionPerUser)
{
    struct Case {
        const char *user;
        int empresa;
        const char *permitida;
    };
    // Company 55 has no row in the company table, yet SESSAO_TOTAL is allowed it: its row for
    // company 0 is enough, whether or not the company exists. SESSAO_SEM_LINHA has no row at all
    // and is refused.
    const Case cases[] = {
        {"SESSAO_SEM_ALTERA", 1, "1"}, {"SESSAO_SEM_ALTERA", 2, "0"}, {"SESSAO_SEM_ALTERA", 3, "1"},
        {"SESSAO_TOTAL", 2, "1"},      {"SESSAO_TOTAL", 55, "1"},     {"SESSAO_SEM_LINHA", 1, "0"},
    };
    for (const auto &c : cases) {
        auto s = AppSession(c.user);
        EXPECT_EQ(s->Value("SELECT orbeq.permissao_empresa(" + std::to_string(c.empresa) + ")"),
                  c.permitida)
            << c.user << " " << c.empresa;
    }
    // The same rule seen as a set. Company 0 expands to the companies that exist, so SESSAO_TOTAL
    // gets 1, 2 and 3, and 55 does not appear.
    const char *listas[][2] = {
        {"SESSAO_SEM_ALTERA", "1,3"}, {"SESSAO_TOTAL", "1,2,3"}, {"SESSAO_SEM_LINHA", ""}};
    for (const auto &l : listas) {
        auto s = AppSession(l[0]);
        // string_agg over no rows gives NULL; coalesce turns it into the empty list expected for
        // SESSAO_SEM_LINHA.
        EXPECT_EQ(
            s->Value("SELECT coalesce(string_agg(CAST(codigo_empresa AS text), ',' ORDER BY 1), '')"
                     " FROM orbeq_fis.empresa WHERE codigo_empresa IN"
                     " (SELECT codigo_empresa FROM orbeq.empresas_permitidas)"),
            l[1])
            << l[0];
    }
}

// A technical text becomes the user's message of the first pattern it contains; anything else
// passes unchanged, and the function never fails.
TEST_F(Sessions, ErrorMessageWording)
{
    auto &admin = SuiteDatabase::Get().Admin();
    // The pattern 'key' also occurs in the two texts that hold the longer patterns, so those cases
    // also show that the specific message is chosen over 'Chave inválida.'.
    admin.Exec(
        "INSERT INTO orbeq.erro_mensagem VALUES ('duplicate key', 'Registro já cadastrado.'),"
        " ('foreign key', 'Registro possui dependências.'), ('key', 'Chave inválida.')");
    struct Case {
        const char *texto;
        const char *mensagem;
    };
    const Case cases[] = {
        {"ERROR: duplicate key value violates unique constraint \"x\"", "Registro já cadastrado."},
        {"violates foreign key constraint", "Registro possui dependências."},
        {"CTB_ONLINE: conta não informada", "CTB_ONLINE: conta não informada"},
        {"", ""},
    };
    auto s = AppSession("SESSAO_TOTAL");
    // Each text is placed in a quoted SQL literal as it stands, so a new case must not contain a
    // single quote.
    for (const auto &c : cases)
        EXPECT_EQ(s->Value(std::string("SELECT pkg_erro.mensagem_erro('") + c.texto + "')"),
                  c.mensagem)
            << c.texto;
    // The NULL test is made on the server because Value would show NULL and an empty text alike.
    EXPECT_EQ(s->Value("SELECT pkg_erro.mensagem_erro(NULL) IS NULL"), "t");
    // The suite setup empties this table only once, so the patterns are removed here to keep them
    // from later tests.
    admin.Exec("DELETE FROM orbeq.erro_mensagem");
}

// The NLS call gives the session Brazilian date formats.
TEST_F(Sessions, NlsParametersSetBrazilianDates)
{
    auto s = AppSession("SESSAO_TOTAL");
    s->Exec("CALL orbeq.set_nls_parameters()");
    // ISO sets how dates are printed and DMY how ambiguous input is read, so both parts matter.
    EXPECT_EQ(s->Value("SHOW DateStyle"), "ISO, DMY");
    EXPECT_EQ(s->Value("SELECT current_setting('orafce.nls_date_format')"),
              "DD/MM/YYYY HH24:MI:SS");
    // The input is ambiguous on purpose: day first gives 5 March, while month first would give
    // 2026-05-03.
    EXPECT_EQ(s->Value("SELECT to_char(CAST('05/03/2026' AS date), 'YYYY-MM-DD')"), "2026-03-05");
}

// The session key is the backend pid and its start, also under the application role; UID is
// the numeric id of the login user.
TEST_F(Sessions, SessionKeyAndUserId)
{
    auto s = AppSession("SESSAO_TOTAL");
    const std::string pid = vex::test::BackendPid(*s);
    // The expected key is rebuilt independently from the server's activity view: the pid, a dot,
    // then the backend start in UTC down to microseconds. The start is what tells apart two
    // sessions that were given the same pid at different times.
    EXPECT_EQ(
        s->Value("SELECT orbeq.sessao_atual()"),
        SuiteDatabase::Get().Admin().Value(
            "SELECT pid || '.' || to_char(backend_start AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISSUS')"
            " FROM pg_stat_activity WHERE pid = " +
            pid));
    s->Exec("SET TIME ZONE 'America/Sao_Paulo'");
    EXPECT_EQ(s->Value("SELECT split_part(orbeq.sessao_atual(), '.', 1)"), pid);
    // session_user stays the login user after SET ROLE, whereas current_user would be the role, so
    // the lookup finds the person logged in.
    EXPECT_EQ(
        s->Value(
            "SELECT orbeq.uid() = (SELECT user_id FROM all_users WHERE username = session_user)"),
        "t");
    EXPECT_EQ(s->Value("SELECT session_user"), "SESSAO_TOTAL");
}

// Two sessions fill the IN-list under the same key: each sees and deletes only its own rows,
// and neither can write a row into the other's list.
TEST(SessionPrivateTables, TwoSessionsKeepTheirOwnInList)
{
    SuiteDatabase::Get().EnsureLoginUser("SESSAO_TOTAL");
    auto a = AppSession("SESSAO_TOTAL");
    auto b = AppSession("SESSAO_TOTAL");
    a->Exec("DELETE FROM orbeq.clausula_in WHERE chave = 99");
    b->Exec("DELETE FROM orbeq.clausula_in WHERE chave = 99");
    // The inserts leave out sessao, yet each row must end up belonging to the session that wrote
    // it. Both sessions use key 99, so the key alone cannot separate the lists.
    a->Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (99, 1), (99, 2)");
    b->Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (99, 5)");
    EXPECT_EQ(
        a->Value(
            "SELECT string_agg(CAST(numero AS text), ',' ORDER BY numero) FROM orbeq.clausula_in"
            " WHERE chave = 99"),
        "1,2");
    EXPECT_EQ(
        b->Value(
            "SELECT string_agg(CAST(numero AS text), ',' ORDER BY numero) FROM orbeq.clausula_in"
            " WHERE chave = 99"),
        "5");
    // The condition matches b's row as well, so b's row surviving shows that the delete reaches
    // only rows of the calling session.
    a->Exec("DELETE FROM orbeq.clausula_in WHERE chave = 99");
    EXPECT_EQ(a->Value("SELECT count(*) FROM orbeq.clausula_in"), "0");
    EXPECT_EQ(b->Value("SELECT count(*) FROM orbeq.clausula_in WHERE chave = 99 AND numero = 5"),
              "1");
    // Gives a one visible row for the UPDATE below. An update that matches no rows succeeds
    // without an error, and the refusal would never be exercised.
    a->Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (99, 4)");
    const std::string chave_de_b = b->Value("SELECT orbeq.sessao_atual()");
    // ErrorOf gives the error text, empty on success, so a non-empty answer means the row was
    // refused. Naming b's key explicitly is the direct way to plant a row in its list.
    EXPECT_NE(a->ErrorOf("INSERT INTO orbeq.clausula_in (chave, numero, sessao) VALUES (99, 3, '" +
                         chave_de_b + "')"),
              "");
    // The second way in: handing over a row that a already owns by changing its key.
    EXPECT_NE(a->ErrorOf("UPDATE orbeq.clausula_in SET sessao = '" + chave_de_b + "'"), "");
    // b still has its single row, so neither attempt reached its list.
    EXPECT_EQ(b->Value("SELECT count(*) FROM orbeq.clausula_in"), "1");
    a->Exec("DELETE FROM orbeq.clausula_in");
    b->Exec("DELETE FROM orbeq.clausula_in");
}

// The host's session rows and the accounting inconsistencies are private the same way.
TEST(SessionPrivateTables, EveryPrivateTableSeparatesSessions)
{
    struct Case {
        const char *table;
        const char *insert;
    };
    // Each insert leaves out the session key, as an ordinary caller would. A new private table can
    // be covered by adding a line with its name and a minimal insert.
    const Case cases[] = {
        {"orbeq.orbeq_session", "INSERT INTO orbeq.orbeq_session (name, n_value, c_value)"
                                " VALUES ('*BDE*LANGUAGE', 1, '1')"},
        {"orbeq.clausula_in", "INSERT INTO orbeq.clausula_in (chave, caracter) VALUES (10, 'AB')"},
        {"orbeq_fis.inconsistencia_contabilizacao",
         "INSERT INTO orbeq_fis.inconsistencia_contabilizacao (codigo_empresa, descricao_erro)"
         " VALUES (1, 'conta')"},
    };
    SuiteDatabase::Get().EnsureLoginUser("SESSAO_TOTAL");
    auto &admin = SuiteDatabase::Get().Admin();
    for (const auto &c : cases) {
        auto a = AppSession("SESSAO_TOTAL");
        auto b = AppSession("SESSAO_TOTAL");
        a->Exec(c.insert);
        const std::string from = std::string(" FROM ") + c.table;
        EXPECT_EQ(a->Value("SELECT count(*)" + from), "1") << c.table;
        EXPECT_EQ(b->Value("SELECT count(*)" + from), "0") << c.table;
        // b sees no rows, so its unfiltered delete must remove nothing; the count from a right
        // after confirms it.
        b->Exec("DELETE" + from);
        EXPECT_EQ(a->Value("SELECT count(*)" + from), "1") << c.table;
        // Row security normally does not apply to a table's owner; the force flag extends it to
        // the owner too. Both flags must be on for the answer to be "t".
        EXPECT_EQ(admin.Value("SELECT relrowsecurity AND relforcerowsecurity FROM pg_class"
                              " WHERE oid = to_regclass('" +
                              std::string(c.table) + "')"),
                  "t")
            << c.table;
        a->Exec("DELETE" + from);
        // The admin connection is not limited to its own rows, so this zero means no session has
        // rows left. It also requires earlier tests to have emptied these tables.
        EXPECT_EQ(admin.Value("SELECT count(*)" + from), "0") << c.table;
    }
}

// Rows of a session that ended are never seen by a later one, even one whose key shares the
// pid, and the clean-up removes them while keeping the rows of live sessions.
TEST(SessionPrivateTables, EndedSessionsRowsStayHiddenAndAreCleanedUp)
{
    SuiteDatabase::Get().EnsureLoginUser("SESSAO_TOTAL");
    auto &admin = SuiteDatabase::Get().Admin();
    std::string pid_a;
    {
        // The inner block ends a's lifetime, so its backend can exit while its row stays in the
        // table.
        auto a = AppSession("SESSAO_TOTAL");
        pid_a = vex::test::BackendPid(*a);
        a->Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (77, 1)");
    }
    // A backend may outlive its client's disconnect for a moment, and the clean-up keeps rows of
    // live sessions. The loop polls until the pid is gone, at most 100 times 50 ms, about five
    // seconds.
    for (int i = 0; i < 100 && admin.Value("SELECT count(*) FROM pg_stat_activity WHERE pid = " +
                                           pid_a) != "0";
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    auto b = AppSession("SESSAO_TOTAL");
    b->Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (77, 2)");
    // A row keyed with b's pid but an earlier start: a former session that had the same pid.
    admin.Exec("INSERT INTO orbeq.clausula_in (chave, numero, sessao) VALUES (77, 3, '" +
               vex::test::BackendPid(*b) + ".20000101000000000000')");
    // Admin sees all three rows: 1 from a, 2 from b and 3 under the made-up key. This proves the
    // rows exist, so their absence in the next check comes from filtering.
    EXPECT_EQ(admin.Value("SELECT count(*) FROM orbeq.clausula_in WHERE chave = 77"), "3");
    EXPECT_EQ(
        b->Value(
            "SELECT string_agg(CAST(numero AS text), ',') FROM orbeq.clausula_in WHERE chave = 77"),
        "2");

    auto c = AppSession("SESSAO_TOTAL");
    EXPECT_EQ(c->Value("SELECT count(*) FROM orbeq.clausula_in"), "0");
    // Rows 1 and 3 must go, hence at least 2; other ended sessions may have left more. The call is
    // made by c, which sees none of these rows itself, so the clean-up has to reach beyond the
    // caller's own view.
    EXPECT_EQ(c->Value("SELECT orbeq.limpa_sessoes_encerradas() >= 2"), "t");
    EXPECT_EQ(
        admin.Value(
            "SELECT string_agg(CAST(numero AS text), ',') FROM orbeq.clausula_in WHERE chave = 77"),
        "2");
    b->Exec("DELETE FROM orbeq.clausula_in");
}

// Login users hold no rights of their own: only after SET ROLE can they read and write, and
// then only the tables the screens write can be changed.
TEST(Roles, RightsExistOnlyAfterSetRole)
{
    auto &db = SuiteDatabase::Get();
    db.EnsureLoginUser("SESSAO_TOTAL");
    // Connects without taking the application role, so the session has only what the login user
    // itself was granted.
    auto s = db.Connect("SESSAO_TOTAL");
    // The text of the error is checked, not just its presence, so a misspelled or missing table
    // cannot pass as a refusal.
    EXPECT_NE(
        s->ErrorOf("SELECT count(*) FROM orbeq_mat.processo_compra").find("permission denied"),
        std::string::npos);
    EXPECT_NE(s->ErrorOf("SELECT pkg_orbeq.get_empresa()").find("permission denied"),
              std::string::npos);

    s->Exec("SET ROLE orbeq_user");
    // One transaction holds all the cases and is rolled back at the end, so their writes do not
    // stay. The sequence draw is the exception: nextval is not undone by a rollback.
    s->Exec("BEGIN");
    struct Case {
        const char *label;
        const char *sql;
        bool allowed;
    };
    // The refused updates set a column to itself. Privileges are checked before any row is
    // touched, so they fail even on an empty table, and would change no value if they were
    // allowed.
    const Case cases[] = {
        {"read a process", "SELECT count(*) FROM orbeq_mat.processo_compra", true},
        {"read a view", "SELECT count(*) FROM orbeq_mat.v_solicitacao_compra_aberto", true},
        {"read the dictionary", "SELECT count(*) FROM all_users, dba_jobs, sys.user$, sys.sysauth$",
         true},
        {"draw a sequence", "SELECT nextval('orbeq_mat.sq_numero_processo_compra')", true},
        {"insert a process",
         "INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, codigo_empresa)"
         " VALUES (2026, 999, 1)",
         true},
        {"update a supplier's bank data", "UPDATE orbeq_mat.fornecedor SET codigo_banco = NULL",
         true},
        {"delete a request", "DELETE FROM orbeq_mat.solicitacao_compra", true},
        {"write a rule set",
         "INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa) VALUES (99, 99)", true},
        {"queue an e-mail", "INSERT INTO orbeq.notificacao (id_notificacao) VALUES (99)", true},
        {"update the configuration", "UPDATE orbeq.config_orbeq SET faixa_numerica_ativar = 0",
         true},
        {"change a material", "UPDATE orbeq_mat.material SET nome = nome", false},
        {"change a company", "UPDATE orbeq_fis.empresa SET razao_social = razao_social", false},
        {"grant oneself rights",
         "INSERT INTO orbeq.direito_usuario VALUES ('SESSAO_TOTAL', 0, 0, 0)", false},
        {"grant oneself a company", "INSERT INTO orbeq.empresa_usuario VALUES ('SESSAO_TOTAL', 0)",
         false},
        {"add a row to the one-row table", "INSERT INTO orbeq.dual VALUES ('Y')", false},
    };
    for (const auto &c : cases) {
        // An error aborts the whole transaction, and PostgreSQL then rejects further statements
        // until a rollback. Returning to the savepoint clears that state and undoes the writes of
        // the allowed cases, so each case stands alone.
        s->Exec("SAVEPOINT caso");
        std::string error = s->ErrorOf(c.sql);
        if (c.allowed)
            EXPECT_EQ(error, "") << c.label;
        else
            EXPECT_NE(error.find("permission denied"), std::string::npos)
                << c.label << ": " << error;
        s->Exec("ROLLBACK TO SAVEPOINT caso");
    }
    s->Exec("ROLLBACK");
}

// The dictionary views list login users, and the users holding the application role.
TEST(Roles, DictionaryViewsListUsersAndRoleHolders)
{
    auto &db = SuiteDatabase::Get();
    db.EnsureLoginUser("SESSAO_TOTAL");
    auto s = AppSession("SESSAO_TOTAL");
    EXPECT_EQ(s->Value("SELECT count(*) FROM all_users WHERE username = 'SESSAO_TOTAL'"), "1");
    // The role itself must not appear among the users; upper makes the check independent of the
    // case in which its name is stored.
    EXPECT_EQ(s->Value("SELECT count(*) FROM all_users WHERE upper(username) = 'ORBEQ_USER'"), "0");
    // sys.sysauth$ links two numbers that both come from sys.user$: the holder and the role held.
    // The role therefore needs its own row there, under the name in capitals.
    EXPECT_EQ(
        s->Value("SELECT count(*) FROM sys.user$ u JOIN sys.sysauth$ a ON a.grantee_nr = u.user_nr"
                 " WHERE u.name = 'SESSAO_TOTAL' AND u.type_nr = 1 AND a.privilege_nr ="
                 " (SELECT user_nr FROM sys.user$ WHERE name = 'ORBEQ_USER')"),
        "1");

    auto &admin = db.Admin();
    // The insert leaves out log_user, broken and failures, so the values expected for them below
    // are filled in by the database. The times are chosen to check formatting: 08:30 must read
    // "08:30:00".
    admin.Exec(
        "INSERT INTO orbeq.job_servidor (job, what, next_date, interval, last_date)"
        " VALUES (200000, 'BEGIN NULL; END;', to_date('02/01/2027 08:30', 'DD/MM/YYYY HH24:MI'),"
        " 'SYSDATE + 1/24', to_date('01/01/2027 07:15:09', 'DD/MM/YYYY HH24:MI:SS'))");
    auto rows = s->Rows(
        "SELECT job, log_user, last_sec, next_sec, broken, interval, failures FROM dba_jobs");
    // Deleted before the assertions because a failed ASSERT leaves the test at once and the job
    // would stay behind.
    admin.Exec("DELETE FROM orbeq.job_servidor");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"200000", "postgres", "07:15:09", "08:30:00", "N",
                                                 "SYSDATE + 1/24", "0"}));
}
