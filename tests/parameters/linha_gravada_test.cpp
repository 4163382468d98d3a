// Two sessions editing one company's parameters: the row is written whole, so a save is refused
// when another session changed a column since the editor read the row, and the user's values stay
// on screen; a column the editor does not write is no conflict.
#include "parameters/linha_gravada.h"
#include "platform/ui/db_check_box.h"
#include "tests/parameters/editor_real_fixture.h"

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;
namespace ui = vex::platform;

namespace {

const char *const Alterada = "ATENÇÃO! Estes Parâmetros foram alterados por outro usuário! Por "
                             "favor, saia e entre novamente nestes Parâmetros para Atualizar sua "
                             "tela!";
// The rows another session can lock at once.
const char *const Livres = "SELECT count(*) FROM (SELECT 1 FROM orbeq_mat.parametro_materiais "
                           "FOR UPDATE SKIP LOCKED) livres";
const char *const Excluida =
    "ATENÇÃO! Estes Parâmetros foram excluídos por outro usuário. Por favor verifique.";

class GravacaoConcorrente : public EditorParametrosReal {
protected:
    void SetUp() override
    {
        EditorParametrosReal::SetUp();
        SuiteDatabase::Get().Admin().Exec("TRUNCATE orbeq_mat.parametro_materiais");
    }
    // What another user saves meanwhile, on a session of its own.
    static void OutraSessao(const std::string &sql) { SuiteDatabase::Get().Admin().Exec(sql); }
};

// User B saves while user A has the row open; A's save of another column is refused with the
// message, writes nothing and keeps A's value on screen, unless B's change left every column A
// writes as A read it.
TEST_F(GravacaoConcorrente, ChangeOfAnotherSessionIsNeverReverted)
{
    const struct {
        const char *nome;
        const char *outra;    // what the other session saves meanwhile
        const char *mensagem; // nullptr: A's save goes through
        const char *coluna;   // a column B changed, and what it holds after A's save
        const char *valor;
    } casos[] = {
        {"a flag ticked", "UPDATE orbeq_mat.parametro_materiais SET isenta_ipi = 1", Alterada,
         "isenta_ipi", "1"},
        {"a text typed", "UPDATE orbeq_mat.parametro_materiais SET complemento_titulo = 'DO OUTRO'",
         Alterada, "complemento_titulo", "DO OUTRO"},
        {"a code chosen", "UPDATE orbeq_mat.parametro_materiais SET tipo_mov_ajuste_entrada = 3",
         Alterada, "tipo_mov_ajuste_entrada", "3"},
        {"a flag ticked and unticked",
         "UPDATE orbeq_mat.parametro_materiais SET isenta_ipi = 1;"
         "UPDATE orbeq_mat.parametro_materiais SET isenta_ipi = 0",
         nullptr, "isenta_ipi", "0"},
        {"a column the editor does not write",
         "UPDATE orbeq_mat.parametro_materiais SET senha_invoicecare = 'segredo'", nullptr,
         "senha_invoicecare", "segredo"},
        {"the row deleted", "DELETE FROM orbeq_mat.parametro_materiais", Excluida, nullptr,
         nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        SuiteDatabase::Get().Admin().Exec("TRUNCATE orbeq_mat.parametro_materiais");
        Armazena(1, "isenta_ipi = 0");
        Editor();
        Altera(1, [&](TF_Parametros_Materiais_Detalhe &e) {
            Define("DIAS_FUTUROS_ESTOQUE", Variant(60));
            OutraSessao(c.outra);
            if (c.mensagem)
                dialogs->Expect(Message::Error, c.mensagem);
            EXPECT_EQ(Grava(e), c.mensagem == nullptr) << erros.join(u'\n').toStdString();
            dialogs->Verify();
            EXPECT_FALSE(sessao->Database().InTransaction());
            if (c.mensagem) {
                EXPECT_EQ(lista->Q_Parametros->State(), ui::dsEdit);
                EXPECT_EQ(Campo("DIAS_FUTUROS_ESTOQUE"), "60");
                dialogs->Expect(Message::Confirmation, DadosAlterados).Answer(ui::mrNo);
            }
            e.B_Sair->click();
        });
        if (c.coluna) {
            EXPECT_EQ(Armazenado(1, c.coluna), c.valor);
            EXPECT_EQ(Armazenado(1, "dias_futuros_estoque"), c.mensagem ? "30" : "60");
        } else
            EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);
    }
}

// After the refusal the user opens the row again, sees the other user's change, and saves both.
TEST_F(GravacaoConcorrente, OpenedAgainTheRowSavesBothChanges)
{
    Armazena(1, "isenta_ipi = 0");
    Editor();
    Altera(1, [this](TF_Parametros_Materiais_Detalhe &e) {
        Define("DIAS_FUTUROS_ESTOQUE", Variant(60));
        OutraSessao("UPDATE orbeq_mat.parametro_materiais SET isenta_ipi = 1");
        dialogs->Expect(Message::Error, Alterada);
        EXPECT_FALSE(Grava(e));
        dialogs->Expect(Message::Confirmation, DadosAlterados).Answer(ui::mrNo);
        e.B_Sair->click();
    });
    Editor();
    Altera(1, [this](TF_Parametros_Materiais_Detalhe &e) {
        EXPECT_TRUE(e.ckbIsentaIPI->isChecked());
        Define("DIAS_FUTUROS_ESTOQUE", Variant(60));
        e.B_Grava->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Armazenado(1, "isenta_ipi"), "1");
    EXPECT_EQ(Armazenado(1, "dias_futuros_estoque"), "60");
}

// The save holds the stored row locked from its check to its commit: another session's write of
// the row waits for it and then finds the saved values.
TEST_F(GravacaoConcorrente, CheckedRowStaysLockedUntilTheCommit)
{
    Armazena(1);
    Editor();
    ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(1)));
    lista->Q_Parametros->Edit();
    sessao->Database().StartTransaction();
    EXPECT_EQ(VerificaLinhaGravada(*lista->Q_Parametros), QString());
    // Another session cannot take the row while the check holds it.
    EXPECT_EQ(Valor(Livres), "0");
    sessao->Database().Rollback();
    EXPECT_EQ(Valor(Livres), "1");
    lista->Q_Parametros->Cancel();
}

} // namespace
