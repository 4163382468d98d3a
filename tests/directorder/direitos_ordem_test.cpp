// The direct order editor within the session's rights: without the update right an order opens
// read-only, its text boxes and memo taking no typing; without the delete right "Exclui" is
// refused before anything is asked.
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"
#include "tests/directorder/ordem_compra_direta_fixture.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::OrdemCompraDiretaTeste;

namespace {

const char *const Previsao = "trunc(sysdate()) + 5";

class DireitosOrdemTest : public OrdemCompraDiretaTeste {
protected:
    // A login user with these rights (no_insert, no_update, no_delete) on company 1.
    static void Usuario(const std::string &usuario, const std::string &direitos)
    {
        auto &banco = vex::test::SuiteDatabase::Get();
        banco.EnsureLoginUser(usuario);
        banco.Admin().Exec(
            "INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES ('" + usuario +
            "', 1) ON CONFLICT DO NOTHING");
        banco.Admin().Exec("DELETE FROM orbeq.direito_usuario WHERE username = '" + usuario +
                           "'; INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, "
                           "no_delete) VALUES ('" +
                           usuario + "', " + direitos + ")");
    }
    static std::string Ordem(const std::string &coluna)
    {
        return Admin("SELECT " + coluna +
                     " FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 981");
    }
};

// Each text box and the memo of a read-only order: nothing typed reaches the order, and nothing
// is asked or written on leaving.
TEST_F(DireitosOrdemTest, WithoutUpdateRightTheEditorTakesNoTyping)
{
    Usuario("COMPRADOR2", "0, 1, 0");
    InsereOrdem(981, "NULL", 0, 0, Previsao, 10);
    AbreLista("COMPRADOR2");
    VaiPara(981);
    dialogs->ExpectModal<TF_OrdemCompraDiretaDetalhe>([](TF_OrdemCompraDiretaDetalhe &f) {
        QApplication::setActiveWindow(&f);
        struct Caixa {
            QWidget *controle;
            const char *campo;
        };
        for (const Caixa &caixa :
             {Caixa{f.edtValorFrete, "FRETE"}, Caixa{f.edtDesconto, "DESCONTO"},
              Caixa{f.edtFornecedor, "CODIGO_FORNECEDOR"},
              Caixa{f.edtJustificativa, "OBSERVACAO"}}) {
            SCOPED_TRACE(caixa.campo);
            const QString antes = f.MainTable->FieldByName(caixa.campo)->AsString();
            EXPECT_TRUE(dynamic_cast<DataAwareControl *>(caixa.controle)->ReadOnly());
            caixa.controle->setFocus();
            QTest::keyClicks(caixa.controle, "9");
            f.edtAcrescimo->setFocus();
            EXPECT_EQ(f.MainTable->FieldByName(caixa.campo)->AsString(), antes);
        }
        f.B_Sair->click();
    });
    lista->btnAltera->click();
    EXPECT_EQ(Ordem("frete || '/' || coalesce(observacao, '-')"), "0.00/-");
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
}

// Without the delete right the order is not deleted and nothing is asked, even through the
// button's handler; with it, the question comes first.
TEST_F(DireitosOrdemTest, DeleteRefusedBeforeTheQuestion)
{
    Usuario("OC_SEM_EXCLUSAO", "0, 0, 1");
    InsereOrdem(981, "NULL", 0, 0, Previsao, 10);
    AbreLista("OC_SEM_EXCLUSAO");
    VaiPara(981);
    EXPECT_FALSE(lista->btnExclui->isEnabled());
    dialogs->Expect(Message::Warning, "Usuário sem permissão para excluir registros.");
    lista->B_ExcluiClick();
    dialogs->Verify();
    EXPECT_EQ(Ordem("count(*)"), "1");
    EXPECT_TRUE(lista->MainTable->Locate("NUMERO_ORDEM_COMPRA", Variant(981)));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

} // namespace
