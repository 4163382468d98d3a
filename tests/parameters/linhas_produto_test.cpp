// The product lines of the parameters editor: only the company's active groups with available
// materials are listed, a line code is checked against the product lines and written at once,
// an erased code clears the line, and the BRC switch opens the list for editing.
#include "core/dialogs/tf_pesquisa_global5.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_grid.h"
#include "tests/parameters/parametros_fixture.h"

#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

class LinhasProduto : public ParametrosTeste {
protected:
    void SetUp() override
    {
        ParametrosTeste::SetUp();
        SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
    (810, 'CENTRAL EMPRESA 1', 1), (820, 'CENTRAL EMPRESA 2', 2) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.familia (codigo_familia, nome, codigo_almoxarifado) VALUES
    (81, 'TINTAS', 810), (82, 'VERNIZES', 820) ON CONFLICT DO NOTHING;
DELETE FROM orbeq_mat.grupo WHERE codigo_familia IN (81, 82);
INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, sequencial_linha) VALUES
    (81, 1, 'ACRILICAS', 1, 1), (81, 2, 'ESMALTES', 0, NULL), (81, 3, 'EPOXI', 1, NULL),
    (81, 4, 'LATEX', 1, NULL), (82, 1, 'MARITIMOS', 1, NULL);
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, situacao,
                                codigo_almoxarifado) VALUES
    -- no storeroom of its own: its family's, of company 1
    (8101, 'TINTA ACRILICA', 81, 1, 'D', NULL),
    -- an inactive group never appears
    (8102, 'ESMALTE', 81, 2, 'D', NULL),
    -- not available
    (8103, 'EPOXI', 81, 3, 'I', NULL),
    -- its own storeroom belongs to company 2
    (8104, 'LATEX', 81, 4, 'D', 820),
    -- its own storeroom is company 1's, its family's is not
    (8201, 'VERNIZ MARITIMO', 82, 1, 'D', 810)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
    (1, 'L1', 'LINHA UM'), (2, 'L2', 'LINHA DOIS') ON CONFLICT DO NOTHING;
)");
        AbreLista();
        NovaLinhaValida(1);
        Define("UTILIZA_NORMATIVA_BRC", Variant(1));
        ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
        e = lista->Detalhe;
        e->FormShow();
    }

    static std::string LinhaGravada(int familia, int grupo)
    {
        return Valor("SELECT coalesce(CAST(sequencial_linha AS text), 'NULL') FROM orbeq_mat.grupo "
                     "WHERE codigo_familia = " +
                     std::to_string(familia) + " AND codigo_grupo = " + std::to_string(grupo));
    }

    // Types a line code on a group's row and posts it, as leaving the cell does.
    void DigitaLinha(int familia, int grupo, const QString &codigo)
    {
        ASSERT_TRUE(e->Q_MateriaisBRC->Locate("CODIGO_FAMILIA;CODIGO_GRUPO",
                                              std::vector<Variant>{Variant(familia), Variant(grupo)}));
        e->Q_MateriaisBRC->Edit();
        e->Q_MateriaisBRC->FieldByName("CODIGO_LINHA")->SetAsString(codigo);
        try {
            e->Q_MateriaisBRC->Post();
        } catch (const vex::platform::EAbort &) {
        }
    }

    TF_Parametros_Materiais_Detalhe *e = nullptr;
};

// Active groups with an available material in one of the company's storerooms, the material's
// own storeroom first and its family's otherwise; banded titles over the codes and names.
TEST_F(LinhasProduto, ListsTheCompanysGroups)
{
    std::vector<std::string> grupos;
    vex::platform::Query *q = e->Q_MateriaisBRC;
    for (q->First(); !q->Eof(); q->Next())
        grupos.push_back(q->FieldByName("CODIGO_FAMILIA")->AsString().toStdString() + "/" +
                         q->FieldByName("CODIGO_GRUPO")->AsString().toStdString() + " " +
                         q->FieldByName("DESCRICAO_LINHA")->AsString().toStdString());
    EXPECT_EQ(grupos, (std::vector<std::string>{"81/1 LINHA UM", "82/1 "}));
    EXPECT_EQ(e->dbgLinhaProduto->Column(4).Caption(), "Código");
    EXPECT_FALSE(e->dbgLinhaProduto->Column(4).ReadOnly());
    EXPECT_TRUE(e->dbgLinhaProduto->Column(5).ReadOnly());
}

