// The supplier's payment preference and bank or Pix data on the test cluster: the checks before
// saving, what is stored for each form of payment, the enabling rules, the Pix key as typed, the
// bank look-up, and leaving without saving.
#include "directorder/ordem/tf_ordem_compra_direta_detalhe_pagamento_dados_bancarios.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "tests/directorder/ordem_compra_direta_fixture.h"

#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::OrdemCompraDiretaTeste;
using Pagamento = TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios;

namespace {

// A SET list without the WHERE, reused wherever a test or a case needs the starting row back.
// Gravado shows this row as "D/1/10/1/555/2/-/-".
const char *const Inicial = "forma_lancamento = 'D', codigo_banco = 1, codigo_agencia = 10, digito_agencia = '1', "
                            "conta_corrente_fornecedor = 555, digito_conta_corrente = '2', tipo_chave = NULL, "
                            "chave_pix = NULL";

// Each test edits supplier 10 through the modal form and then compares the stored row as one text.
// Abre opens the form and runs the test's step inside it, Define fills fields, and Gravado reads
// the result through the Admin connection, so only what was really saved is seen.
class PagamentoDadosBancariosTest : public OrdemCompraDiretaTeste {
protected:
    // This static method hides the one of the base class, which therefore has to be called by
    // name, or the suppliers and users would be missing.
    static void SetUpTestSuite()
    {
        OrdemCompraDiretaTeste::SetUpTestSuite();
        Admin("INSERT INTO orbeq_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL'), "
              "(341, 'BANCO ITAU') ON CONFLICT DO NOTHING RETURNING 1");
    }
    void SetUp() override
    {
        OrdemCompraDiretaTeste::SetUp();
        // The base class does not reset the supplier, so a payment saved by one test would
        // otherwise leak into the next. RETURNING 1 gives the statement a value for Admin to read.
        Admin(std::string("UPDATE orbeq_mat.fornecedor SET ") + Inicial + " WHERE codigo_fornecedor = 10 RETURNING 1");
    }
    // The form is freed before the base class verifies the dialogs and tears down what the form
    // was working with.
    void TearDown() override
    {
        if (form)
            form->Free();
        form = nullptr;
        OrdemCompraDiretaTeste::TearDown();
    }
    // The supplier's stored payment columns, '-' for NULL.
    static std::string Gravado()
    {
        // concat_ws skips NULL arguments, so each column is turned into '-' first; without that,
        // the values after an empty column would shift to the left and two different rows could
        // look alike.
        return Admin("SELECT concat_ws('/', coalesce(forma_lancamento, '-'), coalesce(CAST(codigo_banco AS text), '-'), "
                     "coalesce(CAST(codigo_agencia AS text), '-'), coalesce(digito_agencia, '-'), "
                     "coalesce(CAST(conta_corrente_fornecedor AS text), '-'), coalesce(digito_conta_corrente, '-'), "
                     "coalesce(tipo_chave, '-'), coalesce(chave_pix, '-')) FROM orbeq_mat.fornecedor "
                     "WHERE codigo_fornecedor = 10");
    }
    // Opens the form of supplier 10 as the user and runs `passo` while it is shown.
    void Abre(const std::function<void(Pagamento &)> &passo, const std::string &usuario = vex::test::CompradorOrdem)
    {
        // The order matters here: connect, create, load the supplier, script the modal step, and
        // only then ShowModal, which does not return until the form is closed. The form stays
        // alive in `form` afterwards, so a test can still read its final ModalResult.
        Conecta(usuario);
        form = CreateForm<Pagamento>();
        form->AbreFornecedor(Variant(10));
        dialogs->ExpectModal<Pagamento>([&](Pagamento &f) {
            passo(f);
            // A step that did not close the form, for example after a refused save, would leave
            // ShowModal waiting. Clicking Sair ends it, which is why such a form finishes with
            // mrCancel.
            if (f.ModalResult() == mrNone)
                f.B_Sair->click();
        });
        form->ShowModal();
    }
    // Writes to the dataset field directly, past the typing rules of the controls, so values that
    // the keyboard would not let through can be tested as well. A null pointer becomes a null
    // Variant, while "" stays an empty text.
    static void Define(Pagamento &f, const char *campo, const char *valor)
    {
        f.Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(campo))
            ->SetValue(valor ? Variant(QString::fromUtf8(valor)) : Variant());
    }

