// How the screens show their main form: the clock check of modal shows, and non-modal shows.
#include "core/shell/exibe_formulario.h"

#include "core/shell/relogio_local.h"
#include "core/shell/tdatamodule_library.h"
#include "core/shell/vexmat_biblioteca.h"
#include "platform/db/errors.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/routines/sessao_teste.h"
#include "tests/core/shell/relogio_servidor.h"
#include "tests/core/shell/tf_teste.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace vex::platform;

namespace {

constexpr double UmSegundo = 1.0 / 86400;

class ExibeFormularioTest : public testing::Test {
protected:
    void SetUp() override
    {
        InicializaBiblioteca();
        vex::test::ParaRelogioDoServidor(*conexao, "2026-03-10 12:00:00");
        SincronizaSessao(conexao->get());
    }
    void TearDown() override
    {
        DefineRelogioLocal(nullptr);
        FinalizaBiblioteca();
    }

    // The local clock stands `deslocamento` days away from the server's.
    void RelogioLocalA(double deslocamento)
    {
        DefineRelogioLocal([this, deslocamento] { return servidor + deslocamento; });
    }

    const DateTime servidor = DateTime::EncodeDateTime(2026, 3, 10, 12, 0, 0);
    std::unique_ptr<vex::test::Connection> conexao = vex::test::ConexaoDeUsuario("SHELL_TELA");
    ScriptedDialogs dialogos;
};

// Up to three hours apart, either way, the form is shown; one second more and the warning is
// shown instead. Either way the form is freed before the call returns.
TEST_F(ExibeFormularioTest, ModalShowChecksTheServersClock)
{
    const struct {
        const char *rotulo;
        double deslocamento; // local clock minus server clock, in days
        bool mostra;
    } casos[] = {
        {"same moment", 0, true},
        {"local exactly 0.125 day ahead", 0.125, true},
        {"local exactly 0.125 day behind", -0.125, true},
        {"server 0.125 day and one second ahead", -0.125 - UmSegundo, false},
        {"server 0.125 day and one second behind", 0.125 + UmSegundo, false},
        {"days apart", 3, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        RelogioLocalA(caso.deslocamento);
        bool mostrado = false;
        if (caso.mostra) {
            dialogos.ExpectModal<TF_Teste>([&](TF_Teste &form) {
                mostrado = form.mostrado;
                form.SetModalResult(mrOk);
            });
        } else {
            dialogos.Expect(Message::Warning, MensagemRelogioDivergente).WithButtons(Buttons::Ok);
        }
        Application::Instance().CreateForm(F_Teste);
        ExibeFormulario(F_Teste, true);
        dialogos.Verify();
        EXPECT_EQ(mostrado, caso.mostra);
        EXPECT_EQ(F_Teste, nullptr);
        EXPECT_EQ(TF_Teste::vivos, 0);
    }
}

// The export's form is created into its reference and freed again after a modal run.
TEST_F(ExibeFormularioTest, CriaEExibeFormularioCreatesIntoTheReference)
{
    RelogioLocalA(0);
    TF_Teste *durante = nullptr;
    dialogos.ExpectModal<TF_Teste>([&](TF_Teste &form) {
        durante = F_Teste;
        EXPECT_EQ(durante, &form);
        form.SetModalResult(mrOk);
    });
    CriaEExibeFormulario(F_Teste, 1);
    EXPECT_NE(durante, nullptr);
    EXPECT_EQ(F_Teste, nullptr);
    EXPECT_EQ(TF_Teste::vivos, 0);
}

// Without waiting there is no clock check and the form stays alive. While it lives, a later call
// shows that same form again instead of making a second one into the reference: a modal call
// while it is on screen only brings it to the front, and after it was closed (hidden) a modal
// call runs it and frees it. Closing hides it; the library frees it when it unloads.
TEST_F(ExibeFormularioTest, NonModalShowSkipsTheCheckAndKeepsTheForm)
{
    RelogioLocalA(5);
    CriaEExibeFormulario(F_Teste, 0);
    QPointer<TF_Teste> primeiro = F_Teste;
    ASSERT_TRUE(primeiro);
    EXPECT_TRUE(primeiro->isVisible());
    EXPECT_TRUE(primeiro->mostrado);

    CriaEExibeFormulario(F_Teste, 0);
    EXPECT_EQ(F_Teste, primeiro.data());
    EXPECT_EQ(TF_Teste::vivos, 1);
    CriaEExibeFormulario(F_Teste, 1);
    EXPECT_EQ(F_Teste, primeiro.data());
    EXPECT_TRUE(primeiro->isVisible());
    EXPECT_EQ(TF_Teste::vivos, 1);

    primeiro->Close();
    ASSERT_TRUE(primeiro);
    EXPECT_FALSE(primeiro->isVisible());
    EXPECT_EQ(F_Teste, primeiro.data());

    RelogioLocalA(0);
    bool modal = false;
    dialogos.ExpectModal<TF_Teste>([&](TF_Teste &form) {
        modal = &form == primeiro.data();
        form.SetModalResult(mrOk);
    });
    CriaEExibeFormulario(F_Teste, 1);
    dialogos.Verify();
    EXPECT_TRUE(modal);
    EXPECT_EQ(F_Teste, nullptr);
    EXPECT_EQ(TF_Teste::vivos, 0);
}

// When the server cannot be asked the error reaches the caller, and the form is freed still.
TEST_F(ExibeFormularioTest, AFailedClockReadStillFreesTheForm)
{
    DataModule_Library->Database1->Detach();
    Application::Instance().CreateForm(F_Teste);
    EXPECT_THROW(ExibeFormulario(F_Teste, true), vex::platform::Exception);
    EXPECT_EQ(F_Teste, nullptr);
    EXPECT_EQ(TF_Teste::vivos, 0);
}

} // namespace
