// Closing and reopening a direct order on the test cluster: the limit that decides, what each
// outcome writes, the refusals, two sessions and a save failing after the server call.
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe_pagamento_dados_bancarios.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "tests/directorder/ordem_compra_direta_fixture.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::OrdemCompraDiretaTeste;
using Detalhe = TF_OrdemCompraDiretaDetalhe;

namespace {

// SQL text spliced into the insert and evaluated by the server, so the forecast lies five days
// ahead whenever the test runs. A test that needs an order without a forecast passes the text NULL
// in its place.
const char *const Previsao = "trunc(sysdate()) + 5";
const QString Fechar = "Confirma o Fechamento da Ordem de Compra Direta?";
const QString Reabrir = "Confirma a Reabertura da Ordem de Compra Direta?";

// Each test prepares orders and limits through the Admin connection, scripts the dialogs it
// expects, drives the real editor, and compares the screen with what the database holds. The
// dialogs must be scripted before the click or call that raises them. Since Admin is a different
// session from the editor's, Estado sees just what the editor has committed.
class FechamentoOrdemTest : public OrdemCompraDiretaTeste {
protected:
    void SetUp() override
    {
        OrdemCompraDiretaTeste::SetUp();
        // Starts each test with no purchase limit and no workflow approver, so a closing goes to
        // the workflow unless the test grants something. Rows that refer to others are deleted
        // first. Workflow 1 belongs to base table 2, the one the orders' history uses, and
        // workflow 2 to base table 3, which lets a test register an approver who must not count
        // for orders.
        Admin(R"(
DELETE FROM orbeq_mat.usuario_alcada; DELETE FROM orbeq_mat.alcada;
DELETE FROM orbeq_mat.usuario_alcada_especial; DELETE FROM orbeq_mat.alcada_especial;
DELETE FROM orbeq_ger.workflow_item; DELETE FROM orbeq_ger.workflow; DELETE FROM orbeq_ger.grupo_workflow;
INSERT INTO orbeq_ger.grupo_workflow (id_grupo_workflow, id_tabela_base) VALUES (1, 2), (2, 3);
INSERT INTO orbeq_ger.workflow (id_workflow, id_grupo_workflow, id_tabela_base) VALUES (1, 1, 2), (2, 2, 3);
SELECT 1)");
    }
    // An order with one item of the value given, whose instalment matches it.
    static void Ordem(int numero, double valor)
    {
        // Estado and the other queries find an order by its number alone, so each order in a test
        // needs a number of its own.
        InsereOrdem(numero, "NULL", 0, 0, Previsao, valor);
        // The order's number doubles as the instalment's key, which gives each order exactly one
        // instalment. It carries the same value as the item, so the payment adds up to the order.
        Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, "
              "numero_ordem_compra, codigo_forma_pagamento, valor_parcela) VALUES (" +
              std::to_string(numero) + ", extract(year FROM current_date), " + std::to_string(numero) +
              ", 1, " + std::to_string(valor) + ") RETURNING 1");
    }
    // Packs the order's marks into one string: approval, sent, workflow, situation and whether a
    // sending date exists. For example, "S/1/0/Aguardando Recebimento/true" is approved, sent,
    // outside the workflow and dated. The coalesce matters because a NULL approval would otherwise
    // turn the whole concatenation into NULL.
    static std::string Estado(int numero)
    {
        return Admin("SELECT coalesce(aprovado, '-') || '/' || enviada || '/' || workflow || '/' || "
                     "situacao_compra || '/' || (data_envio IS NOT NULL) FROM orbeq_mat.v_ordem_compra_direta "
                     "WHERE numero_ordem_compra = " + std::to_string(numero));
    }
    // Refuses every update of `tabela` whose new row meets `quando`, until Libera.
    static void Recusa(const std::string &tabela, const std::string &quando)
    {
        // The function raises unconditionally; the choice of rows lies in the trigger's WHEN
        // clause. The condition looks at the resulting row, not at whether the column changed, so
        // "NEW.enviada = 0" also stops an unrelated update of an unsent order. Trigger and
        // function names are fixed, so a second Recusa on the same table needs a Libera in
        // between.
        vex::test::SuiteDatabase::Get().Admin().Exec(
            "CREATE OR REPLACE FUNCTION public.recusa_passo() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ "
            "BEGIN RAISE EXCEPTION 'passo recusado'; END $$; "
            "CREATE TRIGGER recusa_passo BEFORE UPDATE ON " +
            tabela + " FOR EACH ROW WHEN (" + quando + ") EXECUTE FUNCTION public.recusa_passo()");
    }
    static void Libera()
    {
        // Covers the two tables that the tests hand to Recusa; using it on another table means
        // adding that table here. IF EXISTS lets this run when no trigger was created, as happens
        // in the TearDown of most tests.
        vex::test::SuiteDatabase::Get().Admin().Exec(
            "DROP TRIGGER IF EXISTS recusa_passo ON orbeq_mat.item_compra;"
            "DROP TRIGGER IF EXISTS recusa_passo ON orbeq_mat.ordem_compra");
    }
    void TearDown() override
    {
        // Runs even when a test stops halfway, so a refusing trigger does not reach the base
        // clean-up or the next test.
        Libera();
        OrdemCompraDiretaTeste::TearDown();
    }
    // Opens the order, runs `passo` and leaves the editor.
    void Abre(int numero, const std::function<void(Detalhe &)> &passo)
    {
        VaiPara(numero);
        // The steps are registered first because AlteraRegistro opens the editor modally: they run
        // while it is open, and control returns here after it closes.
        dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
            passo(f);
            // Drops whatever is still unsaved so that closing raises no question. It also means
            // that a change found in the database after Abre was stored by the step itself, not by
            // leaving the editor.
            f.Cancela();
            f.Close();
        });
        lista->Detalhe->AlteraRegistro(lista->MainTable);
    }
};

