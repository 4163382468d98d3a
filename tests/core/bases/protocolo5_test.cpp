// What only the second-generation detail form does: a delete answered in advance, and leaving
// the control being typed in before the unsaved-changes question.
#include "tests/core/bases/bases_fixture.h"
#include "tests/core/bases/formularios_teste.h"

#include <QTest>

#include <libpq-fe.h>

#include <memory>

namespace vex::test {
namespace {

using namespace vex::platform;
using Linhas = std::vector<std::vector<std::string>>;

class Protocolo5Teste : public BasesTeste {
protected:
    void SetUp() override
    {
        BasesTeste::SetUp();
        InsereItem(1, "Anel", "1.00");
        lista = CreateForm<ListaTeste5>();
        lista->Show();
    }
    void TearDown() override
    {
        lista->Free();
        BasesTeste::TearDown();
    }

    ListaTeste5 *lista = nullptr;
};

struct CasoExclusao {
    const char *rotulo;
    bool pergunta;
    int resposta; // the answer given to the question, or the one assumed without it
    bool exclui;
};

const CasoExclusao CasosExclusao[] = {
    {"asked, answered Yes", true, mrYes, true},
    {"asked, answered No", true, mrNo, false},
    {"not asked, Yes assumed", false, mrYes, true},
    {"not asked, No assumed", false, mrNo, false},
    {"not asked, any other answer", false, mrOk, false},
};

TEST_F(Protocolo5Teste, DeleteAskedOrAnsweredInAdvance)
{
    for (const CasoExclusao &caso : CasosExclusao) {
        SCOPED_TRACE(caso.rotulo);
        SuiteDatabase::Get().Admin().Exec("TRUNCATE teste_bases.item");
        InsereItem(1, "Anel", "1.00");
        lista->MainTable->Close();
        lista->MainTable->Open();
        if (caso.pergunta)
            dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(caso.resposta);
        lista->F_Detalhe->ExcluiRegistro(lista->MainTable, caso.pergunta, caso.resposta);
        EXPECT_EQ(Itens().empty(), caso.exclui);
        EXPECT_EQ(lista->MainTable->RecordCount(), caso.exclui ? 0 : 1);
        dialogs.Verify();
    }
}

// Closing while typing: the box's exit handler runs once, before the question, so the typed text
// counts as a change and is what Yes saves.
TEST_F(Protocolo5Teste, CloseWhileTypingLeavesTheBoxBeforeTheQuestion)
{
    dialogs.ExpectModal<DetalheTeste5>([](DetalheTeste5 &f) {
        BasesTeste::Ativa(&f);
        f.DBE_Descricao->setFocus();
        f.DBE_Descricao->selectAll();
        QTest::keyClicks(f.DBE_Descricao, "Argola");
        EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO")->AsString(), "Anel");
        f.B_Sair->click();
        EXPECT_EQ(f.SaidasDescricao, 1);
    });
    dialogs.Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
        .Answer(mrYes);
    lista->B_Altera->click();
    EXPECT_EQ(Itens(), (Linhas{{"1", "Argola", "1.00"}}));
}

} // namespace
} // namespace vex::test

namespace vex::test {
namespace {

// With the connection found lost under an open detail form (the server stopped, a save failed),
// the form that holds a change closes as it is: nothing can be looked up or saved, and no
// question keeps the user in.
TEST_F(Protocolo5Teste, ALostConnectionLetsTheDetailClose)
{
    bool fechou = false;
    dialogs.ExpectModal<DetalheTeste5>([&](DetalheTeste5 &f) {
        f.MainTable->FieldByName("DESCRICAO")->SetAsString("Argola");
        SuiteDatabase::Get().Admin().Exec("SELECT pg_terminate_backend(" +
                                          std::to_string(PQbackendPID(sessao->Conexao().get())) +
                                          ")");
        f.B_Grava->click();
        ASSERT_EQ(erros.size(), 1);
        EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO")->AsString(), "Argola");
        f.B_Sair->click();
        fechou = f.ModalResult() != mrNone;
    });
    lista->B_Altera->click();
    EXPECT_TRUE(fechou);
}

} // namespace
} // namespace vex::test
