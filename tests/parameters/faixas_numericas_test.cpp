// The numeric code ranges of the configuration row: the overlap tests as a table, and their post
// in the editor against the cluster (stamp, control off, the product register switch, another
// session's change).
#include "parameters/faixas_numericas.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "tests/parameters/editor_real_fixture.h"

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

// The first refused test, or accepted, of sets of ranges.
TEST(FaixasNumericas, FirstRefusedTestOfTheRanges)
{
    // Each case holds the supply, product and service ranges, in that order, as pairs of first and
    // last code kept as text, so that an empty bound can be told from a number.
    const struct {
        const char *nome;
        FaixasNumericas faixas;
        // The number of the test that refused. With supplies 1 to 999 and products 500 to 600,
        // neither supply bound lies within the products, so the supply tests pass and test 9, on
        // the product side, refuses. With products 500 to 1500 the supply end 999 lies inside
        // them, so test 2 refuses first and the supplies are blamed.
        int teste; // -1: accepted
        QString mensagem;
        // The range the refusal points to, which is the one its message names first. In the
        // accepted case the value is a filler and is not compared.
        FaixaCodigo foco;
    } casos[] = {
        {"all empty",
         {{"", ""}, {"", ""}, {"", ""}},
         1,
         "Atenção! A Faixa numérica de Suprimentos  a  conflita com a Faixa de Produtos.",
         FaixaCodigo::Suprimentos},
        {"disjoint",
         {{"1", "999"}, {"1000", "1999"}, {"2000", "2999"}},
         -1,
         "",
         FaixaCodigo::Suprimentos},
        {"products inside supplies",
         {{"1", "999"}, {"500", "600"}, {"2000", "2999"}},
         9,
         "Atenção! A Faixa numérica de Produtos 500 a 600 conflita com a Faixa de Suprimentos.",
         FaixaCodigo::Produtos},
        {"supplies end inside products",
         {{"1", "999"}, {"500", "1500"}, {"2000", "2999"}},
         2,
         "Atenção! A Faixa numérica de Suprimentos 1 a 999 conflita com a Faixa de Produtos.",
         FaixaCodigo::Suprimentos},
        {"services end inside products",
         {{"1", "999"}, {"1500", "2500"}, {"1000", "1999"}},
         6,
         "Atenção! A Faixa numérica de Serviços 1000 a 1999 conflita com a Faixa de Produtos.",
         FaixaCodigo::Servicos},
        {"inverted",
         {{"999", "1"}, {"1000", "1999"}, {"2000", "2999"}},
         0,
         "Atenção! A Faixa numérica de Suprimentos 999 a 1 tem o código inicial maior que o "
         "final.",
         FaixaCodigo::Suprimentos},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto recusa = VerificaFaixas(c.faixas);
        if (c.teste < 0) {
            EXPECT_FALSE(recusa.has_value());
            // An accepted set has no refusal to read, so the case ends before the fields below are
            // touched.
            continue;
        }
        ASSERT_TRUE(recusa.has_value());
        EXPECT_EQ(recusa->teste, c.teste);
        EXPECT_EQ(recusa->mensagem, c.mensagem);
        EXPECT_EQ(recusa->foco, c.foco);
    }
}

// Saves ranges through the whole editor, together with a new parameters row, so the tests can see
// that both are written or neither is.
class FaixasNoEditor : public EditorParametrosReal {
protected:
    // The order matters: the base inserts the configuration row, Editor opens the list that the
    // new row goes into, and the form is shown once that row exists.
    void SetUp() override
    {
        EditorParametrosReal::SetUp();
        e = &Editor();
        // The ranges are saved with a valid new row, by the editor's save.
        NovaLinhaValida(1);
        e->FormShow();
    }
    // Bounds come in pairs of first and last code for supplies, products and services; nullptr
    // stores null, not an empty text. The query is left in edit, unposted, for GravaFaixas to
    // save, so after a refusal the tests cancel it before they call this again.
    void Faixas(int ativar, const char *si, const char *sf, const char *pi, const char *pf,
                const char *vi, const char *vf)
    {
        vex::platform::Query *q = e->Q_CONFIG_ORBEQ;
        q->Edit();
        const auto define = [q](const char *coluna, const char *valor) {
            q->FieldByName(coluna)->SetValue(valor ? Variant(QString::fromUtf8(valor)) : Variant());
        };
        q->FieldByName("FAIXA_NUMERICA_ATIVAR")->SetValue(Variant(ativar));
        define("FAIXA_NUMERICA_SUPRIMENTO_INI", si);
        define("FAIXA_NUMERICA_SUPRIMENTO_FIM", sf);
        define("FAIXA_NUMERICA_PRODUTO_INI", pi);
        define("FAIXA_NUMERICA_PRODUTO_FIM", pf);
        define("FAIXA_NUMERICA_SERVICO_INI", vi);
        define("FAIXA_NUMERICA_SERVICO_FIM", vf);
    }
    // Runs the editor's full save, not a post of the ranges alone; false means that the save was
    // refused.
    bool GravaFaixas() { return Grava(*e); }

    TF_Parametros_Materiais_Detalhe *e = nullptr;
};