TEST_F(FechamentoOrdemTest, TheLimitDecidesTheOutcome)
{
    // The cases build on each other and their order matters, since the limits are not reset
    // between them. The fourth moves the ordinary limit, by then 99999, back to company 1, yet an
    // order of 100 is not approved because a special limit exists that the user lacks. The last
    // approves 100000, above both the ordinary 99999 and the special 50, because an active
    // approver needs no limit.
    const struct {
        const char *rotulo;
        // SQL that alters the limits or approvers left by the previous case; a case without any
        // reuses them as they are.
        const char *limites;
        double valor;
        bool aprovada;
    } casos[] = {
        {"ordinary limit equal to the total",
         "INSERT INTO orbeq_mat.alcada VALUES (1, 1, 10000.00); "
         "INSERT INTO orbeq_mat.usuario_alcada VALUES (1, 'OC_COMPRADOR', 1)",
         10000.00, true},
        {"ordinary limit one cent short", "", 10000.01, false},
        {"limit of another company",
         "UPDATE orbeq_mat.alcada SET codigo_empresa = 2, valor_limite = 99999", 100, false},
        {"special limit without the user, ordinary one would cover",
         "UPDATE orbeq_mat.alcada SET codigo_empresa = 1; "
         "INSERT INTO orbeq_mat.alcada_especial VALUES (5, 1, 1, 1, 99999)",
         100, false},
        {"special limit with the user",
         "INSERT INTO orbeq_mat.usuario_alcada_especial VALUES (5, 'OC_COMPRADOR', 1)", 100, true},
        {"special limit with the user, below the total", "UPDATE orbeq_mat.alcada_especial SET valor_limite = 50",
         100, false},
        {"approver of another base table",
         "INSERT INTO orbeq_ger.workflow_item VALUES (1, 2, 'A', 1, 'OC_COMPRADOR', 1)", 100, false},
        {"inactive approver", "INSERT INTO orbeq_ger.workflow_item VALUES (2, 1, 'A', 0, 'OC_COMPRADOR', 1)",
         100, false},
        {"another operation", "INSERT INTO orbeq_ger.workflow_item VALUES (3, 1, 'C', 1, 'OC_COMPRADOR', 1)",
         100, false},
        {"active approver of orders", "UPDATE orbeq_ger.workflow_item SET ativo = 1 WHERE id_workflow_item = 2",
         100000, true},
    };
    // Incremented before use, so the ten cases close orders 301 to 310 and no case meets an order
    // already closed by another.
    int numero = 300;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        ++numero;
        if (*caso.limites)
            vex::test::SuiteDatabase::Get().Admin().Exec(caso.limites);
        Ordem(numero, caso.valor);
        // The order was inserted after the previous case opened its list, so the list is rebuilt
        // to include it. The first case has no list to free yet.
        if (lista)
            lista->Free();
        AbreLista();
        Abre(numero, [&](Detalhe &f) {
            dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
            // Both outcomes count as closed: the button turns to reopening and editing is blocked,
            // whether the order was approved at once or handed to the workflow. Only the situation
            // tells them apart.
            f.B_FecharReabrir->click();
            EXPECT_EQ(f.B_FecharReabrir->text(), "&Reabrir");
            EXPECT_FALSE(f.permiteAlteracao);
            EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_COMPRA")->AsString(),
                      caso.aprovada ? "Aguardando Recebimento" : "Liberado Aprovação");
        });
        // Within the limit the order is approved, marked as sent and dated in one go. Above it
        // only the workflow mark is set, and the approval stays NULL until somebody answers.
        EXPECT_EQ(Estado(numero), caso.aprovada ? "S/1/0/Aguardando Recebimento/true"
                                                : "-/0/1/Liberado Aprovação/false");
        // An approval by limit also stamps the items with the user who closed the order; the
        // workflow road leaves them untouched.
        EXPECT_EQ(Admin("SELECT coalesce(CAST(aprovado AS text), '-') || '/' || coalesce(usuario, '-') "
                        "FROM orbeq_mat.item_compra WHERE numero_ordem_compra = " + std::to_string(numero)),
                  caso.aprovada ? "1/OC_COMPRADOR" : "-/-");
    }
}

