// The payment-data form over the test cluster: each supplier validated by its payment form and
// written to the supplier master with its audit entry, the tab changes and the save of every tab.
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_dados_bancarios.h"
#include "tests/purchasing/fechamento/fechamento_fixture.h"

#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;

namespace {

using Form = TF_CotacaoCompraDetalheFechamentoDadosBancarios;

const QString BancoObrigatorio =
    QStringLiteral("Atenção! É obrigatório informar o Banco! Por favor, verifique!!");
const QString BancoNaoCadastrado =
    QStringLiteral("Atenção! Banco não cadastrado! Por favor, verifique!!");

// Writes to the dataset field and types nothing in the control, so a test can place a value that
// the keyboard filter would stop, such as a CPF with letters. An empty text clears the field,
// which leaves it null.
void Define(Form &f, const char *campo, const QString &valor)
{
    vex::platform::Field *c = f.Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(campo));
    if (valor.isEmpty())
        c->Clear();
    else
        c->SetAsString(valor);
}

// Reads the dataset's current record, which follows the tab shown; reading CODIGO_FORNECEDOR is
// therefore how the tests tell which supplier the form is on.
QString Le(Form &f, const char *campo)
{
    return f.Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(campo))->AsString();
}

// Opens the payment form by itself, without the closing form that normally calls it, and reads the
// result back from the supplier table.
class DadosBancarios : public FechamentoTeste {
protected:
    // A process whose orders are one per supplier 1..n, shown on the form's tabs.
    void ComFormulario(int fornecedores, const std::function<void(Form &)> &trabalho)
    {
        std::vector<OrdemFechamento> ordens;
        // Suppliers count from 1, while NumeroOrdem below takes the position of the order counted
        // from 0.
        for (int k = 1; k <= fornecedores; ++k)
            ordens.push_back({k, "100.00"});
        // A new number for each call, because a test may open the form several times against the
        // same database; the first process of a test is 51.
        const int processo = ++processo_;
        ProcessoFechado(processo, ordens);
        vex::platform::Application::Instance().CreateForm(
            F_CotacaoCompraDetalheFechamentoDadosBancarios);
        Form *form = F_CotacaoCompraDetalheFechamentoDadosBancarios;
        // The form does not get its tabs by being created: the caller adds one per order, and they
        // must be there before the form is shown.
        for (int k = 0; k < fornecedores; ++k)
            form->TabOCFornecedor->addTab(QStringLiteral("2024/%1").arg(NumeroOrdem(processo, k)));
        // Registered before ShowModal, which returns only after the form has closed; the work runs
        // while the form is open.
        dialogs->ExpectModal<Form>([&](Form &f) {
            trabalho(f);
            // A refused save, or work that does not save, leaves the form open. Pressing the exit
            // button closes it, so that ShowModal can return.
            if (f.ModalResult() == vex::platform::mrNone)
                f.B_Sair->click();
        });
        form->ShowModal();
        // Frees the form and empties the global pointer, so that the next call starts from a new
        // form.
        vex::platform::FreeAndNil(F_CotacaoCompraDetalheFechamentoDadosBancarios);
    }

    // Joins the payment columns with "/". concat_ws skips nulls, so a boleto reads "B/341" and a
    // supplier without data reads "". A column cleared to an empty text instead of null would
    // leave an extra slash and fail the comparison.
    static std::string Pagamento(int fornecedor)
    {
        return Valor("SELECT concat_ws('/', forma_lancamento, codigo_banco, codigo_agencia, "
                     "digito_agencia, conta_corrente_fornecedor, digito_conta_corrente, "
                     "tipo_chave, chave_pix) FROM orbeq_mat.fornecedor WHERE codigo_fornecedor = " +
                     std::to_string(fornecedor));
    }

    int processo_ = 50;

    // Asks the database's own function whether the payment data are still incomplete; "0" means
    // that nothing is pending, so a save accepted by the form must also satisfy the database.
    static std::string Pendencia(int fornecedor)
    {
        return Valor("SELECT pkg_fornecedor.verifica_pendencia_forma_pagto(" +
                     std::to_string(fornecedor) + ")");
    }
};

// One save: what goes into the form, the message expected and the columns afterwards, written as
// Pagamento joins them.
struct CasoSalva {
    const char *nome;
    QString forma, banco, tipo, chave;
    QString mensagem; // empty: saved
    const char *gravado;
};