    Pagamento *form = nullptr;
};

// The checks and what each form of payment stores: the first failing check shows its error and
// keeps the form open with nothing written.
TEST_F(PagamentoDadosBancariosTest, ChecksAndStoredRowByFormOfPayment)
{
    // The starting row as Gravado prints it, expected wherever a save is refused.
    const std::string antes = "D/1/10/1/555/2/-/-";
    // Several rows isolate one check by passing the others. "1234567890A" has 11 characters, a
    // valid length, so only the letter can fail; "11987654321999" has 14 characters like a valid
    // telephone but no "+55"; "+551198765432" has the prefix but only 13. The agency "12345678901"
    // has 11 digits, one more than allowed. With both agency and account empty, the agency is
    // reported, which fixes the order of the checks.
    const struct {
        const char *rotulo;
        const char *forma, *banco, *agencia, *digitoAgencia, *conta, *digitoConta, *tipo, *chave;
        // Empty means that the save must succeed without a dialog.
        QString erro;
        // The saved rows show which columns a form of payment keeps: the boleto drops agency 77
        // and account 888 but keeps bank 341, and Pix keeps the bank and the key. The deposit's
        // "0123" and "0045678" come back as 123 and 45678.
        std::string gravado;
    } casos[] = {
        {"boleto with an agency still filled in", "B", "341", "77", "1", "888", "3", nullptr, nullptr, "",
         "B/341/-/-/-/-/-/-"},
        {"boleto without a bank", "B", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         "Atenção! É obrigatório informar o Banco! Por favor, verifique!!", antes},
        {"deposit, leading zeros", "D", "001", "0123", "X", "0045678", "9", nullptr, nullptr, "",
         "D/1/123/X/45678/9/-/-"},
        {"deposit without agency digit", "D", "1", "10", " ", "555", "2", nullptr, nullptr,
         "Atenção! É obrigatório informar o Digito da Agência! Por favor, verifique!!", antes},
        {"deposit without agency nor account", "D", "1", nullptr, "1", nullptr, "2", nullptr, nullptr,
         "Atenção! É obrigatório informar a Agência! Por favor, verifique!!", antes},
        {"deposit without account digit", "D", "1", "10", "1", "555", nullptr, nullptr, nullptr,
         "Atenção! É obrigatório informar o Digito da Conta! Por favor, verifique!!", antes},
        {"deposit, account with a letter", "D", "1", "10", "1", "55A5", "2", nullptr, nullptr,
         "Atenção! A Conta deve ser um número inteiro de até 15 dígitos! Por favor, verifique!!", antes},
        {"deposit, agency beyond its column", "D", "1", "12345678901", "1", "555", "2", nullptr, nullptr,
         "Atenção! A Agência deve ser um número inteiro de até 10 dígitos! Por favor, verifique!!", antes},
        {"no form of payment", nullptr, "1", "10", "1", "555", "2", nullptr, nullptr,
         "Atenção! É obrigatório informar a Forma de Pagamento! Por favor, verifique!!", antes},
        {"pix without a type", "P", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "x",
         "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!", antes},
        {"pix with a blank key", "P", nullptr, nullptr, nullptr, nullptr, nullptr, "04", "   ",
         "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!", antes},
        {"pix e-mail without @", "P", nullptr, nullptr, nullptr, nullptr, nullptr, "02", "compras.acos",
         "Padrão tipo chave E-mail está incorreto! Por favor, verifique!", antes},
        {"pix CPF/CNPJ of 12 digits", "P", nullptr, nullptr, nullptr, nullptr, nullptr, "03", "123456789012",
         "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!", antes},
        {"pix CPF/CNPJ with a letter", "P", nullptr, nullptr, nullptr, nullptr, nullptr, "03", "1234567890A",
         "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!", antes},
        {"pix telephone without +55", "P", nullptr, nullptr, nullptr, nullptr, nullptr, "01", "11987654321999",
         "Padrão tipo chave Telefone está incorreto! Por favor, verifique!", antes},
        {"pix telephone too short", "P", nullptr, nullptr, nullptr, nullptr, nullptr, "01", "+551198765432",
         "Padrão tipo chave Telefone está incorreto! Por favor, verifique!", antes},
        {"pix telephone", "P", "341", "10", "1", "555", "2", "01", "+5511987654321", "",
         "P/341/-/-/-/-/01/+5511987654321"},
        {"pix CNPJ, trimmed", "P", nullptr, "10", "1", "555", "2", "03", " 12345678000190 ", "",
         "P/-/-/-/-/-/03/12345678000190"},
        {"pix e-mail", "P", nullptr, nullptr, nullptr, nullptr, nullptr, "02", "compras@acos.com.br", "",
         "P/-/-/-/-/-/02/compras@acos.com.br"},
        {"pix random key", "P", nullptr, nullptr, nullptr, nullptr, nullptr, "04", "a1b2-c3d4", "",
         "P/-/-/-/-/-/04/a1b2-c3d4"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // An earlier case may have saved, so each case starts again from the same row.
        Admin(std::string("UPDATE orbeq_mat.fornecedor SET ") + Inicial + " WHERE codigo_fornecedor = 10 RETURNING 1");
        // Abre overwrites `form`, so the form of the previous case is released here; the first
        // case has none.
        if (form)
            form->Free();
        Abre([&](Pagamento &f) {
            Define(f, "FORMA_LANCAMENTO", caso.forma);
            Define(f, "CODIGO_BANCO", caso.banco);
            Define(f, "CODIGO_AGENCIA", caso.agencia);
            Define(f, "DIGITO_AGENCIA", caso.digitoAgencia);
            Define(f, "CONTA_CORRENTE_FORNECEDOR", caso.conta);
            Define(f, "DIGITO_CONTA_CORRENTE", caso.digitoConta);
            Define(f, "TIPO_CHAVE", caso.tipo);
            Define(f, "CHAVE_PIX", caso.chave);
            // The dialog is scripted before the click, since the message comes up during it.
            if (!caso.erro.isEmpty())
                dialogs->Expect(Message::Error, caso.erro);
            f.B_Grava->click();
            // Read while the form is still shown. mrNone means that the failed check left it open.
            EXPECT_EQ(f.ModalResult(), caso.erro.isEmpty() ? mrOk : mrNone);
            if (!caso.erro.isEmpty()) {
                // The dataset must still be in edit mode, so the user can correct the value and
                // save again.
                EXPECT_EQ(f.Qr_FornecedorDadosBancario->State(), dsEdit);
            }
        });
        // Abre has closed the refused form through Sair by now, so the mrNone seen inside the step
        // has turned into mrCancel.
        EXPECT_EQ(form->ModalResult(), caso.erro.isEmpty() ? mrOk : mrCancel);
        EXPECT_EQ(Gravado(), caso.gravado);
    }
}

// Choosing the form of payment enables what it needs: Pix types only for Pix, the key only with
// a type, the account only for a deposit. Leaving Pix clears the chosen type at once. Sair writes
// nothing.
TEST_F(PagamentoDadosBancariosTest, EnablingFollowsTheFormOfPaymentAndSairWritesNothing)
{
    // Starts from a Pix supplier with an e-mail key. The bank and account columns written by SetUp
    // stay filled in, which is why they show up again in the final comparison.
    Admin("UPDATE orbeq_mat.fornecedor SET forma_lancamento = 'P', tipo_chave = '02', "
          "chave_pix = 'a@b.com' WHERE codigo_fornecedor = 10 RETURNING 1");
    Abre([&](Pagamento &f) {
        EXPECT_EQ(f.txtFornecedor->text(), "10   ACOS DO SUL LTDA");
        EXPECT_TRUE(f.DBRG_TipoChavePix->isEnabled());
        EXPECT_TRUE(f.DBM_ChavePix->isEnabled());
        EXPECT_FALSE(f.DBE_Agencia->isEnabled());
        // The length limit follows the key type: 77 for the e-mail type stored here, 40 after the
        // fourth type button further down, and 14 for a telephone in the next test.
        EXPECT_EQ(f.DBM_ChavePix->MaxLength(), 77);
        // Button 0 is the deposit and button 2 is Pix, as the values 'D' and 'P' stored by the
        // next test show.
        f.DBRG_FormaLancamento->Button(0)->click();
        EXPECT_EQ(f.Qr_FornecedorDadosBancario->FieldByName("TIPO_CHAVE")->AsString(), "");
        EXPECT_FALSE(f.DBRG_TipoChavePix->isEnabled());
        EXPECT_FALSE(f.DBM_ChavePix->isEnabled());
        for (DBEdit *edit : {f.DBE_Agencia, f.DBE_DigitoAgencia, f.DBE_ContaCorrente, f.DBE_DigitoConta})
            EXPECT_TRUE(edit->isEnabled()) << edit->objectName().toStdString();
        f.DBRG_FormaLancamento->Button(1)->click();
        EXPECT_FALSE(f.DBE_ContaCorrente->isEnabled());
        // Back on Pix the types are enabled again, but the earlier type was cleared on leaving, so
        // the key stays disabled until a type is chosen anew.
        f.DBRG_FormaLancamento->Button(2)->click();
        EXPECT_TRUE(f.DBRG_TipoChavePix->isEnabled());
        EXPECT_FALSE(f.DBM_ChavePix->isEnabled());
        f.DBRG_TipoChavePix->Button(3)->click();
        EXPECT_TRUE(f.DBM_ChavePix->isEnabled());
        EXPECT_EQ(f.DBM_ChavePix->MaxLength(), 40);
    });
    // The step closed nothing itself, so this result comes from the Sair click in Abre. The stored
    // type '02' and its key survive although the type was cleared on screen.
    EXPECT_EQ(form->ModalResult(), mrCancel);
    EXPECT_EQ(Gravado(), "P/1/10/1/555/2/02/a@b.com");
}

// A telephone key typed as eleven digits becomes "+55" and those digits, 14 characters that pass
// the check; letters are not taken. Switching from Pix to deposit stores no key.
TEST_F(PagamentoDadosBancariosTest, TelephoneKeyTakesThePrefixAndSwitchingToDepositDropsTheKey)
{
    Abre([&](Pagamento &f) {
        f.DBRG_FormaLancamento->Button(2)->click();
        f.DBRG_TipoChavePix->Button(0)->click();
        EXPECT_EQ(f.DBM_ChavePix->MaxLength(), 14);
        // The "a", the hyphen and the space are dropped, which leaves 11987654321; with "+55" in
        // front that makes exactly the 14 characters allowed.
        QTest::keyClicks(f.DBM_ChavePix, "1a1-98765 4321");
        EXPECT_EQ(f.DBM_ChavePix->toPlainText(), "+5511987654321");
        // This type takes digits only and adds no prefix, so "12.345" loses its point and nothing
        // else.
        f.DBRG_TipoChavePix->Button(2)->click();
        f.DBM_ChavePix->clear();
        QTest::keyClicks(f.DBM_ChavePix, "12.345");
        EXPECT_EQ(f.DBM_ChavePix->toPlainText(), "12345");
        f.DBRG_TipoChavePix->Button(0)->click();
        // The digits left from the other type are removed first, so the key holds only what is
        // typed next.
        f.DBM_ChavePix->clear();
        QTest::keyClicks(f.DBM_ChavePix, "11987654321");
        // click() does not move the focus, so the memo is told to hand its text to the field
        // before the save reads it.
        f.DBM_ChavePix->UpdateRecord();
        f.B_Grava->click();
    });
    // The bank from the starting row is kept, while the four agency and account columns are
    // emptied by the Pix save.
    EXPECT_EQ(Gravado(), "P/1/-/-/-/-/01/+5511987654321");

    // The second form reads the Pix row just saved, whose agency and account are empty, so a
    // deposit passes its checks only after all four are filled in again. The bank is still 1.
    Abre([&](Pagamento &f) {
        f.DBRG_FormaLancamento->Button(0)->click();
        EXPECT_EQ(f.Qr_FornecedorDadosBancario->FieldByName("TIPO_CHAVE")->AsString(), "");
        Define(f, "CODIGO_AGENCIA", "10");
        Define(f, "DIGITO_AGENCIA", "1");
        Define(f, "CONTA_CORRENTE_FORNECEDOR", "555");
        Define(f, "DIGITO_CONTA_CORRENTE", "2");
        f.B_Grava->click();
    });
    // The test never cleared the key itself, so the two last dashes show that the switch and the
    // save did it.
    EXPECT_EQ(Gravado(), "D/1/10/1/555/2/-/-");
}

// Leaving the key checks its pattern; leaving the bank looks it up (0 clears, unknown refuses).
TEST_F(PagamentoDadosBancariosTest, LeavingTheKeyOrTheBankChecksIt)
{
    Abre([&](Pagamento &f) {
        // The bank's name is already there on opening, before any look-up is triggered by leaving
        // the field.
        EXPECT_EQ(f.txtDescricaoBanco->text(), "BANCO DO BRASIL");
        f.DBRG_FormaLancamento->Button(2)->click();
        f.DBRG_TipoChavePix->Button(2)->click();
        Define(f, "CHAVE_PIX", "123456789012");
        dialogs->Expect(Message::Error, "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
        // The exit handler is called directly instead of moving the focus. It shows the message
        // and then throws EAbort, so both have to be expected: the dialog beforehand and the
        // exception here.
        EXPECT_THROW(f.DBM_ChavePixExit(), EAbort);
        Define(f, "CHAVE_PIX", "12345678901");
        // Eleven digits fit the pattern. No dialog is scripted and no exception is expected.
        f.DBM_ChavePixExit();
        f.DBRG_TipoChavePix->Button(1)->click();
        Define(f, "CHAVE_PIX", "compras");
        dialogs->Expect(Message::Error, "Padrão tipo chave E-mail está incorreto! Por favor, verifique!");
        EXPECT_THROW(f.DBM_ChavePixExit(), EAbort);

        // The order of the codes matters, since all of them go through the same form. 341 leaves a
        // name behind, so the refused 999 right after it proves that the old name is wiped. "0"
        // and "" clear the name without an error, and "1" between them fills it again, so the last
        // clearing has something to clear.
        const struct {
            const char *codigo;
            const char *descricao;
            bool recusa;
        } bancos[] = {{"341", "BANCO ITAU", false}, {"999", "", true}, {"AB", "", true}, {"0", "", false},
                      {"1", "BANCO DO BRASIL", false}, {"", "", false}};
        for (const auto &banco : bancos) {
            SCOPED_TRACE(banco.codigo);
            Define(f, "CODIGO_BANCO", banco.codigo);
            if (banco.recusa) {
                // The message quotes the code as typed, so "AB" is reported in the same way as an
                // unknown number.
                dialogs->Expect(Message::Error, QStringLiteral("Atenção! Banco ") + banco.codigo +
                                                    " não cadastrado! Por favor, verifique!!");
                EXPECT_THROW(f.DBE_BancoExit(), EAbort);
            } else {
                f.DBE_BancoExit();
            }
            EXPECT_EQ(f.Qr_FornecedorDadosBancario->FieldByName("DESCRICAO_BANCO")->AsString(), banco.descricao);
        }
    });
    // Nothing was saved: the form was left through Sair, so the edits of key and bank stayed in
    // the dataset.
    EXPECT_EQ(Gravado(), "D/1/10/1/555/2/-/-");
}

// Another session saved the supplier's payment data after the form read them: a save that would
// write one of its columns back is refused, writes nothing and keeps the form open with what was
// typed; a column both changed alike is no conflict. Read again, the form saves.
TEST_F(PagamentoDadosBancariosTest, PaymentDataAnotherSessionSavedAreNeverRevertedBySaving)
{
    const QString alterados =
        "ATENÇÃO! A Preferência de Pagamento e os Dados Bancários deste Fornecedor foram "
        "alterados por outro usuário! Por favor, saia e entre novamente nesta tela para "
        "Atualizar os dados!";
    // In the first case the bank on screen is still the 1 that was read, and saving it would undo
    // the other session's 341. In the second, the boleto empties the account and would wipe out
    // the new 999. In the third, both sides chose boleto and bank 341, so the save passes and also
    // empties the account columns.
    const struct {
        const char *rotulo;
        // The other session's change, as the SET part of an UPDATE.
        const char *outra;
        const char *forma, *banco, *tipo, *chave;
        bool recusada;
        // The row after the first click: only the other session's change when the save is refused,
        // or the complete saved row when it is not.
        std::string gravado;
    } casos[] = {
        {"bank there, Pix here", "codigo_banco = 341", "P", "1", "04", "a1b2", true,
         "D/341/10/1/555/2/-/-"},
        {"account there, boleto here", "conta_corrente_fornecedor = 999", "B", "1", nullptr,
         nullptr, true, "D/1/10/1/999/2/-/-"},
        {"boleto with bank 341 there and here", "forma_lancamento = 'B', codigo_banco = 341", "B",
         "341", nullptr, nullptr, false, "B/341/-/-/-/-/-/-"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        Admin(std::string("UPDATE orbeq_mat.fornecedor SET ") + Inicial +
              " WHERE codigo_fornecedor = 10 RETURNING 1");
        if (form)
            form->Free();
        // Kept apart because a refused case makes the same edits twice, first on outdated data and
        // then on fresh data.
        const auto digita = [&](Pagamento &f) {
            Define(f, "FORMA_LANCAMENTO", caso.forma);
            Define(f, "CODIGO_BANCO", caso.banco);
            Define(f, "TIPO_CHAVE", caso.tipo);
            Define(f, "CHAVE_PIX", caso.chave);
        };
        Abre([&](Pagamento &f) {
            // Runs inside the modal step, after AbreFornecedor has read the row. Done before Abre,
            // the form would simply have loaded the new values and there would be no conflict.
            Admin(std::string("UPDATE orbeq_mat.fornecedor SET ") + caso.outra +
                  " WHERE codigo_fornecedor = 10 RETURNING 1");
            digita(f);
            if (caso.recusada)
                dialogs->Expect(Message::Error, alterados);
            f.B_Grava->click();
            EXPECT_EQ(f.ModalResult(), caso.recusada ? mrNone : mrOk);
            // Compared while the form is still open, right after the click, so a partial write by
            // a refused save would show here.
            EXPECT_EQ(Gravado(), caso.gravado);
            if (caso.recusada) {
                EXPECT_EQ(f.Qr_FornecedorDadosBancario->State(), dsEdit);
                EXPECT_EQ(f.Qr_FornecedorDadosBancario->FieldByName("FORMA_LANCAMENTO")->AsString(),
                          caso.forma);
            }
        });
        // A case that was saved at once has nothing to repeat.
        if (!caso.recusada)
            continue;
        // Read again: the other session's change is on screen, and the save goes through.
        form->Free();
        // The new form has read the other session's values, so typing bank 1 over 341, or emptying
        // account 999, is now a change made with that value in view and is accepted.
        Abre([&](Pagamento &f) {
            digita(f);
            f.B_Grava->click();
            EXPECT_EQ(f.ModalResult(), mrOk);
        });
        // The refused row was left exactly as the other session wrote it, so any difference now
        // comes from the second save.
        EXPECT_NE(Gravado(), caso.gravado);
    }
}

// Without the update right the data are only shown: Grava is off and writes nothing.
TEST_F(PagamentoDadosBancariosTest, WithoutTheUpdateRightNothingIsSaved)
{
    // OC_LEITOR can open company 1, but the suite gives this user a rights row with no_insert,
    // no_update and no_delete set to 1.
    Abre(
        [&](Pagamento &f) {
            EXPECT_FALSE(f.B_Grava->isEnabled());
            Define(f, "FORMA_LANCAMENTO", "B");
            // A disabled button ignores click(), so the handler is called directly to show that it
            // also holds back the save by itself.
            f.B_GravaDadosClick();
            EXPECT_EQ(f.ModalResult(), mrNone);
        },
        "OC_LEITOR");
    EXPECT_EQ(Gravado(), "D/1/10/1/555/2/-/-");
}

} // namespace