// The order's lowest item decides the special limit, whatever the items' row order.
TEST_F(FechamentoOrdemTest, TheLowestItemDecidesInAnOrderMixingFamilies)
{
    // The ordinary limit of 10000 would cover these orders of 100, and the special limit for
    // family 2 has no user. The outcome therefore reveals which item was consulted: the bearing
    // leads to the workflow, the steel to approval.
    Admin("INSERT INTO orbeq_mat.alcada VALUES (1, 1, 10000.00); "
          "INSERT INTO orbeq_mat.usuario_alcada VALUES (1, 'OC_COMPRADOR', 1); "
          "INSERT INTO orbeq_mat.alcada_especial VALUES (5, 1, 2, 2, 99999); "
          "INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo) VALUES "
          "(902, 'ROLAMENTO', 2, 2) ON CONFLICT DO NOTHING; SELECT 1");
    // 370: the bearing (family 2, special limit without the user) is the lowest item.
    // 371: the steel (family 1, no special limit) is the lowest item.
    for (const auto &[numero, idRolamento] : {std::pair{370, 3700}, std::pair{371, 3712}}) {
        Ordem(numero, 100);
        Admin("INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, "
              "codigo_material, quantidade, valor_total) VALUES (" + std::to_string(idRolamento) +
              ", extract(year FROM current_date), " + std::to_string(numero) + ", 902, 1, 0); SELECT 1");
        // Gives the steel item 3705 in order 370, above the bearing's 3700, and 3706 in order 371,
        // below the bearing's 3712. The bearing was inserted before this update rewrites the
        // steel's row, so in 371 the lowest id is not the row stored first, and a lookup that
        // relied on storage order could pick the wrong family.
        Admin("UPDATE orbeq_mat.item_compra SET id_item_compra = 3705 + " + std::to_string(numero - 370) +
              " WHERE numero_ordem_compra = " + std::to_string(numero) + " AND codigo_material = 900 RETURNING 1");
    }
    AbreLista();
    for (int numero : {370, 371}) {
        Abre(numero, [&](Detalhe &f) {
            dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
            f.B_FecharReabrir->click();
        });
    }
    EXPECT_EQ(Estado(370), "-/0/1/Liberado Aprovação/false");
    EXPECT_EQ(Estado(371), "S/1/0/Aguardando Recebimento/true");
}

TEST_F(FechamentoOrdemTest, AnItemOfQuantityZeroIsNotApproved)
{
    Admin("INSERT INTO orbeq_mat.alcada VALUES (1, 1, 10000.00); "
          "INSERT INTO orbeq_mat.usuario_alcada VALUES (1, 'OC_COMPRADOR', 1); SELECT 1");
    Ordem(320, 100);
    // The extra item has value 0 as well as quantity 0, so the items still add up to the
    // instalment of 100 and the order stays within the limit.
    Admin("INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo) VALUES "
          "(901, 'ARRUELA', 1, 1) ON CONFLICT DO NOTHING; "
          "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, "
          "codigo_material, quantidade, valor_total) VALUES (3201, extract(year FROM current_date), 320, "
          "901, 0, 0); SELECT 1");
    AbreLista();
    Abre(320, [&](Detalhe &f) {
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        f.B_FecharReabrir->click();
    });
    // The order is approved as a whole, yet the empty item gets 0 while the other gets 1. The 0 is
    // a decision and differs from the NULL that items keep while their order is unapproved.
    EXPECT_EQ(Admin("SELECT string_agg(CAST(aprovado AS text), ',' ORDER BY id_item_compra) FROM "
                    "orbeq_mat.item_compra WHERE numero_ordem_compra = 320"),
              "1,0");
}

