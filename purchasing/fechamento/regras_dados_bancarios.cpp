/*
 * Checks the bank details of a payment by its form code and supports the form that edits them.
 * Validation stops at the first failing field and returns its message with the field to focus; an
 * empty optional means accepted. The bank lookup is passed in as a callback, so these rules hold
 * no state and open no query themselves. The remaining functions serve editing: which fields a
 * form leaves unused, how long a Pix key may be, and which keystrokes it takes.
 */
#include "purchasing/fechamento/regras_dados_bancarios.h"

namespace {

// Character code 8, backspace; the key filter must let it through or a typed digit could not be
// erased.
const QChar Retrocesso(8);

// Messages carry accented letters, so the bytes are decoded as UTF-8.
std::optional<RecusaPagamento> Recusa(const char *mensagem, CampoPagamento foco)
{
    return RecusaPagamento{QString::fromUtf8(mensagem), foco};
}

// Bank code required and registered.
std::optional<RecusaPagamento> ValidaBanco(const DadosPagamento &d,
                                           const std::function<bool(const QString &)> &existe)
{
    if (RegrasDadosBancarios::CodigoVazio(d.banco))
        return Recusa("Atenção! É obrigatório informar o Banco! Por favor, verifique!!",
                      CampoPagamento::Banco);
    // Reached only with a code that is neither blank nor all zeros; the callback gets it trimmed
    // and must be callable, since an empty std::function throws.
    if (!existe(d.banco.trimmed()))
        return RecusaPagamento{RegrasDadosBancarios::BancoNaoCadastrado, CampoPagamento::Banco};
    return std::nullopt;
}

} // namespace

const QString RegrasDadosBancarios::BancoNaoCadastrado =
    QStringLiteral("Atenção! Banco não cadastrado! Por favor, verifique!!");

// A code of zeros counts as not filled in: "", "  " and "000" give true, "001" gives false.
bool RegrasDadosBancarios::CodigoVazio(const QString &codigo)
{
    const QString c = codigo.trimmed();
    for (QChar ch : c)
        if (ch != u'0')
            return false;
    return true;
}