// A known code is written at once; an unknown one is refused and the stored line stays; an
// erased one clears the line. The edited group stays the current row.
TEST_F(LinhasProduto, LineCodeIsCheckedAndWrittenAtOnce)
{
    DigitaLinha(82, 1, "L2");
    EXPECT_EQ(LinhaGravada(82, 1), "2");
    EXPECT_EQ(e->Q_MateriaisBRC->FieldByName("CODIGO_GRUPO")->AsInteger(), 1);
    EXPECT_EQ(e->Q_MateriaisBRC->FieldByName("CODIGO_FAMILIA")->AsInteger(), 82);
    EXPECT_EQ(e->Q_MateriaisBRC->FieldByName("DESCRICAO_LINHA")->AsString(), "LINHA DOIS");

    dialogs->Expect(Message::Error, "Atenção! Linha de Produto não Encontrada no Sistema! ");
    DigitaLinha(81, 1, "ZZ");
    EXPECT_EQ(LinhaGravada(81, 1), "1");
    EXPECT_EQ(e->Q_MateriaisBRC->State(), vex::platform::dsBrowse);
    EXPECT_EQ(e->Q_MateriaisBRC->FieldByName("CODIGO_LINHA")->AsString(), "L1");

    DigitaLinha(81, 1, "  ");
    EXPECT_EQ(LinhaGravada(81, 1), "NULL");
    EXPECT_TRUE(e->Q_MateriaisBRC->FieldByName("DESCRICAO_LINHA")->IsNull());
    auto outra = ConexaoDeUsuario(UsuarioParametros);
    EXPECT_EQ(outra->Value("SELECT count(*) FROM orbeq_mat.grupo WHERE codigo_familia = 81 AND "
                           "codigo_grupo = 1 AND sequencial_linha IS NULL"),
              "1");
    EXPECT_FALSE(sessao->Database().InTransaction());
    // Cancelling the row undoes nothing of the list.
    lista->Q_Parametros->Edit();
    lista->Q_Parametros->Cancel();
    EXPECT_EQ(LinhaGravada(82, 1), "2");
}

// The search button writes the chosen line and leaves the row in edit.
TEST_F(LinhasProduto, SearchButtonWritesTheChosenLine)
{
    if (!F_PesquisaGlobal5)
        vex::platform::Application::Instance().CreateForm(F_PesquisaGlobal5);
    ASSERT_TRUE(e->Q_MateriaisBRC->Locate("CODIGO_FAMILIA;CODIGO_GRUPO",
                                          std::vector<Variant>{Variant(82), Variant(1)}));
    dialogs->ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        ASSERT_TRUE(f.Query->Locate("Código", Variant("L1")));
        f.SetModalResult(vex::platform::mrOk);
    });
    e->dbgLinhaProduto->Column(4).ClickButton();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(LinhaGravada(82, 1), "1");
    EXPECT_EQ(e->Q_MateriaisBRC->State(), vex::platform::dsEdit);
    e->Q_MateriaisBRC->Cancel();
}

// Without the BRC rule the line code is read-only, the button is off and the search does
// nothing.
TEST_F(LinhasProduto, BrcSwitchOpensTheList)
{
    lista->Q_Parametros->Edit();
    e->chkUtilizaBRC->click();
    EXPECT_TRUE(e->dbgLinhaProduto->Column(4).ReadOnly());
    EXPECT_FALSE(e->btnAlterarConfiguracoes->isEnabled());
    e->dbgLinhaProduto->Column(4).ClickButton(); // no search: an unexpected one fails the test
    e->chkUtilizaBRC->click();
    EXPECT_FALSE(e->dbgLinhaProduto->Column(4).ReadOnly());
    EXPECT_TRUE(e->btnAlterarConfiguracoes->isEnabled());
    // Changing first saves the row and edits it again, then the list.
    e->btnAlterarConfiguracoes->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Armazenado(1, "utiliza_normativa_brc"), "1");
    EXPECT_EQ(lista->Q_Parametros->State(), vex::platform::dsEdit);
    EXPECT_EQ(e->Q_MateriaisBRC->State(), vex::platform::dsEdit);
    e->Q_MateriaisBRC->Cancel();
}

} // namespace