TEST_F(FechamentoOrdemTest, RefusalsLeaveTheOrderAsItWas)
{
    Ordem(330, 100);
    // Order 331 has neither forecast nor items. The steps below remove one obstacle at a time, so
    // each refusal is met in turn within the same editor.
    InsereOrdem(331, "NULL", 0, 0, "NULL", 0);
    Admin("UPDATE orbeq_mat.ordem_compra SET valor_total = 0 WHERE numero_ordem_compra = 331 RETURNING 1");
    AbreLista();
    // No at the question: the typed change is still saved.
    Abre(330, [&](Detalhe &f) {
        f.MainTable->Edit();
        f.MainTable->FieldByName("FRETE")->SetValue(Variant(0));
        f.MainTable->FieldByName("OBSERVACAO")->SetValue(Variant(QStringLiteral("mantida")));
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrNo);
        f.B_FecharReabrir->click();
        EXPECT_EQ(f.B_FecharReabrir->text(), "&Fechar");
    });
    // Abre cancels before leaving, so this text can only have been stored by the click that was
    // answered with No: the save does not depend on the answer.
    EXPECT_EQ(Admin("SELECT observacao FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 330"),
              "mantida");
    EXPECT_EQ(Estado(330), "-/0/0/Pendente/false");
    // The save checks fail on the forecast; the closing then ends with their messages.
    Abre(331, [&](Detalhe &f) {
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        dialogs->Expect(Message::Error, "ATENÇÃO! É obrigatório informar o Prazo Entrega. Por favor verifique");
        f.B_FecharReabrir->click();
        // At day 0 the save checks pass and the closing refuses the forecast.
        f.MainTable->Edit();
        f.MainTable->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(DateTime(0)));
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        dialogs->Expect(Message::Error, "OPERAÇÃO NÃO PERMITIDA! É obrigatório preencher a Previsão de "
                                        "Entrega da Ordem de Compra. Por favor verifique.");
        // FechaOrdem is called directly instead of through the button so that the abort itself can
        // be checked along with its message.
        EXPECT_THROW(f.FechaOrdem(), EAbort);
        // With a forecast, the missing items refuse it.
        f.MainTable->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(DateTime::Today() + 3));
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        dialogs->Expect(Message::Error, "OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o(s) Iten(s) da "
                                        "Ordem de Compra. Por favor verifique.");
        EXPECT_THROW(f.FechaOrdem(), EAbort);
        EXPECT_EQ(f.B_FecharReabrir->text(), "&Fechar");
    });
    EXPECT_EQ(Estado(331), "-/0/0/Pendente/false");
}

// With the payment check on, incomplete payment data warn and open the supplier's payment form;
// left without saving, the closing stops; once the data are completed there, it goes on.
TEST_F(FechamentoOrdemTest, IncompletePaymentDataStopTheClosing)
{
    using Pagamento = TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios;
    Ordem(335, 100);
    // Written as an upsert because company 1 may already have its parameter row, and the company
    // code is unique in that table.
    Admin("INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
          "ativa_validacao_pagamento_oc) VALUES (1, 1, 1) ON CONFLICT (codigo_empresa) DO UPDATE "
          "SET ativa_validacao_pagamento_oc = 1 RETURNING 1");
    // The key is a single space, not NULL: a blank key must count as missing too.
    Admin("UPDATE orbeq_mat.fornecedor SET forma_lancamento = 'P', tipo_chave = '02', chave_pix = ' ' "
          "WHERE codigo_fornecedor = 10 RETURNING 1");
    const QString aviso = "Não foi possível Fechar a Ordem de Compra porque o Fornecedor 10 está com a "
                          "Preferência de Pagamento e Dados Bancários incompletos! Por favor preencha "
                          "essas informações para prosseguir!";
    AbreLista();
    Abre(335, [&](Detalhe &f) {
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        dialogs->Expect(Message::Warning, aviso);
        dialogs->ExpectModal<Pagamento>([](Pagamento &p) {
            EXPECT_EQ(p.Qr_FornecedorDadosBancario->FieldByName("CODIGO_FORNECEDOR")->AsString(), "10");
            // Leaving the form without saving keeps the supplier's data incomplete, so the closing
            // stops here and the order remains pending and closable.
            p.B_Sair->click();
        });
        f.B_FecharReabrir->click();
        EXPECT_EQ(f.B_FecharReabrir->text(), "&Fechar");
        EXPECT_EQ(Estado(335), "-/0/0/Pendente/false");
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        dialogs->Expect(Message::Warning, aviso);
        dialogs->ExpectModal<Pagamento>([](Pagamento &p) {
            // Once the key is saved, the same closing carries on without asking its question
            // again: one confirmation and one warning are scripted for this click, and the button
            // ends on reopening.
            p.Qr_FornecedorDadosBancario->FieldByName("CHAVE_PIX")->SetValue(Variant("compras@acos.com.br"));
            p.B_Grava->click();
        });
        f.B_FecharReabrir->click();
        EXPECT_EQ(f.B_FecharReabrir->text(), "&Reabrir");
    });
    // The buyer has no limit in this test, so the completed closing ends in the workflow.
    EXPECT_EQ(Estado(335), "-/0/1/Liberado Aprovação/false");
    EXPECT_EQ(Admin("SELECT chave_pix FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = 10"), "compras@acos.com.br");
    // The parameter applies to the whole company, not to this order, so it is switched off again
    // for the closings of other tests.
    Admin("UPDATE orbeq_mat.parametro_materiais SET ativa_validacao_pagamento_oc = 0 RETURNING 1");
}

