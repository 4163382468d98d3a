// The contact data of a participant's supplier: saving writes the supplier, its party and every
// role row of the party in one transaction, or nothing at all.
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_edit.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_fornecedor.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"
#include "tests/support/formulario_erro.h"
#include "tests/support/sonda_mensagens.h"

#include <QTest>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Query;

namespace {

// Runs the supplier contact form against seeded suppliers and reads the tables back to see what a
// save wrote. SetUp gives suppliers 61 to 64 different ties to a party and its roles, all with
// phone 1100. ComContato opens the form on one of them, runs the test's lambda inside the modal
// loop and makes sure the form closes; Digita enters text through the controls. A phone of 5199 in
// a table afterwards means the save reached it, and 1100 means it did not.
class ContatoParticipante : public CotacaoDetalheTeste {
protected:
    // Runs before each test and deletes its fixed key ranges before inserting, so rows left by an
    // earlier test neither collide nor carry changed values over.
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        // The trigger is dropped first, in case the failure test ended before dropping it.
        // Supplier 61 belongs to a party that is also customer and carrier, 62 to one that is also
        // an employee, 63 to a party without the supplier role, and 64 has no party. The employee
        // row starts with a different name, so that copying the name can be seen.
        Exec(R"(
DROP TRIGGER IF EXISTS recusa_transportadora ON orbeq_ven.transportadora;
DELETE FROM orbeq_mat.fornecedor WHERE codigo_fornecedor BETWEEN 60 AND 69;
DELETE FROM orbeq_ven.entidade WHERE id_entidade BETWEEN 9001 AND 9009;
DELETE FROM orbeq_ven.relacionamento_entidade WHERE id_entidade BETWEEN 9001 AND 9009;
DELETE FROM orbeq_fin.cliente WHERE id_entidade BETWEEN 9001 AND 9009;
DELETE FROM orbeq_fin.representante WHERE id_entidade BETWEEN 9001 AND 9009;
DELETE FROM orbeq_ven.transportadora WHERE id_entidade BETWEEN 9001 AND 9009;
DELETE FROM orbeq_rh.funcionario WHERE id_entidade BETWEEN 9001 AND 9009;
INSERT INTO orbeq_ven.tipo_entidade (codigo_tipo_entidade, descricao) VALUES
    (1, 'CLIENTE'), (2, 'REPRESENTANTE'), (3, 'FORNECEDOR'), (4, 'TRANSPORTADORA'),
    (7, 'FUNCIONARIO') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ven.entidade (id_entidade, nome, fantasia, fone) VALUES
    (9001, 'ACO FORTE LTDA', 'ACO FORTE', '1100'), (9002, 'MARIA SILVA', NULL, '1100'),
    (9003, 'SO CLIENTE LTDA', NULL, '1100');
INSERT INTO orbeq_ven.relacionamento_entidade (id_entidade, codigo_tipo_entidade) VALUES
    (9001, 1), (9001, 3), (9001, 4), (9002, 3), (9002, 7), (9003, 1);
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia,
                                  cgc, fone, nome_vendedor) VALUES
    (61, 9001, 'ACO FORTE LTDA', 'ACO FORTE', '12345678000190', '1100', 'PEDRO'),
    (62, 9002, 'MARIA SILVA', NULL, '12345678901', '1100', NULL),
    (63, 9003, 'SO CLIENTE LTDA', NULL, NULL, '1100', NULL),
    (64, NULL, 'SEM ENTIDADE LTDA', NULL, NULL, '1100', NULL);
INSERT INTO orbeq_fin.cliente (codigo_cliente, id_entidade, razao_social, fone) VALUES
    (9001, 9001, 'ACO FORTE LTDA', '1100'), (9003, 9003, 'SO CLIENTE LTDA', '1100');
INSERT INTO orbeq_ven.transportadora (sequencial_transportadora, id_entidade, razao_social,
                                      telefone) VALUES (9001, 9001, 'ACO FORTE LTDA', '1100');
INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES
    (9002, 'NOME ANTIGO', 9002);
)");
    }

    // Opens the contact form on a supplier; `trabalho` works it while it is shown.
    void ComContato(int fornecedor,
                    const std::function<void(TF_CotacaoCompraDetalheFornecedor &)> &trabalho)
    {
        auto *form = vex::platform::CreateForm<TF_CotacaoCompraDetalheFornecedor>();
        // A new parameter value takes effect when the query is opened again, hence close, set,
        // open.
        form->Q_Fornecedor->Close();
        form->Q_Fornecedor->ParamByName(QStringLiteral("codigo_fornecedor")).SetValue(fornecedor);
        form->Q_Fornecedor->Open();
        // Registered before AlteraRegistro, because that call shows the form and returns once it
        // is closed; the lambda runs in between.
        dialogs->ExpectModal<TF_CotacaoCompraDetalheFornecedor>(
            [&](TF_CotacaoCompraDetalheFornecedor &f) {
                trabalho(f);
                // If the test's work left the form open, it is closed here, since otherwise the
                // modal loop would not end. After a successful save the result is already set and
                // the click is skipped.
                if (f.ModalResult() == vex::platform::mrNone)
                    f.B_Sair->click();
            });
        form->AlteraRegistro(form->Q_Fornecedor);
        // The form came from CreateForm as a plain pointer and is released here, after the modal
        // run. The references passed to the lambdas must not be kept beyond this point.
        form->Free();
    }

    // Replaces the whole content, since insert() overwrites the selection, and UpdateRecord then
    // hands the text to the field without the focus having to leave the control.
    static void Digita(vex::platform::DBEdit *edit, const QString &texto)
    {
        edit->setFocus();
        edit->selectAll();
        edit->insert(texto);
        edit->UpdateRecord();
    }
};

