// The rules of the closing that need no screen: how far a due date may move, and what a
// supplier's payment preference needs before it is saved.
#include "platform/db/datetime.h"
#include "platform/db/decimal.h"
#include "purchasing/fechamento/regras_dados_bancarios.h"
#include "purchasing/fechamento/tolerancia_vencimento.h"

#include <gtest/gtest.h>

using vex::platform::DateTime;
using vex::platform::Decimal;
using vex::platform::Variant;

namespace {

// Parses the text as a decimal, so a case such as 11.2 reaches the rule exactly; going through a
// double would bring back the rounding that the tolerance cases are there to rule out.
Decimal D(const char *texto)
{
    return Decimal::Parse(QString::fromLatin1(texto));
}

// The %1 takes the limit as the user reads it, so the cases fill it with a decimal comma: a
// parameter of 7.50 must appear as "7,5", without the trailing zero.
const QString RecusaDias = QStringLiteral(
    "Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância "
    "parametrizado (%1 dias) nos parâmetros de Compra.");
const QString RecusaPercentual = QStringLiteral(
    "Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância "
    "parametrizado (%1 %) nos parâmetros de Compra.");

// One limit and one movement: the kind of limit, its value, the average term in days and the days
// moved. The type is a Variant so that a row can leave it null.
struct CasoTolerancia {
    const char *nome;
    Variant tipo;
    // A null pointer means that the parameter has no value, which is not the same input as a zero.
    const char *valor;
    const char *media;
    long long diferenca;
    QString recusa; // empty: passes
};

// The limit is exact: 11.2 % of 62.5 days is 7 days, which binary floating point puts a hair
// above or below; a difference equal to the limit passes.
TEST(ToleranciaVencimento, LimitInDaysOrPercentOfTheAverageTerm)
{
    // The rows go in pairs around the limit. A limit of 10 % on an average of 60 is 6 days, so 6
    // passes and 7 is refused; 70 % of 90 is 63, so 63 passes and 64 is refused. Without a value
    // the limit is 0: one day is already too much, while a date that has not moved still passes.
    const CasoTolerancia casos[] = {
        {"5 days, 5 passes", Variant("D"), "5", "60", 5, {}},
        {"5 days, 6 refused", Variant("D"), "5", "60", 6, RecusaDias.arg("5")},
        {"7,5 days shown with a comma", Variant("D"), "7.50", "60", 8, RecusaDias.arg("7,5")},
        {"10 % of 60, 6 passes", Variant("P"), "10", "60", 6, {}},
        {"10 % of 60, 7 refused", Variant("P"), "10", "60", 7, RecusaPercentual.arg("10")},
        {"70 % of 90, 63 passes", Variant("P"), "70", "90", 63, {}},
        {"70 % of 90, 64 refused", Variant("P"), "70", "90", 64, RecusaPercentual.arg("70")},
        {"11,2 % of 62,5, 7 passes", Variant("P"), "11.2", "62.5000000000000000", 7, {}},
        {"11,2 % of 62,5, 8 refused", Variant("P"), "11.2", "62.5000000000000000", 8,
         RecusaPercentual.arg("11,2")},
        {"no type counts as percent", Variant(), "10", "60", 7, RecusaPercentual.arg("10")},
        {"no value: nothing may move", Variant("D"), nullptr, "60", 1, RecusaDias.arg("0")},
        {"no value, same day passes", Variant("D"), nullptr, "60", 0, {}},
    };
    for (const CasoTolerancia &c : casos) {
        SCOPED_TRACE(c.nome);
        // The test on c.valor keeps the null pointer away from D, so a row without a value reaches
        // the rule as a null Variant.
        const ToleranciaVencimento t(c.tipo, c.valor ? Variant(D(c.valor)) : Variant(), D(c.media));
        // A null and an empty QString compare equal, so this one comparison covers both the rows
        // that pass and those that are refused.
        EXPECT_EQ(t.Recusa(c.diferenca), c.recusa);
    }
}

TEST(ToleranciaVencimento, DifferenceCountsWholeDaysEitherWay)
{
    // The computed date is at midnight, while the dates compared with it carry other hours. 16/04
    // at 23:59 is nearly seven days later and still counts 6, because the hour is left out; 04/04
    // lies six days before and also gives 6, because the sign is dropped.
    const DateTime calculada = DateTime::EncodeDateTime(2024, 4, 10, 0, 0, 0);
    EXPECT_EQ(ToleranciaVencimento::Diferenca(DateTime::EncodeDateTime(2024, 4, 16, 23, 59, 0),
                                              calculada),
              6);
    EXPECT_EQ(ToleranciaVencimento::Diferenca(DateTime::EncodeDate(2024, 4, 4), calculada), 6);
    EXPECT_TRUE(
        ToleranciaVencimento::MesmoDia(DateTime::EncodeDateTime(2024, 4, 10, 18, 0, 0), calculada));
}

// A plain pointer and not a QString, because it goes into CasoPagamento::mensagem, where nullptr
// has the meaning of accepted.
const char *const BancoObrigatorio =
    "Atenção! É obrigatório informar o Banco! Por favor, verifique!!";

// One set of payment data with the refusal expected for it: the message and the field that should
// receive the focus.
struct CasoPagamento {
    const char *nome;
    DadosPagamento dados;
    const char *mensagem; // nullptr: accepted
    // Rows refused for the bank leave this out and get the default; for accepted rows it is not
    // looked at.
    CampoPagamento foco = CampoPagamento::Banco;
};

// Each payment form asks for its own data, in the order the user is told; the bank must exist.
TEST(RegrasDadosBancarios, ValidationByPaymentForm)
{
    // The values are positional: form, bank, branch, branch digit, account, account digit, key
    // type, key. They are all texts, so a change in the order of the members would still compile
    // and put them in the wrong fields.
    const auto pix = [](const char *tipo, const char *chave) {
        return DadosPagamento{"P", "", "", "", "", "", tipo, chave};
    };
    // Takes all the account data, so that each refused row can blank a single one and show which
    // check answered. The complete row has "X" as account digit: that field is not limited to
    // numbers.
    const auto deposito = [](const char *banco, const char *agencia, const char *dAg,
                             const char *conta, const char *dConta) {
        return DadosPagamento{"D", banco, agencia, dAg, conta, dConta, "", ""};
    };
    // Blanks count as missing, as in the branch digit " " and the key "  ". Codes 0 and 000 count
    // as no bank, while 999 is a code that the lookup does not find. "1234567890A" has the 11
    // characters of a CPF and "+55119876543AB" the 14 of a telephone, so these rows fail on their
    // letters and not on their length.
    const CasoPagamento casos[] = {
        {"boleto with a bank", {"B", "341", "", "", "", "", "", ""}, nullptr},
        {"boleto without a bank", {"B", "", "", "", "", "", "", ""}, BancoObrigatorio},
        {"boleto with bank code 0", {"B", "0", "", "", "", "", "", ""}, BancoObrigatorio},
        {"boleto with bank code 000", {"B", "000", "", "", "", "", "", ""}, BancoObrigatorio},
        {"boleto with an unknown bank",
         {"B", "999", "", "", "", "", "", ""},
         "Atenção! Banco não cadastrado! Por favor, verifique!!"},
        {"deposit complete", deposito("1", "1234", "5", "998877", "X"), nullptr},
        {"deposit without bank", deposito("", "1234", "5", "998877", "X"), BancoObrigatorio},
        {"deposit without branch", deposito("1", "", "5", "998877", "X"),
         "Atenção! É obrigatório informar a Agência! Por favor, verifique!!",
         CampoPagamento::Agencia},
        {"deposit without branch digit", deposito("1", "1234", " ", "998877", "X"),
         "Atenção! É obrigatório informar o Digito da Agência! Por favor, verifique!!",
         CampoPagamento::DigitoAgencia},
        {"deposit without account", deposito("1", "1234", "5", "", "X"),
         "Atenção! É obrigatório informar a Conta! Por favor, verifique!!", CampoPagamento::Conta},
        {"deposit without account digit", deposito("1", "1234", "5", "998877", ""),
         "Atenção! É obrigatório informar o Digito da Conta! Por favor, verifique!!",
         CampoPagamento::DigitoConta},
        {"pix without type", pix("", "a@b"),
         "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!",
         CampoPagamento::TipoChave},
        {"pix without key", pix("02", "  "),
         "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!",
         CampoPagamento::ChavePix},
        {"e-mail a@b", pix("02", "a@b"), nullptr},
        {"e-mail without @", pix("02", "ab.com.br"),
         "Padrão tipo chave E-mail está incorreto! Por favor, verifique!",
         CampoPagamento::ChavePix},
        {"CPF of 11", pix("03", "12345678901"), nullptr},
        {"CNPJ of 14", pix("03", "12345678000199"), nullptr},
        {"CPF/CNPJ of 12", pix("03", "123456789012"),
         "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!",
         CampoPagamento::ChavePix},
        {"CPF/CNPJ pasted with letters", pix("03", "1234567890A"),
         "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!",
         CampoPagamento::ChavePix},
        {"telephone of 14", pix("01", "+5511987654321"), nullptr},
        {"telephone of 13", pix("01", "+551198765432"),
         "Padrão tipo chave Telefone está incorreto! Por favor, verifique!",
         CampoPagamento::ChavePix},
        {"telephone pasted with letters", pix("01", "+55119876543AB"),
         "Padrão tipo chave Telefone está incorreto! Por favor, verifique!",
         CampoPagamento::ChavePix},
        {"random key of 40", pix("04", "0123456789abcdefghij0123456789abcdefghij"), nullptr},
        {"pix with an unknown bank",
         {"P", "999", "", "", "", "", "04", "x"},
         "Atenção! Banco não cadastrado! Por favor, verifique!!"},
        {"none chosen", {"", "", "", "", "", "", "", ""}, nullptr},
    };
    // Stands in for the bank table: the rule receives the lookup as a function, so no database is
    // needed. Only 1 and 341 exist here.
    const auto existe = [](const QString &codigo) {
        return codigo == QLatin1String("1") || codigo == QLatin1String("341");
    };
    for (const CasoPagamento &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto recusa = RegrasDadosBancarios::Valida(c.dados, existe);
        if (!c.mensagem) {
            // The streamed text is evaluated only when the expectation fails, that is, when there
            // is a refusal to read, so an empty optional is not dereferenced.
            EXPECT_FALSE(recusa.has_value()) << recusa->mensagem.toStdString();
            continue;
        }
        // An ASSERT, because the next two lines read through the optional. It ends the whole test,
        // so the rows after a missing refusal are not run.
        ASSERT_TRUE(recusa.has_value());
        EXPECT_EQ(recusa->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(recusa->foco, c.foco);
    }
}

TEST(RegrasDadosBancarios, EachPaymentFormClearsWhatItDoesNotUse)
{
    using C = CampoPagamento;
    // The vectors are compared in order, so the sequence of the fields is part of what is checked,
    // not just which ones are there.
    EXPECT_EQ(RegrasDadosBancarios::Limpos(QStringLiteral("B")),
              (std::vector<C>{C::Agencia, C::DigitoAgencia, C::Conta, C::DigitoConta, C::TipoChave,
                              C::ChavePix}));
    // A deposit uses the bank and all the account fields, so just the two Pix fields are cleared.
    EXPECT_EQ(RegrasDadosBancarios::Limpos(QStringLiteral("D")),
              (std::vector<C>{C::TipoChave, C::ChavePix}));
    // Pix keeps the bank code.
    EXPECT_EQ(RegrasDadosBancarios::Limpos(QStringLiteral("P ")),
              (std::vector<C>{C::Agencia, C::DigitoAgencia, C::Conta, C::DigitoConta}));
    // With no payment form chosen nothing is cleared.
    EXPECT_TRUE(RegrasDadosBancarios::Limpos(QString()).empty());
}

// Typing "1" then "1" as a telephone key gives "+5511"; letters never get into a telephone or
// CPF/CNPJ key, but do into an e-mail.
TEST(RegrasDadosBancarios, TypingAPixKey)
{
    // Replays the keys one at a time, giving AceitaTecla the text typed so far. The loop adds
    // nothing but the accepted keys, so the "+55" of a telephone can only come from AceitaTecla
    // changing texto.
    const auto digita = [](const char *tipo, const QString &teclas) {
        QString texto;
        for (QChar tecla : teclas) {
            if (!RegrasDadosBancarios::AceitaTecla(QString::fromLatin1(tipo), tecla, texto))
                continue;
            // Backspace arrives as character 8. The rule has to accept it even where only digits
            // may go in, and here it removes the last character: "12", backspace, "3" leaves "13".
            if (tecla == QChar(8))
                texto.chop(1);
            else
                texto += tecla;
        }
        return texto;
    };
    EXPECT_EQ(digita("01", QStringLiteral("11")), QStringLiteral("+5511"));
    // The "a" and the "-" are refused one by one and the digits 1, 1 and 9 remain behind the
    // prefix.
    EXPECT_EQ(digita("01", QStringLiteral("1a1-9")), QStringLiteral("+55119"));
    EXPECT_EQ(digita("03", QStringLiteral("123.456")), QStringLiteral("123456"));
    EXPECT_EQ(digita("03", QStringLiteral("12") + QChar(8) + QStringLiteral("3")),
              QStringLiteral("13"));
    EXPECT_EQ(digita("02", QStringLiteral("a@b")), QStringLiteral("a@b"));
    EXPECT_EQ(digita("04", QStringLiteral("x-1")), QStringLiteral("x-1"));
}

TEST(RegrasDadosBancarios, KeyLengthFollowsTheType)
{
    // With a known type the second argument has no effect: 0 is passed and the length of the type
    // comes back. For type 03 the 14 leaves room for a CNPJ, and a CPF of 11 fits within it.
    EXPECT_EQ(RegrasDadosBancarios::TamanhoMaximoChave(QStringLiteral("01"), 0), 14);
    EXPECT_EQ(RegrasDadosBancarios::TamanhoMaximoChave(QStringLiteral("02"), 0), 77);
    EXPECT_EQ(RegrasDadosBancarios::TamanhoMaximoChave(QStringLiteral("03"), 0), 14);
    EXPECT_EQ(RegrasDadosBancarios::TamanhoMaximoChave(QStringLiteral("04"), 0), 40);
    // Without a type the second argument is returned as it came, so a field that allows 77
    // characters keeps its 77.
    EXPECT_EQ(RegrasDadosBancarios::TamanhoMaximoChave(QString(), 77), 77);
}

} // namespace