TEST_F(FechamentoOrdemTest, AClosingByAnotherSessionMeanwhileIsRefused)
{
    Ordem(340, 100);
    AbreLista();
    Abre(340, [&](Detalhe &f) {
        // Happens after the editor has loaded its row, so the screen still shows the order as
        // pending while the database already has it in the workflow. The closing must notice this
        // from the stored row, not from its own copy.
        Admin("UPDATE orbeq_mat.ordem_compra SET workflow = 1 WHERE numero_ordem_compra = 340 RETURNING 1");
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        dialogs->Expect(Message::Error, "Esta Ordem de Compra já foi fechada por outro usuário! Por favor, "
                                        "saia e entre novamente nesta Ordem de Compra para Atualizar sua tela!");
        EXPECT_THROW(f.FechaOrdem(), EAbort);
        // The editor keeps showing what it loaded; as the message says, the user has to leave and
        // enter again to see the other session's closing.
        EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_COMPRA")->AsString(), "Pendente");
        EXPECT_EQ(f.B_FecharReabrir->text(), "&Fechar");
    });
    // Only the workflow mark was written by the other session; the view derives the situation from
    // the marks, so it already reads as released for approval.
    EXPECT_EQ(Estado(340), "-/0/1/Liberado Aprovação/false");
}

// The row's save fails after the server call: nothing of the closing stays, and the next try
// succeeds.
TEST_F(FechamentoOrdemTest, ASaveFailingAfterTheCallUndoesTheWholeClosing)
{
    Admin("INSERT INTO orbeq_mat.alcada VALUES (1, 1, 10000.00); "
          "INSERT INTO orbeq_mat.usuario_alcada VALUES (1, 'OC_COMPRADOR', 1); SELECT 1");
    Ordem(350, 100);
    auto &admin = vex::test::SuiteDatabase::Get().Admin();
    // The closing writes the order twice on this road: the server call sets the approval, then the
    // row's save sets the sent mark. Requiring OLD.aprovado = 'S' lets the first update through
    // and fails the second, which proves that the approval was in place and had to be rolled back.
    admin.Exec(R"(
CREATE OR REPLACE FUNCTION public.falha_gravacao_ordem() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.enviada = 1 AND OLD.aprovado = 'S' THEN RAISE EXCEPTION 'gravação recusada'; END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER falha_gravacao_ordem BEFORE UPDATE ON orbeq_mat.ordem_compra
    FOR EACH ROW EXECUTE FUNCTION public.falha_gravacao_ordem();
)");
    AbreLista();
    Abre(350, [&](Detalhe &f) {
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        EXPECT_THROW(f.FechaOrdem(), DatabaseError);
        EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_COMPRA")->AsString(), "Pendente");
        EXPECT_EQ(f.B_FecharReabrir->text(), "&Fechar");
        EXPECT_EQ(Estado(350), "-/0/0/Pendente/false");
        EXPECT_EQ(Admin("SELECT coalesce(CAST(aprovado AS text), '-') FROM orbeq_mat.item_compra WHERE "
                        "numero_ordem_compra = 350"),
                  "-");
        // Libera does not know this trigger, so it is dropped here. The drop needs an exclusive
        // lock on the table, so it would wait if the failed closing had left its transaction open.
        vex::test::SuiteDatabase::Get().Admin().Exec("DROP TRIGGER falha_gravacao_ordem ON orbeq_mat.ordem_compra");
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        // Retried in the same editor on the same row, without reloading: the failed attempt must
        // have restored the row's old values as well as the database's.
        f.FechaOrdem();
        EXPECT_EQ(f.B_FecharReabrir->text(), "&Reabrir");
    });
    EXPECT_EQ(Estado(350), "S/1/0/Aguardando Recebimento/true");
}