// Accepts ASCII 0 to 9 only, and returns true for empty text, so callers test the length
// themselves.
bool RegrasDadosBancarios::SomenteDigitos(const QString &texto)
{
    for (QChar ch : texto)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// Form codes are compared trimmed; one other than B, D or P is accepted without checks.
std::optional<RecusaPagamento>
RegrasDadosBancarios::Valida(const DadosPagamento &d,
                             const std::function<bool(const QString &)> &bancoExiste)
{
    const QString forma = d.formaLancamento.trimmed();
    if (forma == QLatin1String("B"))
        return ValidaBanco(d, bancoExiste);
    if (forma == QLatin1String("D")) {
        if (auto recusa = ValidaBanco(d, bancoExiste))
            return recusa;
        if (CodigoVazio(d.agencia))
            return Recusa("Atenção! É obrigatório informar a Agência! Por favor, verifique!!",
                          CampoPagamento::Agencia);
        // Check digits are tested for blank only, because "0" is a valid one that CodigoVazio
        // would refuse.
        if (d.digitoAgencia.trimmed().isEmpty())
            return Recusa(
                "Atenção! É obrigatório informar o Digito da Agência! Por favor, verifique!!",
                CampoPagamento::DigitoAgencia);
        if (CodigoVazio(d.conta))
            return Recusa("Atenção! É obrigatório informar a Conta! Por favor, verifique!!",
                          CampoPagamento::Conta);
        if (d.digitoConta.trimmed().isEmpty())
            return Recusa(
                "Atenção! É obrigatório informar o Digito da Conta! Por favor, verifique!!",
                CampoPagamento::DigitoConta);
        return std::nullopt;
    }
    if (forma == QLatin1String("P")) {
        const QString tipo = d.tipoChave.trimmed();
        const QString chave = d.chavePix.trimmed();
        if (tipo.isEmpty())
            return Recusa(
                "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!",
                CampoPagamento::TipoChave);
        if (chave.isEmpty())
            return Recusa("Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!",
                          CampoPagamento::ChavePix);
        if (tipo == QLatin1String(Email) && !chave.contains(u'@'))
            return Recusa("Padrão tipo chave E-mail está incorreto! Por favor, verifique!",
                          CampoPagamento::ChavePix);
        // A pasted key is not filtered as it is typed: its digits are checked here.
        if (tipo == QLatin1String(CpfCnpj) &&
            ((chave.size() != 11 && chave.size() != 14) || !SomenteDigitos(chave)))
            return Recusa("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!",
                          CampoPagamento::ChavePix);
        // The shortest accepted phone key is "+55" plus 11 digits, as in "+5511987654321", 14
        // characters. mid(3) skips the prefix, whose plus sign would fail the digit test.
        if (tipo == QLatin1String(Telefone) &&
            (chave.size() < 14 || !chave.startsWith(QLatin1String("+55")) ||
             !SomenteDigitos(chave.mid(3))))
            return Recusa("Padrão tipo chave Telefone está incorreto! Por favor, verifique!",
                          CampoPagamento::ChavePix);
        // A bank is optional for Pix, but one that is given must exist.
        if (!CodigoVazio(d.banco) && !bancoExiste(d.banco.trimmed()))
            return RecusaPagamento{BancoNaoCadastrado, CampoPagamento::Banco};
        return std::nullopt;
    }
    return std::nullopt;
}

// Lists the fields the given form does not use. The bank is never among them, as B and D require
// it and P may carry it; an unknown form yields an empty list.
std::vector<CampoPagamento> RegrasDadosBancarios::Limpos(const QString &formaLancamento)
{
    const QString forma = formaLancamento.trimmed();
    if (forma == QLatin1String("B"))
        return {CampoPagamento::Agencia,   CampoPagamento::DigitoAgencia,
                CampoPagamento::Conta,     CampoPagamento::DigitoConta,
                CampoPagamento::TipoChave, CampoPagamento::ChavePix};
    if (forma == QLatin1String("D"))
        return {CampoPagamento::TipoChave, CampoPagamento::ChavePix};
    if (forma == QLatin1String("P"))
        return {CampoPagamento::Agencia, CampoPagamento::DigitoAgencia, CampoPagamento::Conta,
                CampoPagamento::DigitoConta};
    return {};
}

// The type is compared untrimmed, and an unrecognised one keeps the current limit. The 14 fits
// "+55" plus 11 digits for a phone, and the longer of the two CPF/CNPJ lengths, 11 and 14.
int RegrasDadosBancarios::TamanhoMaximoChave(const QString &tipoChave, int atual)
{
    if (tipoChave == QLatin1String(Telefone))
        return 14;
    if (tipoChave == QLatin1String(Email))
        return 77;
    if (tipoChave == QLatin1String(CpfCnpj))
        return 14;
    if (tipoChave == QLatin1String(Aleatoria))
        return 40;
    return atual;
}

// Returns whether the key may be entered. Types other than phone and CPF/CNPJ take any key; the
// key itself is not added to the text here.
bool RegrasDadosBancarios::AceitaTecla(const QString &tipoChave, QChar tecla, QString &texto)
{
    const bool telefone = tipoChave == QLatin1String(Telefone);
    if (!telefone && tipoChave != QLatin1String(CpfCnpj))
        return true;
    if (tecla != Retrocesso && (tecla < u'0' || tecla > u'9'))
        return false;
    // The country prefix goes in at the key after the first digit: with "1" in the field, typing 1
    // turns the text into "+551" before that key is added. Later keys find a longer text, so the
    // prefix is not repeated.
    if (telefone && texto.size() == 1 && texto.at(0).isDigit())
        texto = QStringLiteral("+55") + texto;
    return true;
}
