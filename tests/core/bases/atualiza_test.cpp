// Reading the current row of a first-generation list again: only that row changes, it holds
// nothing pending afterwards, the grid keeps its place, and nothing is written.
#include "tests/core/bases/bases_fixture.h"
#include "tests/core/bases/formularios_teste.h"

#include <memory>

namespace vex::test {
namespace {

using namespace vex::platform;
using Linhas = std::vector<std::vector<std::string>>;

class AtualizaTeste : public BasesTeste {
protected:
    void SetUp() override
    {
        BasesTeste::SetUp();
        InsereItem(1, "Anel", "1.00");
        InsereItem(2, "Bucha", "2.00");
        InsereItem(3, "Cunha", "3.00");
        lista = CreateForm<ListaTeste2>();
        lista->Show();
        lista->MainTable->Locate("CODIGO", 2);
        // Another session changes the row behind the list's back.
        SuiteDatabase::Get().Admin().Exec(
            "UPDATE teste_bases.item SET descricao = 'Bucha nova', valor = 5 WHERE codigo = 2");
    }
    void TearDown() override
    {
        lista->Free();
        BasesTeste::TearDown();
    }

    QString Descricao() const { return lista->MainTable->FieldByName("DESCRICAO")->AsString(); }

    ListaTeste2 *lista = nullptr;
};

TEST_F(AtualizaTeste, CurrentRowTakesTheDatabaseValuesWithoutReopening)
{
    lista->AtualizaValueFields("CODIGO");
    EXPECT_EQ(lista->MainTable->RecNo(), 2);
    EXPECT_EQ(Descricao(), "Bucha nova");
    EXPECT_EQ(lista->MainTable->FieldByName("VALOR")->AsString(), "5");
    EXPECT_EQ(lista->MainTable->GetUpdateStatus(), usUnmodified);
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    EXPECT_EQ(lista->MainTable->FieldByName("DESCRICAO")->OldValue().AsString(), "Bucha nova");

    // The row is an ordinary one again: an edit saved later writes against its new values.
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("VALOR")->SetAsInteger(6);
    lista->MainTable->Post();
    lista->MainTable->ApplyUpdates(0);
    lista->MainTable->CommitUpdates();
    EXPECT_EQ(Itens(),
              (Linhas{{"1", "Anel", "1.00"}, {"2", "Bucha nova", "6.00"}, {"3", "Cunha", "3.00"}}));
}

// A change of the current row not yet applied gives way to the database's values, and is never
// written.
TEST_F(AtualizaTeste, PendingChangeOfTheCurrentRowIsDroppedNotWritten)
{
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("DESCRICAO")->SetAsString("Digitada");
    lista->MainTable->Post();
    ASSERT_TRUE(lista->MainTable->UpdatesPending());

    lista->AtualizaValueFields("CODIGO");
    EXPECT_EQ(Descricao(), "Bucha nova");
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    EXPECT_EQ(Itens()[1], (std::vector<std::string>{"2", "Bucha nova", "5.00"}));
}

// A key that finds no row leaves the row as it was.
TEST_F(AtualizaTeste, KeyFindingNoRowLeavesTheRowAsItWas)
{
    SuiteDatabase::Get().Admin().Exec("DELETE FROM teste_bases.item WHERE codigo = 2");
    lista->AtualizaValueFields("CODIGO");
    EXPECT_EQ(Descricao(), "Bucha");
    EXPECT_EQ(lista->MainTable->RecordCount(), 3);
}

// Changes of other rows not yet applied are neither applied nor lost: only the current row is
// read again, and the other row's change is written later by its own save.
TEST_F(AtualizaTeste, OtherPendingRowsKeepTheirChangesUnwritten)
{
    lista->MainTable->Locate("CODIGO", 3);
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("DESCRICAO")->SetAsString("Cunha pendente");
    lista->MainTable->Post();
    lista->MainTable->Locate("CODIGO", 2);

    lista->AtualizaValueFields("CODIGO");
    EXPECT_EQ(Descricao(), "Bucha nova");
    EXPECT_EQ(lista->MainTable->GetUpdateStatus(), usUnmodified);
    lista->MainTable->Locate("CODIGO", 3);
    EXPECT_EQ(lista->MainTable->GetUpdateStatus(), usModified);
    EXPECT_EQ(Descricao(), "Cunha pendente");
    EXPECT_EQ(Itens()[2], (std::vector<std::string>{"3", "Cunha", "3.00"}));

    lista->MainTable->ApplyUpdates(0);
    lista->MainTable->CommitUpdates();
    EXPECT_EQ(Itens(), (Linhas{{"1", "Anel", "1.00"},
                               {"2", "Bucha nova", "5.00"},
                               {"3", "Cunha pendente", "3.00"}}));
}

// The initial SQL's parameters are handed to the re-read by position.
TEST_F(AtualizaTeste, ParametersOfTheInitialSqlAreHandedOver)
{
    auto outra = CreateForm<ListaTeste2>();
    outra->MainTable->SQL.SetText(
        "SELECT I.CODIGO, I.DESCRICAO, I.VALOR FROM teste_bases.item I WHERE I.VALOR >= :minimo");
    outra->MainTable->ParamByName("minimo").SetAsInteger(2);
    outra->Show();
    ASSERT_TRUE(outra->MainTable->Locate("CODIGO", 2));
    outra->AtualizaValueFields("CODIGO");
    EXPECT_EQ(outra->MainTable->FieldByName("DESCRICAO")->AsString(), "Bucha nova");

    // With a bound that excludes the row, the key finds nothing and the row stays.
    SuiteDatabase::Get().Admin().Exec("UPDATE teste_bases.item SET valor = 1 WHERE codigo = 2");
    outra->AtualizaValueFields("CODIGO");
    EXPECT_EQ(outra->MainTable->FieldByName("VALOR")->AsString(), "5");
    outra->Free();
}

// The key's name is written into the statement, so only a plain name is taken: anything else is
// refused before the server sees it, and the row stays as it was.
TEST_F(AtualizaTeste, KeyNameThatIsNoPlainNameIsRefused)
{
    for (const char *chave :
         {"CODIGO = 2 OR CODIGO", "CODIGO; DELETE FROM teste_bases.item --", "\"CODIGO\"", ""}) {
        SCOPED_TRACE(chave);
        try {
            lista->AtualizaValueFields(QString::fromUtf8(chave));
            ADD_FAILURE() << "no error";
        } catch (const Exception &erro) {
            EXPECT_TRUE(erro.Message().startsWith("Nome inválido em pChaveUnica"))
                << erro.Message().toStdString();
        }
        EXPECT_EQ(Descricao(), "Bucha");
    }
    EXPECT_EQ(Itens().size(), 3u);
}

} // namespace
} // namespace vex::test