// The same on the workflow road: the row's save fails, the order stays pending everywhere.
TEST_F(FechamentoOrdemTest, ASaveFailingOnTheWorkflowRoadKeepsTheOrderPending)
{
    Ordem(355, 100);
    auto &admin = vex::test::SuiteDatabase::Get().Admin();
    // With no limit granted, the closing takes the workflow road, where the mark workflow = 1 is
    // what the row's save writes; refusing it fails that save.
    admin.Exec(R"(
CREATE OR REPLACE FUNCTION public.falha_workflow() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.workflow = 1 THEN RAISE EXCEPTION 'workflow recusado'; END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER falha_workflow BEFORE UPDATE ON orbeq_mat.ordem_compra
    FOR EACH ROW EXECUTE FUNCTION public.falha_workflow();
)");
    AbreLista();
    Abre(355, [&](Detalhe &f) {
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        EXPECT_THROW(f.FechaOrdem(), DatabaseError);
        EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_COMPRA")->AsString(), "Pendente");
        // The mark had already been meant for this row, so it must be back at 0 on the screen too,
        // with editing allowed again.
        EXPECT_EQ(f.MainTable->FieldByName("WORKFLOW")->AsString(), "0");
        EXPECT_TRUE(f.permiteAlteracao);
        EXPECT_EQ(Estado(355), "-/0/0/Pendente/false");
        vex::test::SuiteDatabase::Get().Admin().Exec("DROP TRIGGER falha_workflow ON orbeq_mat.ordem_compra");
        dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
        f.FechaOrdem();
    });
    EXPECT_EQ(Estado(355), "-/0/1/Liberado Aprovação/false");
}

// A closing or reopening the database refuses leaves the row as it was shown: nothing of the
// attempt is pending, the state is the old one, and leaving the editor asks nothing.
TEST_F(FechamentoOrdemTest, AFailedClosingOrReopeningLeavesNothingToAsk)
{
    Admin("INSERT INTO orbeq_mat.alcada VALUES (1, 1, 10000.00); "
          "INSERT INTO orbeq_mat.usuario_alcada VALUES (1, 'OC_COMPRADOR', 1); SELECT 1");
    const struct {
        const char *rotulo;
        int numero;
        const char *limite; // the user's limit for the order's company
        const char *recusa; // the order's new row the database refuses
        // The situation expected on the screen after the failure, which is also the one before the
        // attempt.
        const char *situacao;
    } casos[] = {
        {"closing within the limit", 380, "10000", "NEW.enviada = 1", "Pendente"},
        {"closing to the workflow", 381, "0", "NEW.workflow = 1", "Pendente"},
        {"reopening", 382, "10000", "NEW.enviada = 0", "Aguardando Recebimento"},
    };
    Ordem(380, 100);
    Ordem(381, 100);
    // Inserted already approved and sent, so its editor offers reopening instead of closing.
    InsereOrdem(382, "'S'", 0, 1, Previsao, 100);
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // Steers the road taken by the closings: an order of 100 fits under 10000 and is approved,
        // but exceeds 0 and goes to the workflow.
        Admin(std::string("UPDATE orbeq_mat.alcada SET valor_limite = ") + caso.limite +
              " RETURNING 1");
        Recusa("orbeq_mat.ordem_compra", caso.recusa);
        const std::string antes = Estado(caso.numero);
        VaiPara(caso.numero);
        // Abre is not used here because it cancels before closing, which would hide a pending
        // change; this test has to close the editor directly.
        dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
            const bool fechar = f.B_FecharReabrir->text() == "&Fechar";
            dialogs->Expect(Message::Confirmation, fechar ? Fechar : Reabrir).Answer(mrYes);
            EXPECT_THROW(fechar ? f.FechaOrdem() : f.ReabreOrdem(), DatabaseError);
            EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_COMPRA")->AsString(), caso.situacao);
            // The row is back in edit mode, ready for typing, but holds no change of its own to
            // save.
            EXPECT_EQ(f.MainTable->State(), dsEdit);
            EXPECT_FALSE(f.MainTable->UpdatesPending());
            // No question is scripted: one would fail the test.
            f.Close();
            // A result other than mrNone shows that the editor really closed instead of staying
            // open.
            EXPECT_NE(f.ModalResult(), mrNone);
        });
        lista->Detalhe->AlteraRegistro(lista->MainTable);
        dialogs->Verify();
        // Removes this case's trigger before the next one creates its own under the same name.
        Libera();
        EXPECT_EQ(Estado(caso.numero), antes);
        EXPECT_FALSE(lista->MainTable->UpdatesPending());
    }
}