// Each role row of the party follows the contact data; the supplier shown always does.
TEST_F(ContatoParticipante, SaveReachesEveryRoleOfTheParty)
{
    struct Caso {
        const char *rotulo;
        int fornecedor;
        std::vector<std::pair<std::string, std::string>> esperado; // query → value
    };
    // The order matters: the first case expects party 9003 to keep 1100, and the third case
    // changes it to 5199. The employee case types no name, yet NOME ANTIGO must become MARIA
    // SILVA, so the save copies the name as well. The last case has no party, so just the supplier
    // row is checked.
    const std::vector<Caso> casos = {
        {"supplier, customer and carrier",
         61,
         {{"SELECT fone FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = 61", "5199"},
          {"SELECT nome_vendedor FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = 61", "JOANA"},
          {"SELECT fone FROM orbeq_ven.entidade WHERE id_entidade = 9001", "5199"},
          {"SELECT fone FROM orbeq_fin.cliente WHERE codigo_cliente = 9001", "5199"},
          {"SELECT telefone FROM orbeq_ven.transportadora WHERE sequencial_transportadora = 9001",
           "5199"},
          // A party of another supplier is left alone.
          {"SELECT fone FROM orbeq_ven.entidade WHERE id_entidade = 9003", "1100"}}},
        {"employee: only the name",
         62,
         {{"SELECT fone FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = 62", "5199"},
          {"SELECT nome FROM orbeq_rh.funcionario WHERE codigo_funcionario = 9002",
           "MARIA SILVA"}}},
        {"party without the supplier role",
         63,
         {{"SELECT fone FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = 63", "5199"},
          {"SELECT fone FROM orbeq_fin.cliente WHERE codigo_cliente = 9003", "5199"},
          {"SELECT fone FROM orbeq_ven.entidade WHERE id_entidade = 9003", "5199"}}},
        {"supplier without a party",
         64,
         {{"SELECT fone FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = 64", "5199"},
          {"SELECT e_mail FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = 64",
           "compras@x.com"}}},
    };
    // SetUp ran once for the whole table, so the cases build on the same data; each one works on a
    // different supplier.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        ComContato(caso.fornecedor, [&](TF_CotacaoCompraDetalheFornecedor &f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Detalhes Participante"));
            EXPECT_FALSE(f.B_Novo->isVisible());
            EXPECT_FALSE(f.DBERazaoSocial->isEnabled());
            EXPECT_FALSE(f.DBENomeFantasia->isEnabled());
            // The razão social and fantasia edits are disabled, and the focus is expected to start
            // on the seller's name.
            EXPECT_EQ(f.focusWidget(), f.DBEVendedor);
            Digita(f.DBEFone, QStringLiteral("5199"));
            Digita(f.DBEVendedor, QStringLiteral("joana"));
            Digita(f.DBEEmail, QStringLiteral("Compras@X.com"));
            f.B_Grava->click();
            // A successful save closes the form by itself.
            EXPECT_NE(f.ModalResult(), vex::platform::mrNone);
        });
        // Read after the form has been closed and freed, so the values come from the database and
        // not from its datasets.
        for (const auto &[sql, valor] : caso.esperado)
            EXPECT_EQ(Valor(sql), valor) << sql;
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    }
}

// Typed lengths and cases follow the columns.
TEST_F(ContatoParticipante, FieldsKeepTheirCaseAndLength)
{
    ComContato(61, [&](TF_CotacaoCompraDetalheFornecedor &f) {
        EXPECT_TRUE(f.DBECodigo->ReadOnly());
        EXPECT_TRUE(f.DBECGC->ReadOnly());
        // Twenty digits go in and the first fifteen stay.
        Digita(f.DBEFone, QStringLiteral("12345678901234567890"));
        EXPECT_EQ(f.DBEFone->text(), QStringLiteral("123456789012345"));
        f.DBEVendedor->setFocus();
        f.DBEVendedor->selectAll();
        // Sent key by key, so the conversion is checked while typing and not just on saving.
        QTest::keyClicks(f.DBEVendedor, QStringLiteral("ana"));
        EXPECT_EQ(f.DBEVendedor->text(), QStringLiteral("ANA"));
        f.DBEEmail->setFocus();
        f.DBEEmail->selectAll();
        QTest::keyClicks(f.DBEEmail, QStringLiteral("ABC@D"));
        EXPECT_EQ(f.DBEEmail->text(), QStringLiteral("abc@d"));
        // The phone was already handed to its field by Digita, so there is a change to lose; no
        // dialog is expected for it.
        f.B_Sair->click();
    });
    // Leaving without saving writes nothing and asks nothing.
    EXPECT_EQ(Valor("SELECT nome_vendedor FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = 61"),
              "PEDRO");
}

