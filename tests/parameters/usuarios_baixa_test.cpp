// The write-off users of the parameters editor: only holders of the application role not yet
// listed are offered, additions and removals are written at once and seen by another session,
// and the permission switches the list's actions.
#include "core/dialogs/tf_pesquisa_global.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_grid.h"
#include "tests/parameters/parametros_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

class UsuariosBaixa : public ParametrosTeste {
protected:
    void SetUp() override
    {
        ParametrosTeste::SetUp();
        SuiteDatabase &banco = SuiteDatabase::Get();
        banco.EnsureLoginUser("BAIXA_COM_PAPEL");
        banco.EnsureLoginUser("BAIXA_JA_LISTADO");
        banco.Admin().Exec("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                           "'BAIXA_SEM_PAPEL') THEN CREATE ROLE \"BAIXA_SEM_PAPEL\" LOGIN; END IF; "
                           "END $$");
        banco.Admin().Exec("INSERT INTO orbeq_mat.parametro_materiais_usuario_cp VALUES "
                           "(900, 'BAIXA_JA_LISTADO', 1)");
        if (!F_PesquisaGlobal)
            vex::platform::Application::Instance().CreateForm(F_PesquisaGlobal);
        AbreLista();
        NovaLinhaValida(1);
        ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
        lista->Q_Parametros->Edit();
        Define("PERMITE_BAIXAR_DIVERGENCIA_NE", Variant(1));
        e = lista->Detalhe;
        e->FormShow();
    }

    std::vector<std::string> Listados()
    {
        std::vector<std::string> nomes;
        for (const auto &l : SuiteDatabase::Get().Admin().Rows(
                 "SELECT usuario FROM orbeq_mat.parametro_materiais_usuario_cp "
                 "WHERE codigo_empresa = 1 ORDER BY usuario"))
            nomes.push_back(l[0]);
        return nomes;
    }

    TF_Parametros_Materiais_Detalhe *e = nullptr;
};

// Only holders of the role not yet listed are offered; the chosen one is written at once, the
// row saved first and put back into edit.
TEST_F(UsuariosBaixa, AddsAHolderOfTheRole)
{
    EXPECT_EQ(e->Q_Compras_Usuarios->RecordCount(), 1);
    QStringList oferecidos;
    dialogs->ExpectModal<TF_PesquisaGlobal>([&oferecidos](TF_PesquisaGlobal &f) {
        f.Word_Search->setText("BAIXA");
        f.B_Pesquisa->click();
        for (f.Query->First(); !f.Query->Eof(); f.Query->Next())
            oferecidos << f.Query->FieldByName("Usuário")->AsString();
        f.Query->First();
        f.SetModalResult(vex::platform::mrOk);
    });
    e->btnIncluiUsuario->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(oferecidos, QStringList{"BAIXA_COM_PAPEL"});
    EXPECT_EQ(Listados(), (std::vector<std::string>{"BAIXA_COM_PAPEL", "BAIXA_JA_LISTADO"}));
    EXPECT_EQ(e->Q_Compras_Usuarios->RecordCount(), 2);
    // Written and committed: another session sees it; the row was saved and is edited again.
    auto outra = ConexaoDeUsuario(UsuarioParametros);
    EXPECT_EQ(outra->Value("SELECT count(*) FROM orbeq_mat.parametro_materiais_usuario_cp "
                           "WHERE usuario = 'BAIXA_COM_PAPEL'"),
              "1");
    EXPECT_EQ(Armazenado(1, "permite_baixar_divergencia_ne"), "1");
    EXPECT_EQ(lista->Q_Parametros->State(), vex::platform::dsEdit);
    EXPECT_FALSE(sessao->Database().InTransaction());
}

// Removing asks first; No keeps the user.
TEST_F(UsuariosBaixa, RemovesAfterTheQuestion)
{
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(vex::platform::mrNo);
    e->btnExcluiUsuario->click();
    EXPECT_EQ(Listados(), std::vector<std::string>{"BAIXA_JA_LISTADO"});
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(vex::platform::mrYes);
    e->btnExcluiUsuario->click();
    EXPECT_EQ(Listados(), std::vector<std::string>());
    EXPECT_TRUE(e->Q_Compras_Usuarios->IsEmpty());
    EXPECT_FALSE(sessao->Database().InTransaction());
}

// Without the permission the list's actions are off, its keys included.
TEST_F(UsuariosBaixa, PermissionSwitchesTheActions)
{
    e->show();
    e->DBCheckBox6->click();
    EXPECT_EQ(lista->Q_Parametros->FieldByName("PERMITE_BAIXAR_DIVERGENCIA_NE")->AsString(), "0");
    EXPECT_FALSE(e->btnIncluiUsuario->isEnabled());
    EXPECT_FALSE(e->btnExcluiUsuario->isEnabled());
    EXPECT_FALSE(e->dbgUsuarios->isEnabled());
    EXPECT_FALSE(e->AdicionaUsuario1->isEnabled());
    EXPECT_FALSE(e->ExcluiUsuario1->isEnabled());
    e->ExcluiUsuario1->trigger(); // no question: an unexpected one fails the test
    EXPECT_EQ(Listados(), std::vector<std::string>{"BAIXA_JA_LISTADO"});
    e->DBCheckBox6->click();
    EXPECT_TRUE(e->AdicionaUsuario1->isEnabled());
    EXPECT_FALSE(e->ModificaUsuario1->isVisible());
    EXPECT_EQ(e->AdicionaUsuario1->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(e->ExcluiUsuario1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

} // namespace