// The edge cases of each payment form, saved with "&Grava" on one supplier.
TEST_F(DadosBancarios, SavingValidatesByPaymentForm)
{
    const QString telefone =
        QStringLiteral("Padrão tipo chave Telefone está incorreto! Por favor, verifique!");
    const QString cpf =
        QStringLiteral("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
    // The refused rows expect "" because the supplier starts each row without payment data and
    // nothing may be written. The Pix rows leave the bank empty, which is accepted.
    const CasoSalva casos[] = {
        {"telephone of 14", "P", "", "01", "+5511987654321", {}, "P/01/+5511987654321"},
        {"telephone of 13", "P", "", "01", "+551198765432", telefone, ""},
        {"CPF of 11", "P", "", "03", "12345678901", {}, "P/03/12345678901"},
        {"CNPJ of 14", "P", "", "03", "12345678000199", {}, "P/03/12345678000199"},
        {"CPF/CNPJ of 12", "P", "", "03", "123456789012", cpf, ""},
        {"CPF pasted with letters", "P", "", "03", "1234567890A", cpf, ""},
        {"e-mail a@b", "P", "", "02", "a@b", {}, "P/02/a@b"},
        {"e-mail without @", "P", "", "02", "ab",
         QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!"), ""},
        {"random key of 40",
         "P",
         "",
         "04",
         "0123456789abcdefghij0123456789abcdefghij",
         {},
         "P/04/0123456789abcdefghij0123456789abcdefghij"},
        {"boleto with bank 341", "B", "341", "", "", {}, "B/341"},
        {"boleto with bank 0", "B", "0", "", "", BancoObrigatorio, ""},
        {"boleto with an unknown bank", "B", "999", "", "", BancoNaoCadastrado, ""},
    };
    for (const CasoSalva &c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears what the row before has saved; otherwise a refused row would find the previous
        // key in the table and not "".
        SemDadosPagamento(1);
        ComFormulario(1, [&](Form &f) {
            Define(f, "FORMA_LANCAMENTO", c.forma);
            Define(f, "CODIGO_BANCO", c.banco);
            Define(f, "TIPO_CHAVE", c.tipo);
            Define(f, "CHAVE_PIX", c.chave);
            // The message has to be announced before the click, which is what shows it.
            if (!c.mensagem.isEmpty())
                dialogs->Expect(Message::Error, c.mensagem);
            f.SpB_Gravar->click();
            // With a single supplier the form closes exactly when its save succeeds.
            EXPECT_EQ(f.ModalResult() != vex::platform::mrNone, c.mensagem.isEmpty());
        });
        EXPECT_EQ(Pagamento(1), c.gravado);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(Pendencia(1), "0");
        }
        // Checked at the end of each row, so that a message that did not appear is reported under
        // the name of its own row.
        dialogs->Verify();
    }
    // The refusals above went through the dialogs and must not appear here as errors too.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Deposit to Pix: the account fields are disabled and cleared on save, the bank stays.
TEST_F(DadosBancarios, SwitchingFromDepositToPixClearsTheAccount)
{
    // Starts from a complete deposit, so that there are account values to be cleared.
    Exec("UPDATE orbeq_mat.fornecedor SET forma_lancamento = 'D', codigo_banco = 1, "
         "codigo_agencia = 1234, digito_agencia = '5', conta_corrente_fornecedor = 998877, "
         "digito_conta_corrente = 'X' WHERE codigo_fornecedor = 1");
    ComFormulario(1, [&](Form &f) {
        EXPECT_TRUE(f.DBE_Agencia->isEnabled());
        EXPECT_FALSE(f.DBRG_TipoChavePix->isEnabled());
        // The buttons are in the order deposit, boleto, Pix, counted from 0.
        f.DBRG_FormaLancamento->Button(2)->click();
        EXPECT_TRUE(f.V_Alterou);
        EXPECT_FALSE(f.DBE_Agencia->isEnabled());
        EXPECT_FALSE(f.DBE_ContaCorrente->isEnabled());
        EXPECT_TRUE(f.DBRG_TipoChavePix->isEnabled());
        // Choosing Pix opens the key type only; the key itself stays closed until a type says what
        // it may contain.
        EXPECT_FALSE(f.DBM_ChavePix->isEnabled());
        // The fourth type is the random key, code 04, which opens the key field and sets its
        // length to 40.
        f.DBRG_TipoChavePix->Button(3)->click();
        EXPECT_TRUE(f.DBM_ChavePix->isEnabled());
        EXPECT_EQ(f.DBM_ChavePix->MaxLength(), 40);
        Define(f, "CHAVE_PIX", QStringLiteral("chave-aleatoria"));
        f.SpB_Gravar->click();
    });
    // Bank 1 is still there, and the branch, the account and their digits are null, so they leave
    // no trace between the slashes.
    EXPECT_EQ(Pagamento(1), "P/1/04/chave-aleatoria");
}

// Pix to boleto: the chosen key type goes at once, key and type on save.
TEST_F(DadosBancarios, SwitchingFromPixToBoletoClearsTheKey)
{
    Exec("UPDATE orbeq_mat.fornecedor SET forma_lancamento = 'P', codigo_banco = NULL, "
         "tipo_chave = '02', chave_pix = 'a@b' WHERE codigo_fornecedor = 1");
    ComFormulario(1, [&](Form &f) {
        EXPECT_TRUE(f.DBM_ChavePix->isEnabled());
        f.DBRG_FormaLancamento->Button(1)->click();
        // Minus one means that no key type is selected any more.
        EXPECT_EQ(f.DBRG_TipoChavePix->ItemIndex(), -1);
        EXPECT_FALSE(f.DBRG_TipoChavePix->isEnabled());
        EXPECT_FALSE(f.DBM_ChavePix->isEnabled());
        // The supplier had no bank under Pix, and a boleto is refused without one.
        Define(f, "CODIGO_BANCO", QStringLiteral("341"));
        f.SpB_Gravar->click();
    });
    EXPECT_EQ(Pagamento(1), "B/341");
}

// A change of tab saves the current supplier first. When its data are refused, the tab goes back
// and the record stays in edit with what the user had chosen, so nothing typed is lost.
TEST_F(DadosBancarios, ChangingTabAfterAnInvalidChangeStays)
{
    SemDadosPagamento(1);
    SemDadosPagamento(2);
    ComFormulario(2, [&](Form &f) {
        // Deposit chosen and nothing else filled: the bank is the first thing asked for.
        f.DBRG_FormaLancamento->Button(0)->click();
        dialogs->Expect(Message::Error, BancoObrigatorio);
        f.TabOCFornecedor->setCurrentIndex(1);
        EXPECT_EQ(f.TabOCFornecedor->currentIndex(), 0);
        EXPECT_EQ(Le(f, "CODIGO_FORNECEDOR"), "1");
        EXPECT_EQ(Le(f, "FORMA_LANCAMENTO"), "D");
        EXPECT_EQ(f.Qr_FornecedorDadosBancario->State(), vex::platform::dsEdit);
        // Completed, the change of tab saves it and shows the next supplier.
        Define(f, "CODIGO_BANCO", QStringLiteral("1"));
        // A deposit needs the two digits as well as the bank, the branch and the account before
        // the tab may change.
        Define(f, "CODIGO_AGENCIA", QStringLiteral("10"));
        Define(f, "DIGITO_AGENCIA", QStringLiteral("1"));
        Define(f, "CONTA_CORRENTE_FORNECEDOR", QStringLiteral("20"));
        Define(f, "DIGITO_CONTA_CORRENTE", QStringLiteral("2"));
        f.TabOCFornecedor->setCurrentIndex(1);
        EXPECT_EQ(Le(f, "CODIGO_FORNECEDOR"), "2");
    });
    EXPECT_EQ(Pagamento(1), "D/1/10/1/20/2");
    // The second supplier was shown but not changed, so showing it has written nothing.
    EXPECT_EQ(Pagamento(2), "");
}

// Three suppliers, the second still incomplete: the first is saved, the second shown, the form
// stays open and the third is not reached.
TEST_F(DadosBancarios, SavingAllStopsAtTheInvalidSupplier)
{
    // Supplier 2 has a form and a bank but no branch, so its refusal is the one for the branch.
    Exec("UPDATE orbeq_mat.fornecedor SET forma_lancamento = 'D', codigo_banco = 1 "
         "WHERE codigo_fornecedor = 2");
    SemDadosPagamento(1);
    SemDadosPagamento(3);
    ComFormulario(3, [&](Form &f) {
        // The form opens on the first tab, so these values belong to supplier 1.
        Define(f, "FORMA_LANCAMENTO", QStringLiteral("B"));
        Define(f, "CODIGO_BANCO", QStringLiteral("341"));
        dialogs->Expect(Message::Error,
                        QStringLiteral("Atenção! É obrigatório informar a Agência! Por favor, "
                                       "verifique!!"));
        // One click goes through the tabs in order. It stops at the second, leaving that tab
        // current and its record in edit, ready to be completed.
        f.SpB_Gravar->click();
        EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
        EXPECT_EQ(f.TabOCFornecedor->currentIndex(), 1);
        EXPECT_EQ(Le(f, "CODIGO_FORNECEDOR"), "2");
        EXPECT_EQ(f.Qr_FornecedorDadosBancario->State(), vex::platform::dsEdit);
    });
    // Each supplier is saved on its own: the refusal of the second does not take back the first.
    EXPECT_EQ(Pagamento(1), "B/341");
    EXPECT_EQ(Pagamento(2), "D/1");
    // The audit text has one line per changed column, parted by a carriage return, with the old
    // value before "=>" and the new one after it. The old values are empty here because supplier 1
    // had no payment data.
    EXPECT_EQ(Valor("SELECT observacao || '|' || action || '|' || form FROM orbeq.log_orbeq"),
              "Alterada a Preferência de Pagamento do Fornecedor: 1.\rFORMA_LANCAMENTO:  => "
              "B\rCODIGO_BANCO:  => 341|UPDATE|F_CotacaoCompraDetalheFechamentoDadosBancarios");
}

// Leaving the bank field looks the code up: an unknown one is refused, a known one fills in the
// description, and an empty one clears the description without a message.
TEST_F(DadosBancarios, BankCodeIsCheckedWhenLeavingIt)
{
    ComFormulario(1, [&](Form &f) {
        Define(f, "CODIGO_BANCO", QStringLiteral("999"));
        dialogs->Expect(Message::Error, BancoNaoCadastrado);
        // The handler is called directly because it ends in an exception: the message comes first,
        // then EAbort stops the exit.
        EXPECT_THROW(f.DBE_BancoExit(), vex::platform::EAbort);
        EXPECT_EQ(Le(f, "DESCRICAO_BANCO"), "");
        Define(f, "CODIGO_BANCO", QStringLiteral("341"));
        f.DBE_BancoExit();
        EXPECT_EQ(Le(f, "DESCRICAO_BANCO"), "BANCO TRES");
        EXPECT_TRUE(f.V_Alterou);
        // An empty bank may be left behind, since whether it is required depends on the payment
        // form and is judged on saving.
        Define(f, "CODIGO_BANCO", QString());
        f.DBE_BancoExit();
        EXPECT_EQ(Le(f, "DESCRICAO_BANCO"), "");
    });
}

// Bank, branch and account are numbers: letters neither typed nor pasted get in.
TEST_F(DadosBancarios, NumericFieldsTakeDigitsOnly)
{
    // With a deposit the branch and account fields are enabled, so they can take the keys.
    Exec("UPDATE orbeq_mat.fornecedor SET forma_lancamento = 'D' WHERE codigo_fornecedor = 1");
    ComFormulario(1, [&](Form &f) {
        f.DBE_Agencia->clear();
        // Typed keys are judged one by one: the "a" is dropped and the digits around it stay.
        QTest::keyClicks(f.DBE_Agencia, QStringLiteral("12a3"));
        EXPECT_EQ(f.DBE_Agencia->text(), "123");
        f.DBE_ContaCorrente->clear();
        // Inserted text arrives in one piece, as a paste does, and is refused whole: not even the
        // digits of "98-7" get in.
        f.DBE_ContaCorrente->insert(QStringLiteral("98-7"));
        EXPECT_EQ(f.DBE_ContaCorrente->text(), "");
    });
}

// Typing a telephone key: the first digit gets "+55" in front; letters are dropped.
TEST_F(DadosBancarios, TelephoneKeyStartsWithTheCountryCode)
{
    Exec("UPDATE orbeq_mat.fornecedor SET forma_lancamento = 'P', tipo_chave = '01' "
         "WHERE codigo_fornecedor = 1");
    ComFormulario(1, [&](Form &f) {
        EXPECT_EQ(f.DBM_ChavePix->MaxLength(), 14);
        // Puts a first digit in the field without the key handler, so that the call below meets a
        // text that still lacks the prefix.
        f.DBM_ChavePix->setPlainText(QStringLiteral("1"));
        QChar tecla(u'1');
        f.DBM_ChavePixKeyPress(tecla);
        // An accepted key comes back unchanged and is not yet in the text: the handler puts "+55"
        // before the "1" already there and leaves the insertion of the new key to the control.
        EXPECT_EQ(tecla, QChar(u'1'));
        EXPECT_EQ(f.DBM_ChavePix->toPlainText(), "+551");
        QChar letra(u'a');
        f.DBM_ChavePixKeyPress(letra);
        // The key is passed by reference, and a refused one comes back as a null character.
        EXPECT_TRUE(letra.isNull());
    });
}

// Without the update right the form shows the data and writes nothing.
TEST_F(DadosBancarios, WithoutTheUpdateRightNothingIsSaved)
{
    SemDadosPagamento(1);
    // The rights table holds denials: a 1 in no_update takes the right away.
    Exec(std::string("INSERT INTO orbeq.direito_usuario (username, no_update) VALUES ('") +
         CompradorLista + "', 1)");
    ComFormulario(1, [&](Form &f) {
        EXPECT_FALSE(f.SpB_Gravar->isEnabled());
        EXPECT_FALSE(f.DBRG_FormaLancamento->isEnabled());
        EXPECT_FALSE(f.DBE_Banco->isEnabled());
        EXPECT_NE(f.Qr_FornecedorDadosBancario->State(), vex::platform::dsEdit);
        // Calls the handler itself, since a click on a disabled button would do nothing; the
        // handler must refuse on its own too.
        f.SpB_GravarClick();
        EXPECT_EQ(f.ModalResult(), vex::platform::mrNone);
    });
    EXPECT_EQ(Pagamento(1), "");
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.log_orbeq"), 0);
}

} // namespace
