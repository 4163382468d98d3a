/*
 * Gives each test a rebuilt schema and a chain of connection, session, query, data source and
 * form, then takes that chain down from the form back to the connection. The query stays closed
 * until OpenMaterials and the form hidden until ShowForm, so a test can wire its controls first.
 * Server reads on the admin connection and so sees only what the test's own connection has
 * committed.
 */
#include "tests/platform/ui/ui_db_fixture.h"

#include <QApplication>

namespace vex::test {

using namespace vex::platform;

void UiDbTest::SetUp()
{
    SuiteDatabase &suite = SuiteDatabase::Get();
    suite.Admin().Exec("SET client_min_messages = warning");
    // Clears what the previous test left, as TearDown doesn't drop the schema.
    suite.Admin().Exec("DROP SCHEMA IF EXISTS uit CASCADE");
    suite.Admin().Exec("CREATE SCHEMA uit");
    suite.Admin().Exec(R"(CREATE TABLE uit.material (
        codigo integer PRIMARY KEY, nome varchar2(60) NOT NULL, quantidade numeric(12,2),
        ativo numeric(1), tipo varchar2(1), cadastro oracle.date, hora varchar2(5),
        unidade varchar2(3)))");
    suite.Admin().Exec(R"(INSERT INTO uit.material VALUES
        (1, 'PARAFUSO', 1234.5, 1, 'U', '2024-03-05 00:00:00', '08:30', 'UN'),
        (2, 'PORCA', 10, 0, 'I', NULL, NULL, 'KG'),
        (3, 'ARRUELA', NULL, 1, NULL, '2023-12-31 00:00:00', NULL, NULL))");
    suite.Admin().Exec(R"(CREATE TABLE uit.unidade (sigla varchar2(3) PRIMARY KEY,
        descricao varchar2(30)))");
    suite.Admin().Exec(R"(INSERT INTO uit.unidade VALUES ('UN', 'Unidade'), ('KG', 'Quilograma'),
        ('CX', 'Caixa'))");
    connection = suite.Connect();
    db = std::make_unique<Database>();
    db->SetDatabaseName("Data_Base");
    db->Adopt(connection->get());
    Q = std::make_unique<Query>();
    Q->SetDatabase(db.get());
    DS = std::make_unique<DataSource>();
    DS->SetDataSet(Q.get());
    form = CreateForm<Form>();
    form->resize(600, 400);
}

void UiDbTest::TearDown()
{
    // Freed first, while the data source its controls may point to still exists.
    if (form)
        form->Free();
    DS.reset();
    Q.reset();
    db.reset();
    connection.reset();
}

void UiDbTest::OpenMaterials()
{
    Q->SQL.SetText("SELECT * FROM uit.material ORDER BY codigo");
    Q->Open();
}

std::string UiDbTest::Server(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Value(sql);
}

void UiDbTest::ShowForm()
{
    form->Show();
    QApplication::setActiveWindow(form);
}

} // namespace vex::test
