// Shutting the library down (LibExit): nothing may be left to reach a freed object.
#include "core/shell/vexmat_biblioteca.h"

#include "core/dialogs/tf_erro.h"
#include "core/dialogs/tf_pesquisa_global.h"
#include "core/dialogs/tf_pesquisa_global2.h"
#include "core/dialogs/tf_pesquisa_global5.h"
#include "core/shell/exibe_formulario.h"
#include "core/shell/tdatamodule_library.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "tests/core/shell/tf_teste.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

using vex::platform::Application;
using vex::platform::Form;

namespace {

// Loading creates the search dialogs, the error form and the data module, in that order.
TEST(InicializaBiblioteca, CreatesTheSingletonsInOrder)
{
    InicializaBiblioteca();
    const std::vector<QObject *> criados{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                         F_Erro, DataModule_Library};
    for (QObject *singleton : criados)
        EXPECT_NE(singleton, nullptr);
    EXPECT_EQ(Application::Instance().OwnedCount(), 5);
    FinalizaBiblioteca();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
}

// Screens still open are freed while the error form and the data module still exist; then the
// singletons go in the order they were created, each reference cleared before its object goes.
TEST(FinalizaBiblioteca, FreesTheScreensFirstThenTheSingletonsInOrder)
{
    InicializaBiblioteca();
    QStringList liberados;
    const std::vector<std::pair<QObject *, QString>> singletons{
        {F_PesquisaGlobal, "F_PesquisaGlobal"},
        {F_PesquisaGlobal2, "F_PesquisaGlobal2"},
        {F_PesquisaGlobal5, "F_PesquisaGlobal5"},
        {F_Erro, "F_Erro"},
        {DataModule_Library, "DataModule_Library"}};
    for (const auto &[objeto, nome] : singletons) {
        QObject::connect(objeto, &QObject::destroyed,
                         [&liberados, nome = nome] { liberados << nome; });
    }
    // A screen shown and closed (hidden), and another one still on screen.
    CriaEExibeFormulario(F_Teste, 0);
    F_Teste->Close();
    TF_Teste *outra = nullptr;
    Application::Instance().CreateForm(outra)->Show();
    QPointer<TDataModule_Library> modulo = DataModule_Library;
    ASSERT_EQ(TF_Teste::vivos, 2);

    FinalizaBiblioteca();

    EXPECT_EQ(TF_Teste::vivos, 0);
    EXPECT_TRUE(TF_Teste::erroNaDestruicao);
    EXPECT_TRUE(TF_Teste::dataModuleNaDestruicao);
    EXPECT_EQ(liberados, (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                      "F_Erro", "DataModule_Library"}));
    EXPECT_EQ(F_Teste, nullptr);
    EXPECT_EQ(outra, nullptr);
    EXPECT_TRUE(modulo.isNull());
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(vex::platform::Database::Find("Data_Base"), nullptr);
    EXPECT_EQ(Application::Instance().OwnedCount(), 0);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// A form owned by another form goes with its owner; forms of another library's application
// object in the same process are not touched.
TEST(FinalizaBiblioteca, FreesOwnedFormsWithTheirOwnerAndLeavesOtherLibrariesAlone)
{
    InicializaBiblioteca();
    Application outraBiblioteca;
    QPointer<Form> alheio = new Form(outraBiblioteca, nullptr);
    auto *dono = new TF_Teste();
    QPointer<TF_Teste> possuido = new TF_Teste(dono);
    ASSERT_EQ(TF_Teste::vivos, 2);

    FinalizaBiblioteca();

    EXPECT_EQ(TF_Teste::vivos, 0);
    EXPECT_TRUE(possuido.isNull());
    ASSERT_FALSE(alheio.isNull());
    alheio->Free();
}

// The exception handler is detached, so no later exception reaches the freed error form.
TEST(FinalizaBiblioteca, DetachesTheExceptionHandler)
{
    InicializaBiblioteca();
    Application::Instance().SetOnException([](QObject *, const std::exception &) {});
    ASSERT_TRUE(Application::Instance().HasExceptionHandler());
    FinalizaBiblioteca();
    EXPECT_FALSE(Application::Instance().HasExceptionHandler());
}

} // namespace