// A role table that refuses the change leaves every row as it was and the form open with what
// was typed.
TEST_F(ContatoParticipante, FailureWritesNothingAndKeepsTheForm)
{
    // The trigger rejects any UPDATE of a carrier row. Supplier 61 is used because its party has
    // one, so the save is bound to run into it.
    Exec(R"(
CREATE OR REPLACE FUNCTION orbeq_ven.recusa_transportadora_teste() RETURNS trigger
LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'transportadora recusada no teste'; END; $$;
CREATE TRIGGER recusa_transportadora BEFORE UPDATE ON orbeq_ven.transportadora
    FOR EACH ROW EXECUTE FUNCTION orbeq_ven.recusa_transportadora_teste();
)");
    ComContato(61, [&](TF_CotacaoCompraDetalheFornecedor &f) {
        Digita(f.DBEFone, QStringLiteral("5199"));
        f.B_Grava->click();
        EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
        // ASSERT guards the index below; when it fails it leaves the lambda, and ComContato still
        // closes the form.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains("transportadora recusada no teste")) << erros[0].toStdString();
        // The database refused the save, but the dataset keeps the typed phone, so the user can
        // correct and retry.
        EXPECT_EQ(f.Q_Fornecedor->FieldByName(QStringLiteral("FONE"))->AsString(),
                  QStringLiteral("5199"));
        f.B_Sair->click();
    });
    Exec("DROP TRIGGER recusa_transportadora ON orbeq_ven.transportadora");
    // Supplier, party and customer are all checked, so a row written before the carrier failed
    // would show up as 5199.
    EXPECT_EQ(Valor("SELECT fone FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = 61"), "1100");
    EXPECT_EQ(Valor("SELECT fone FROM orbeq_ven.entidade WHERE id_entidade = 9001"), "1100");
    EXPECT_EQ(Valor("SELECT fone FROM orbeq_fin.cliente WHERE codigo_cliente = 9001"), "1100");
}

// Every editable place of the contact form, fed the inputs users type: no message carries the
// server's text, English or an internal column name.
TEST_F(ContatoParticipante, ProbeOfItsPlaces)
{
    ComContato(61, [&](TF_CotacaoCompraDetalheFornecedor &f) {
        ComFormularioDeErro erro;
        // Run between probes: it discards what was entered and, if that left the dataset browsing,
        // puts it back into edit so the next input has a record to change.
        const auto desfaz = [&] {
            DesfazDados(f);
            if (f.Q_Fornecedor->State() == vex::platform::dsBrowse)
                f.Q_Fornecedor->Edit();
        };
        SondaSemDefeitos(f, desfaz, 3);
        // Unlike desfaz, this does not go back into edit, so ComContato can close the form with
        // nothing pending.
        DesfazDados(f);
    });
}

// Without the update right the form is read-only, and a save forced on a value changed anyway is
// refused with its whole transaction: the supplier and its party keep their contact data.
TEST_F(ContatoParticipante, WithoutTheUpdateRightNothingIsSaved)
{
    Exec(std::string("INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, "
                     "no_delete) VALUES ('") +
         CompradorLista + "', 0, 1, 0)");
    ComContato(61, [&](TF_CotacaoCompraDetalheFornecedor &f) {
        EXPECT_FALSE(f.B_Grava->isEnabled());
        // Set on the field directly, because the read-only form offers no way to type it.
        f.Q_Fornecedor->FieldByName(QStringLiteral("FONE"))->SetAsString(QStringLiteral("5199"));
        dialogs->Expect(vex::platform::Message::Warning,
                        "Usuário sem permissão para alterar registros.");
        // The handler is called directly, since click() on a disabled button does nothing. This
        // shows that the save itself checks the right and does not depend on the button.
        EXPECT_THROW(f.B_GravaClick(), vex::platform::EAbort);
        dialogs->Verify();
    });
    // Both the supplier and its party must still hold the seeded phone.
    EXPECT_EQ(Valor("SELECT fone FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = 61"), "1100");
    EXPECT_EQ(Valor("SELECT fone FROM orbeq_ven.entidade WHERE id_entidade = 9001"), "1100");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
