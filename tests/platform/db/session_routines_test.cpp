// The routines both generations run on their own session: the lookup by key with its two ways of
// binding the key, a row as parameters, first values, sequences, images read from a row and the
// IN-list table, each on short-lived queries of the session's factory.
#include "tests/platform/db/db_fixture.h"

#include "platform/db/session_routines.h"

#include <QBuffer>
#include <QImage>

#include <string>

using namespace vex::platform;
using vex::test::DbTest;

namespace {

using Binding = SessionRoutines::KeyBinding;

} // namespace

class SessionRoutinesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->Exec(R"(CREATE TABLE dbt.material (
            id integer, codigo varchar2(10), nome varchar2(40), preco numeric(12,2),
            ativo integer))");
        db->Exec(R"(INSERT INTO dbt.material VALUES
            (1, 'A1', 'Parafuso', 1.50, 1), (2, '7', 'Porca', NULL, 1),
            (3, 'A1', 'Parafuso velho', 0.99, 0))");
    }

    // Each routine takes a new query on the test's session, as each generation's factory does.
    SessionRoutines routines{[this](const QString &sql) {
                                 auto query = std::make_unique<Query>();
                                 query->SetDatabase(db.get());
                                 if (!sql.isEmpty())
                                     query->SQL.Add(sql);
                                 ++queriesMade;
                                 return query;
                             },
                             {"dbt.clausula", "chave", "numero", "data", "caracter"}};
    int queriesMade = 0;

    void CreateInList()
    {
        db->Exec("CREATE TABLE dbt.clausula (chave integer, numero numeric, data oracle.date, "
                 "caracter varchar2(100))");
    }
};