// A closing saves what was typed and closes in one transaction: refused at the server call or at
// the order's marks, neither the typed change nor the closing is stored, the screen keeps the
// typed change, and the next closing stores both.
TEST_F(FechamentoOrdemTest, TheTypedChangesAndTheClosingAreOneUnit)
{
    Admin("INSERT INTO orbeq_mat.alcada VALUES (1, 1, 1000.00); "
          "INSERT INTO orbeq_mat.usuario_alcada VALUES (1, 'OC_COMPRADOR', 1); SELECT 1");
    // The limit is 1000, so the order of 100 is approved by the server call, which marks the
    // items, and the order of 5000 goes to the workflow, which marks the order. Each trigger
    // refuses the mark that belongs to its own road.
    const struct {
        const char *rotulo;
        int numero;
        double valor;
        const char *tabela, *recusa; // the step the database refuses
        const char *fechada;
    } casos[] = {
        {"the approval call refused", 385, 100, "orbeq_mat.item_compra", "NEW.aprovado IS NOT NULL",
         "S/1/0/Aguardando Recebimento/true"},
        {"the workflow mark refused", 386, 5000, "orbeq_mat.ordem_compra", "NEW.workflow = 1",
         "-/0/1/Liberado Aprovação/false"},
    };
    for (const auto &caso : casos)
        Ordem(caso.numero, caso.valor);
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        const std::string n = std::to_string(caso.numero);
        Recusa(caso.tabela, caso.recusa);
        Abre(caso.numero, [&](Detalhe &f) {
            f.MainTable->FieldByName("OBSERVACAO")->SetValue(Variant(QStringLiteral("DIGITADA")));
            dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
            EXPECT_THROW(f.FechaOrdem(), DatabaseError);
            EXPECT_EQ(Estado(caso.numero), "-/0/0/Pendente/false");
            // The note is still empty in the database although the closing saves it: that save was
            // rolled back together with the refused step.
            EXPECT_EQ(Admin("SELECT coalesce(observacao, '-') FROM orbeq_mat.ordem_compra WHERE "
                            "numero_ordem_compra = " +
                            n),
                      "-");
            EXPECT_EQ(
                Admin(
                    "SELECT coalesce(CAST(aprovado AS text), '-') FROM orbeq_mat.item_compra WHERE "
                    "numero_ordem_compra = " +
                    n),
                "-");
            EXPECT_EQ(f.MainTable->FieldByName("OBSERVACAO")->AsString(), "DIGITADA");
            EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_COMPRA")->AsString(), "Pendente");
            EXPECT_EQ(f.B_FecharReabrir->text(), "&Fechar");
            EXPECT_TRUE(f.permiteAlteracao);
            // Released while the editor is still open, so the retry works on the typed text that
            // survived the failure.
            Libera();
            dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
            f.FechaOrdem();
        });
        EXPECT_EQ(Estado(caso.numero), caso.fechada);
        EXPECT_EQ(
            Admin("SELECT observacao FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = " + n),
            "DIGITADA");
    }
}