// Accepted ranges are written with the user and the moment, by the save of the row.
TEST_F(FaixasNoEditor, AcceptedRangesAreStamped)
{
    Faixas(1, "1", "999", "1000", "1999", "2000", "2999");
    EXPECT_TRUE(GravaFaixas());
    // Config reads the table, not the editor's dataset, so these lines prove what was written.
    EXPECT_EQ(Config("faixa_numerica_produto_ini"), "1000");
    EXPECT_EQ(Config("faixa_numerica_usuario"), UsuarioParametros);
    EXPECT_NE(Config("faixa_numerica_data_ativacao"), "");
    // The save must leave no transaction open and the ranges no longer in edit, or the next change
    // would start from a half-finished one.
    EXPECT_FALSE(sessao->Database().InTransaction());
    EXPECT_EQ(e->Q_CONFIG_ORBEQ->State(), vex::platform::dsBrowse);
}

// With the control off anything is saved and the stamp cleared; the box locks the six edits.
TEST_F(FaixasNoEditor, ControlOffSavesAnythingAndClearsTheStamp)
{
    // Products 6 to 8 lie inside supplies 5 to 9 and the services are null: with the control on,
    // this set would be refused.
    Faixas(0, "5", "9", "6", "8", nullptr, nullptr);
    EXPECT_TRUE(GravaFaixas());
    EXPECT_EQ(Config("faixa_numerica_suprimento_ini"), "5");
    // The set-up stored ANTIGO here, so an empty value shows that the save cleared it.
    EXPECT_EQ(Config("faixa_numerica_usuario"), "");
    EXPECT_FALSE(e->cbControleFaixaNumAtiva->isChecked());
    EXPECT_TRUE(e->edtFaixaProdutoIni->isReadOnly());
}

// Refusals: the product register switch first, then the overlaps, then empty bounds; nothing
// is written.
TEST_F(FaixasNoEditor, RefusalsLeaveTheRowAsStored)
{
    // Changed in the table after the editor was shown, so the refusal has to come from the switch
    // as stored at the time of the save.
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq.config_orbeq SET ativa_cad_produto_suprimento = 0");
    // This set also overlaps and lacks its services, yet the message about the switch is the one
    // expected: that check comes before the others.
    Faixas(1, "1", "999", "500", "600", nullptr, nullptr);
    dialogs->Expect(Message::Error,
                    "Atenção! para ativar o controle de faixas numéricas é necessario que esteja "
                    "ativa a utilização da versão mais recente do cadastro de Produtos, "
                    "Suprimentos e Serviços.");
    EXPECT_FALSE(GravaFaixas());
    e->Q_CONFIG_ORBEQ->Cancel();
    // Turned on again, or the next two saves would stop at the switch and never reach the checks
    // on the ranges.
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq.config_orbeq SET ativa_cad_produto_suprimento = 1");
    Faixas(1, "1", "999", "500", "600", "2000", "2999");
    dialogs->Expect(Message::Error, "Atenção! A Faixa numérica de Produtos 500 a 600 conflita "
                                    "com a Faixa de Suprimentos.");
    EXPECT_FALSE(GravaFaixas());
    e->Q_CONFIG_ORBEQ->Cancel();
    // The bounds given are in order and apart, so the overlap tests find nothing and the missing
    // end of the services is what refuses the save.
    Faixas(1, "1", "999", "1000", "1999", "2000", nullptr);
    dialogs->Expect(Message::Error,
                    "Atenção! Informe as Faixas Numéricas para Suprimentos, Produtos e Serviços!");
    EXPECT_FALSE(GravaFaixas());
    // The control stays off and the old user stays in place after three refusals, and the new
    // parameters row was not stored either.
    EXPECT_EQ(Config("faixa_numerica_ativar"), "0");
    EXPECT_EQ(Config("faixa_numerica_usuario"), "ANTIGO");
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);
    EXPECT_FALSE(sessao->Database().InTransaction());
}

// A change another session saved since the editor read the row is not overwritten.
TEST_F(FaixasNoEditor, AnotherSessionsChangeIsKept)
{
    // Written through the administrator's connection after the editor has read the row, which
    // stands in for another user's save.
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq.config_orbeq SET faixa_numerica_suprimento_ini = 7");
    // The control is off, so no check on the ranges can refuse this save; the stored 7, unknown to
    // the editor, is what stops it.
    Faixas(0, "1", "2", nullptr, nullptr, nullptr, nullptr);
    dialogs->Expect(Message::Warning, "Atenção! As Faixas Numéricas foram alteradas por outro "
                                      "usuário. Os valores gravados serão exibidos.");
    EXPECT_FALSE(GravaFaixas());
    EXPECT_EQ(Config("faixa_numerica_suprimento_ini"), "7");
    // The editor now shows the stored 7 and no longer the 1 typed here, so the user goes on from
    // the other session's value.
    EXPECT_EQ(e->Q_CONFIG_ORBEQ->FieldByName("FAIXA_NUMERICA_SUPRIMENTO_INI")->AsString(), "7");
    EXPECT_FALSE(sessao->Database().InTransaction());
}

} // namespace