// The lookup finds the first column of the row whose key matches, under the extra condition;
// a Null key or a key no row holds finds nothing.
TEST_F(SessionRoutinesTest, KeyLookupFindsTheMatchingRow)
{
    struct Case {
        const char *label, *fields, *keyField, *condition;
        Variant key;
        Binding binding;
        const char *expected; // nullptr: no row
    };
    const Case cases[] = {
        {"text key", "nome", "codigo", "", Variant("7"), Binding::OwnType, "Porca"},
        {"number key, own type", "nome, preco", "id", "", Variant(3), Binding::OwnType,
         "Parafuso velho"},
        {"number key bound as text", "nome", "id", "", Variant(2), Binding::AsText, "Porca"},
        {"number as text finds a text key", "nome", "codigo", "", Variant(7), Binding::AsText,
         "Porca"},
        {"condition narrows", "nome", "codigo", "ativo = 0", Variant("A1"), Binding::OwnType,
         "Parafuso velho"},
        {"condition narrows, text binding", "nome", "codigo", "ativo = 0", Variant("A1"),
         Binding::AsText, "Parafuso velho"},
        {"condition refusing all", "nome", "codigo", "ativo = 9", Variant("A1"), Binding::OwnType,
         nullptr},
        {"unknown key", "nome", "codigo", "", Variant("ZZ"), Binding::OwnType, nullptr},
        {"Null key, own type", "nome", "codigo", "", Variant(), Binding::OwnType, nullptr},
        {"Null key as text", "nome", "codigo", "", Variant(), Binding::AsText, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        auto query = routines.OpenKeyLookup("dbt.material", c.fields, c.keyField, c.condition,
                                            c.key, c.binding);
        ASSERT_TRUE(query->Active());
        if (!c.expected) {
            EXPECT_TRUE(query->IsEmpty());
            continue;
        }
        ASSERT_FALSE(query->IsEmpty());
        EXPECT_EQ(query->FieldByNumber(0)->AsString().toStdString(), c.expected);
    }
}

// Bound as text, the key reads as the process writes it (decimal comma, day first); bound with
// its own type, it reaches the server as a number or a date, whatever the process's formats.
TEST_F(SessionRoutinesTest, KeyBindingDecidesHowTheKeyReadsAgainstText)
{
    db->Exec("CREATE TABLE dbt.chave (texto varchar2(20), achado varchar2(20))");
    db->Exec("INSERT INTO dbt.chave VALUES ('1,5', 'virgula'), ('1.5', 'ponto'), "
             "('05/03/2024', 'dia primeiro'), ('2024-03-05 00:00:00', 'iso')");
    struct Case {
        const char *label;
        Variant key;
        Binding binding;
        const char *expected;
    };
    const Case cases[] = {
        {"decimal as text", Variant(Decimal::Parse("1.5")), Binding::AsText, "virgula"},
        {"decimal, own type", Variant(Decimal::Parse("1.5")), Binding::OwnType, "ponto"},
        {"float as text", Variant(1.5), Binding::AsText, "virgula"},
        {"float, own type", Variant(1.5), Binding::OwnType, "ponto"},
        {"date as text", Variant(DateTime::EncodeDate(2024, 3, 5)), Binding::AsText,
         "dia primeiro"},
        {"date, own type", Variant(DateTime::EncodeDate(2024, 3, 5)), Binding::OwnType, "iso"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        auto query = routines.OpenKeyLookup("dbt.chave", "achado", "texto", "", c.key, c.binding);
        ASSERT_FALSE(query->IsEmpty());
        EXPECT_EQ(query->FieldByNumber(0)->AsString().toStdString(), c.expected);
    }
}

// Table, fields and key field are pasted into the statement, so anything but plain names is
// refused before a query is even made.
TEST_F(SessionRoutinesTest, KeyLookupRefusesNamesThatAreNotPlain)
{
    struct Case {
        const char *label, *table, *fields, *keyField;
    };
    const Case cases[] = {
        {"table with a statement", "dbt.material; DROP TABLE dbt.material", "nome", "id"},
        {"fields with a sub-select", "dbt.material", "(SELECT 1)", "id"},
        {"key field with a condition", "dbt.material", "nome", "id = 1 OR 1"},
        {"two key fields", "dbt.material", "nome", "id, codigo"},
        {"empty table", "", "nome", "id"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_THROW(
            routines.OpenKeyLookup(c.table, c.fields, c.keyField, "", Variant(1), Binding::OwnType),
            Exception);
    }
    EXPECT_EQ(queriesMade, 0);
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.material"), "3");
}

// A row becomes one parameter per column, in column order, of the column's type, its value as
// text and Null as an empty text; no row gives no parameters at all.
TEST_F(SessionRoutinesTest, RowAsParamsKeepsOrderTypesAndTexts)
{
    auto found = routines.OpenKeyLookup("dbt.material", "codigo, preco, id", "id", "", Variant(2),
                                        Binding::OwnType);
    auto params = SessionRoutines::RowAsParams(*found);
    ASSERT_TRUE(params);
    ASSERT_EQ(params->Count(), 3);
    struct Expected {
        const char *name, *text;
        FieldType type;
    };
    const Expected expected[] = {
        {"CODIGO", "7", found->FieldByName("CODIGO")->DataType()},
        {"PRECO", "", found->FieldByName("PRECO")->DataType()},
        {"ID", "2", FieldType::Integer},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        const Param &p = params->Items(i);
        EXPECT_EQ(p.Name().toStdString(), expected[i].name);
        EXPECT_EQ(p.Value().GetType(), Variant::Type::Text);
        EXPECT_EQ(p.AsString().toStdString(), expected[i].text);
        EXPECT_EQ(p.DataType(), expected[i].type);
        EXPECT_EQ(p.GetParamType(), ParamType::InputOutput);
    }
    EXPECT_NE(params->Items(1).DataType(), FieldType::String);

    auto none =
        routines.OpenKeyLookup("dbt.material", "nome", "id", "", Variant(99), Binding::OwnType);
    EXPECT_EQ(SessionRoutines::RowAsParams(*none), nullptr);
}

// The first value of a statement keeps its type; a statement without rows gives Null.
TEST_F(SessionRoutinesTest, FirstValueIsTypedOrNull)
{
    const Variant preco = routines.FirstValue("SELECT preco, nome FROM dbt.material WHERE id = 1");
    ASSERT_EQ(preco.GetType(), Variant::Type::Decimal);
    EXPECT_EQ(preco.DecimalValue().ToString().toStdString(), "1.50");
    EXPECT_TRUE(routines.FirstValue("SELECT preco FROM dbt.material WHERE id = 2").IsNull());
    EXPECT_TRUE(routines.FirstValue("SELECT preco FROM dbt.material WHERE id = 99").IsNull());
}

// A column of a one-row table keeps its type; an empty table gives Null; a column that is not a
// plain name is refused before any query is made.
TEST_F(SessionRoutinesTest, ColumnValueOfAOneRowTable)
{
    db->Exec("CREATE TABLE dbt.config (mascara varchar2(20), pais numeric(4))");
    EXPECT_TRUE(routines.ColumnValue("dbt.config", "mascara").IsNull());
    db->Exec("INSERT INTO dbt.config VALUES ('99.999.999/9999-99', 1058)");
    EXPECT_EQ(routines.ColumnValue("dbt.config", "MASCARA").AsString().toStdString(),
              "99.999.999/9999-99");
    const Variant pais = routines.ColumnValue("dbt.config", " pais ");
    EXPECT_EQ(pais.GetType(), Variant::Type::Decimal);
    EXPECT_EQ(pais.AsInteger(), 1058);
    const int antes = queriesMade;
    for (const char *coluna : {"mascara FROM dbt.config; DELETE", "(SELECT 1)", "", "a b"}) {
        SCOPED_TRACE(coluna);
        EXPECT_THROW(routines.ColumnValue("dbt.config", coluna), Exception);
    }
    EXPECT_EQ(queriesMade, antes);
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.config"), "1");
}

// A sequence gives its values in turn, its name trimmed; a missing sequence or an empty name
// raises the one message naming it, keeping the server's error as the detail.
TEST_F(SessionRoutinesTest, NextSequenceValueOrItsMessage)
{
    db->Exec("CREATE SEQUENCE dbt.sq_teste START 41");
    EXPECT_EQ(routines.NextSequenceValue("dbt.sq_teste"), 41.0);
    EXPECT_EQ(routines.NextSequenceValue("  dbt.sq_teste "), 42.0);

    struct Case {
        const char *label, *name, *message;
    };
    const Case cases[] = {
        {"missing", "dbt.sq_nada", "Sequence dbt.sq_nada não existe!"},
        {"missing, blanks around", " dbt.sq_nada ", "Sequence dbt.sq_nada não existe!"},
        {"empty name", "", "Sequence  não existe!"},
        {"name of no sequence", "dbt.material", "Sequence dbt.material não existe!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        try {
            routines.NextSequenceValue(c.name);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError &erro) {
            EXPECT_EQ(erro.Message().toStdString(), c.message);
            EXPECT_FALSE(erro.SqlState().isEmpty());
            EXPECT_FALSE(erro.Detail().isEmpty());
        }
    }
    // The failures drew nothing from the sequence.
    EXPECT_EQ(routines.NextSequenceValue("dbt.sq_teste"), 43.0);
}

// An image is read from the first row's column; a Null, bytes that are no image, no row or a
// failing statement give no image and never raise.
TEST_F(SessionRoutinesTest, ImageOrNullNeverRaises)
{
    QImage imagem(3, 2, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(imagem.save(&buffer, "PNG"));
    db->Exec("CREATE TABLE dbt.empresa (codigo integer, logo bytea)");
    Query &insere = NewQuery("INSERT INTO dbt.empresa VALUES (1, :logo), (2, NULL), (3, :lixo)");
    insere.ParamByName("logo").SetAsBlob(png);
    insere.ParamByName("lixo").SetAsBlob(QByteArray("not an image"));
    insere.ExecSQL();

    struct Case {
        const char *label, *where;
        bool image;
    };
    const Case cases[] = {
        {"an image", " WHERE codigo = 1", true},
        {"Null", " WHERE codigo = 2", false},
        {"bytes of no image", " WHERE codigo = 3", false},
        {"no row", " WHERE codigo = 4", false},
        {"failing statement", " WHERE codigo = 'x'", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<QImage> lido;
        ASSERT_NO_THROW(lido = routines.ImageOrNull({"SELECT logo FROM dbt.empresa", c.where},
                                                    QStringLiteral("LOGO")));
        ASSERT_EQ(lido != nullptr, c.image);
        if (lido)
            EXPECT_EQ(lido->size(), QSize(3, 2));
    }
    EXPECT_EQ(routines.ImageOrNull({"SELECT logo FROM dbt.nada"}, "LOGO"), nullptr);
}

// Each value goes to the column of its kind, with its own type; other kinds are refused before
// the database is touched; clearing a key leaves the other keys' values.
TEST_F(SessionRoutinesTest, InListTakesValuesByKind)
{
    CreateInList();
    struct Case {
        const char *label;
        Variant value;
        const char *row; // numero|data|caracter as the server prints them
    };
    const Case cases[] = {
        {"integer", Variant(42), "42||"},
        {"large integer", Variant(9007199254740993LL), "9007199254740993||"},
        {"exact decimal", Variant(Decimal::Parse("1234.56")), "1234.56||"},
        {"float", Variant(0.5), "0.5||"},
        {"date", Variant(DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9)), "|2024-03-05 14:07:09|"},
        {"text", Variant("1,5"), "||1,5"},
    };
    int chave = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        routines.InsertInList(++chave, c.value);
        EXPECT_EQ(Server("SELECT concat_ws('|', coalesce(numero::text, ''), "
                         "coalesce(to_char(data, 'YYYY-MM-DD HH24:MI:SS'), ''), "
                         "coalesce(caracter, '')) FROM dbt.clausula WHERE chave = " +
                         std::to_string(chave)),
                  c.row);
    }

    struct Refused {
        const char *label;
        Variant value;
    };
    const Refused refused[] = {
        {"Null", Variant()},
        {"boolean", Variant(true)},
        {"blob", Variant::Blob(QByteArray("ab"))},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.label);
        const int antes = queriesMade;
        try {
            routines.InsertInList(99, r.value);
            ADD_FAILURE() << "accepted";
        } catch (const Exception &erro) {
            EXPECT_EQ(erro.Message().toStdString(), "Tipo de dado inválido!");
        }
        EXPECT_EQ(queriesMade, antes);
    }
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.clausula WHERE chave = 99"), "0");

    routines.InsertInList(1, Variant("outro"));
    routines.ClearInList(1);
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.clausula WHERE chave = 1"), "0");
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.clausula"), "5");
}