// An order closed into the workflow reaches 'Aprovado' or 'Reprovado' by the workflow's answer;
// the answer is written to the history, and an approval takes the order out of the workflow
// with its items approved (quantity 0 excepted). A wrong answer changes nothing.
TEST_F(FechamentoOrdemTest, TheWorkflowAnswerApprovesOrRefusesAClosedOrder)
{
    // A refusal keeps the order in the workflow and its items undecided, while an approval takes
    // it out. Items are listed by quantity, so the first entry is the item of quantity 0, which
    // gets 0 but still carries the approver's name.
    const struct {
        int numero;
        const char *resposta;
        const char *estado;
        const char *itens;
    } casos[] = {
        {390, "A", "S/0/0/Aprovado/false", "0/APROVADOR_OC,1/APROVADOR_OC"},
        {391, "R", "N/0/1/Reprovado/false", "-/-,-/-"},
    };
    Admin("INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo) VALUES "
          "(903, 'PARAFUSO', 1, 1) ON CONFLICT DO NOTHING; SELECT 1");
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.resposta);
        Ordem(caso.numero, 100);
        // The item's key comes from the order's number, 3895 for 390 and 3905 for 391, so the two
        // extra items do not collide.
        Admin("INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, "
              "codigo_material, quantidade, valor_total) VALUES (" + std::to_string(caso.numero * 10 - 5) +
              ", extract(year FROM current_date), " + std::to_string(caso.numero) + ", 903, 0, 0) RETURNING 1");
    }
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.resposta);
        Abre(caso.numero, [&](Detalhe &f) {
            dialogs->Expect(Message::Confirmation, Fechar).Answer(mrYes);
            f.B_FecharReabrir->click();
        });
        // An assertion that ends the test, because answering an order that never entered the
        // workflow would make the later checks meaningless.
        ASSERT_EQ(Estado(caso.numero), "-/0/1/Liberado Aprovação/false");
        // The workflow and its history identify the order by this sequence, not by the order
        // number shown to the user.
        const std::string sequencial = Admin("SELECT sequencial_ordem_compra FROM orbeq_mat.ordem_compra "
                                             "WHERE numero_ordem_compra = " + std::to_string(caso.numero));
        Admin("SELECT orbeq_ger.responde_workflow_teste(" + sequencial + ", '" + caso.resposta +
              "', 'APROVADOR_OC') IS NULL");
        // Unlike an approval by limit, one given by the workflow leaves the order unsent and
        // without a sending date, so its situation is 'Aprovado' and not 'Aguardando Recebimento'.
        EXPECT_EQ(Estado(caso.numero), caso.estado);
        EXPECT_EQ(Admin("SELECT string_agg(coalesce(CAST(aprovado AS text), '-') || '/' || "
                        "coalesce(usuario, '-'), ',' ORDER BY quantidade) FROM orbeq_mat.item_compra "
                        "WHERE numero_ordem_compra = " + std::to_string(caso.numero)),
                  caso.itens);
        EXPECT_EQ(Admin("SELECT resposta || '/' || username || '/' || (data IS NOT NULL) FROM "
                        "orbeq_ger.historico_workflow WHERE id_tabela_base = 2 AND chave = " + sequencial),
                  std::string(caso.resposta) + "/APROVADOR_OC/true");
    }
    auto &admin = vex::test::SuiteDatabase::Get().Admin();
    const std::string antes = Estado(391);
    // An unknown answer and a key that matches no order must both raise an error, and the order
    // refused above must keep its state.
    EXPECT_NE(admin.ErrorOf("SELECT orbeq_ger.responde_workflow_teste(391, 'X', 'APROVADOR_OC')"), "");
    EXPECT_NE(admin.ErrorOf("SELECT orbeq_ger.responde_workflow_teste(-1, 'A', 'APROVADOR_OC')"), "");
    EXPECT_EQ(Estado(391), antes);
    // Only the cluster's owner answers: the application's users may not.
    EXPECT_TRUE(vex::test::SuiteDatabase::Get().Connect(vex::test::CompradorOrdem)->ErrorOf(
        "SET ROLE orbeq_user; SELECT orbeq_ger.responde_workflow_teste(391, 'A', 'OC_COMPRADOR')")
        .find("permission denied") != std::string::npos);
    EXPECT_EQ(Estado(391), antes);
}

TEST_F(FechamentoOrdemTest, ReopeningClearsApprovalSentMarkAndWorkflow)
{
    // The two ways an order can be closed: 360 is approved and sent, 361 waits in the workflow
    // without an approval. Reopening has to bring both to the same pending state.
    InsereOrdem(360, "'S'", 0, 1, Previsao, 100);
    InsereOrdem(361, "NULL", 1, 0, Previsao, 100);
    // Fills the dates so that their clearing can be seen: the last part of Estado has to go from
    // true to false for order 360.
    Admin("UPDATE orbeq_mat.ordem_compra SET data_envio = sysdate(), data_aprovado = sysdate() "
          "WHERE numero_ordem_compra = 360 RETURNING 1");
    AbreLista();
    for (int numero : {360, 361}) {
        SCOPED_TRACE(numero);
        Abre(numero, [&](Detalhe &f) {
            EXPECT_FALSE(f.permiteAlteracao);
            // Answering No must leave the order closed; the same button then asks again and the
            // Yes reopens it.
            dialogs->Expect(Message::Confirmation, Reabrir).Answer(mrNo);
            f.B_FecharReabrir->click();
            EXPECT_EQ(f.B_FecharReabrir->text(), "&Reabrir");
            dialogs->Expect(Message::Confirmation, Reabrir).Answer(mrYes);
            f.B_FecharReabrir->click();
            EXPECT_EQ(f.B_FecharReabrir->text(), "&Fechar");
            EXPECT_TRUE(f.permiteAlteracao);
            EXPECT_FALSE(f.edtFornecedor->ReadOnly());
        });
        // The approval returns to NULL, shown as "-", and not to 'N', which would mean a refused
        // order.
        EXPECT_EQ(Estado(numero), "-/0/0/Pendente/false");
    }
}

} // namespace
