// Calls of the server stand-ins with typed inputs and outputs.
#include "tests/platform/db/db_fixture.h"

using namespace vex::platform;
using vex::test::DbTest;

// Creates small PL/pgSQL and SQL routines for each test and calls them through StoredProc, either
// in one step with Call and CallFunction or by adding parameters, running ExecProc and reading the
// outputs back by name.
class StoredProcTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The false makes the setting last for the session rather than the transaction, so
        // get_empresa can read it in a later statement.
        db->Exec(R"(CREATE PROCEDURE dbt.set_empresa(p_empresa numeric)
            LANGUAGE plpgsql AS $$ BEGIN
              PERFORM set_config('orbeq.empresa', p_empresa::text, false); END $$)");
        // Testing b first makes a zero divisor raise P0001 with this message instead of the
        // server's own division error.
        db->Exec(R"(CREATE PROCEDURE dbt.dividir(a integer, b integer, INOUT q integer,
            INOUT r integer) LANGUAGE plpgsql AS $$ BEGIN
              IF b = 0 THEN RAISE EXCEPTION 'Divisor zero' USING ERRCODE = 'P0001'; END IF;
              q := a / b; r := a % b; END $$)");
        db->Exec("CREATE FUNCTION dbt.get_empresa() RETURNS numeric LANGUAGE sql AS "
                 "$$ SELECT current_setting('orbeq.empresa', true)::numeric $$");
        db->Exec("CREATE FUNCTION dbt.somar(a numeric, b numeric) RETURNS numeric "
                 "LANGUAGE sql AS 'SELECT a + b'");
    }
};

TEST_F(StoredProcTest, ProcedureAndFunctionCalls)
{
    StoredProc::Call(*db, "dbt.set_empresa", {3.0}); // a float reaches a numeric argument
    EXPECT_EQ(StoredProc::CallFunction(*db, "dbt.get_empresa", {}).AsInteger(), 3);
    // The exact 0.3 holds only if the double 0.2 reaches the server as numeric 0.2, without its
    // binary tail.
    EXPECT_EQ(StoredProc::CallFunction(*db, "dbt.somar", {Decimal::Parse("0.1"), 0.2}).AsDecimal(),
              Decimal::Parse("0.3"));

    StoredProc div(*db, "dbt.dividir");
    div.AddParam("a", ParamType::Input, 17);
    div.AddParam("b", ParamType::Input, 5);
    // q and r are INOUT on the server but get no input value here; 17 and 5 give quotient 3 and
    // remainder 2.
    div.AddParam("q", ParamType::Output);
    div.AddParam("r", ParamType::Output);
    div.ExecProc();
    // Added as "q" and found as "Q", so the lookup ignores case.
    EXPECT_EQ(div.ParamByName("Q").AsInteger(), 3);
    EXPECT_EQ(div.ParamByName("r").AsInteger(), 2);
    EXPECT_EQ(div.ParamByName("r").DataType(), FieldType::Integer);
}

TEST_F(StoredProcTest, ErrorsAndNames)
{
    StoredProc div(*db, "dbt.dividir");
    div.AddParam("a", ParamType::Input, 1);
    div.AddParam("b", ParamType::Input, 0);
    div.AddParam("q", ParamType::Output);
    div.AddParam("r", ParamType::Output);
    try {
        div.ExecProc();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "P0001");
        EXPECT_EQ(e.Message(), "Divisor zero");
    }
    // The name is never a way to run other SQL.
    EXPECT_THROW(StoredProc::Call(*db, "dbt.set_empresa(1); DROP SCHEMA dbt CASCADE; --", {}),
                 DatasetError);
    EXPECT_EQ(Server("SELECT count(*) FROM pg_namespace WHERE nspname = 'dbt'"), "1");
    // A well-formed name that matches no procedure raises DatabaseError, where the malformed one
    // above raises DatasetError.
    EXPECT_THROW(StoredProc::Call(*db, "dbt.nada", {1}), DatabaseError);
}
