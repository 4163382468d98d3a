// The choice of the target company of a rule set copy: the session's companies but the set's
// own, the two warnings that keep the dialog open, and Sair.
#include "approval/forms/tf_alcadas_compra_copia.h"
#include "approval/vexalc_biblioteca.h"

#include "core_xe/shell/biblioteca_xe.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core_xe/conexao_xe_teste.h"

#include <QComboBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::SuiteDatabase;

namespace {

class CopiaTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SuiteDatabase::Get().Admin().Exec(R"(
            DELETE FROM orbeq_fis.empresa WHERE codigo_empresa IN (81, 82, 83);
            INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social, cgc) VALUES
                (81, 'Beta Ltda', '1'), (82, 'Alfa S.A.', '2'), (83, 'Gama ME', '3');
            DELETE FROM orbeq.empresa_usuario WHERE username IN ('XE_COPIA', 'XE_COPIA_UMA');
            INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES
                ('XE_COPIA', 81), ('XE_COPIA', 82), ('XE_COPIA', 83), ('XE_COPIA_UMA', 81);
        )");
    }
    void TearDown() override
    {
        if (copia)
            copia->Free();
        dialogs.Verify();
        FinalizaBiblioteca();
    }
    void Abre(const std::string &usuario)
    {
        InicializaBiblioteca();
        SincronizaConexao(vex::test::TextoConexao(usuario).constData());
        copia = CreateForm<TF_Alcadas_Compra_Copia>();
    }

    ScriptedDialogs dialogs;
    TF_Alcadas_Compra_Copia *copia = nullptr;
};

// The set's own company is never offered; without a choice the warning keeps the dialog open; the
// chosen company is returned.
TEST_F(CopiaTest, OffersTheOtherCompaniesAndNeedsAChoice)
{
    Abre("XE_COPIA");
    dialogs.ExpectModal<TF_Alcadas_Compra_Copia>([&](TF_Alcadas_Compra_Copia &f) {
        EXPECT_EQ(f.windowTitle(), "Alçadas de Compras Suprimentos - Cópia ");
        ASSERT_EQ(f.cbEmpresa->count(), 2);
        EXPECT_EQ(f.cbEmpresa->itemText(0), "( 82) Alfa S.A.");
        EXPECT_EQ(f.cbEmpresa->itemText(1), "( 83) Gama ME");
        dialogs.Expect(Message::Warning,
                       "É necessário selecionar uma Empresa destino para realizar a cópia.");
        f.b_Copiar->click();
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.cbEmpresa->setCurrentIndex(1);
        f.b_Copiar->click();
    });
    EXPECT_EQ(copia->Executa(Variant(81)), Variant(83));

    dialogs.ExpectModal<TF_Alcadas_Compra_Copia>(
        [](TF_Alcadas_Compra_Copia &f) { f.B_Sair->click(); });
    EXPECT_TRUE(copia->Executa(Variant(81)).IsNull());
}

// A session with no other company: the warning, the dialog still open.
TEST_F(CopiaTest, NoOtherCompany)
{
    Abre("XE_COPIA_UMA");
    dialogs.ExpectModal<TF_Alcadas_Compra_Copia>([&](TF_Alcadas_Compra_Copia &f) {
        EXPECT_EQ(f.cbEmpresa->count(), 0);
        dialogs.Expect(Message::Warning,
                       "Não há uma Empresa destino disponível para realizar a cópia.");
        f.b_Copiar->click();
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.B_Sair->click();
    });
    EXPECT_TRUE(copia->Executa(Variant(81)).IsNull());
}

} // namespace
