/*
 * Decides whether the three code ranges can stand together, returning the first refusal with its
 * test number, message and range to focus, or nothing. VerificaFaixas first rejects ranges that
 * run backwards, then walks a fixed table of tests, each asking whether one bound of a range falls
 * inside another. It works on the texts it is given and keeps no state.
 */
#include "parameters/faixas_numericas.h"

namespace {

// Spaces around the digits are ignored; blank or non-numeric text gives 0.
long long Numero(const QString &texto)
{
    return texto.trimmed().toLongLong();
}

const FaixaNumerica &Faixa(const FaixasNumericas &f, FaixaCodigo codigo)
{
    switch (codigo) {
    case FaixaCodigo::Suprimentos:
        return f.suprimentos;
    case FaixaCodigo::Produtos:
        return f.produtos;
    case FaixaCodigo::Servicos:
        break;
    }
    return f.servicos;
}

QString Palavra(FaixaCodigo codigo)
{
    switch (codigo) {
    case FaixaCodigo::Suprimentos:
        return QStringLiteral("Suprimentos");
    case FaixaCodigo::Produtos:
        return QStringLiteral("Produtos");
    case FaixaCodigo::Servicos:
        break;
    }
    return QStringLiteral("Serviços");
}

QString Descricao(const FaixasNumericas &f, FaixaCodigo codigo)
{
    const FaixaNumerica &faixa = Faixa(f, codigo);
    return QStringLiteral("Atenção! A Faixa numérica de ") + Palavra(codigo) + QLatin1Char(' ') +
           faixa.inicial + QStringLiteral(" a ") + faixa.final;
}

} // namespace

std::optional<RecusaFaixas> VerificaFaixas(const FaixasNumericas &faixas)
{
    using F = FaixaCodigo;
    // A range running backwards would hide overlaps from the tests below.
    for (F codigo : {F::Suprimentos, F::Produtos, F::Servicos}) {
        const FaixaNumerica &faixa = Faixa(faixas, codigo);
        // A blank bound reads as 0 and would make 100 to blank look backwards, so ranges with one
        // are skipped here.
        if (!faixa.inicial.trimmed().isEmpty() && !faixa.final.trimmed().isEmpty() &&
            Numero(faixa.inicial) > Numero(faixa.final))
            return RecusaFaixas{0,
                                Descricao(faixas, codigo) +
                                    QStringLiteral(" tem o código inicial maior que o final."),
                                codigo};
    }
    // Each pair is tested both ways because a range enclosing another has no bound inside it. With
    // supplies 100 to 500, products 200 to 300 and services 600 to 700, tests 1 to 8 pass and test
    // 9 refuses, as 200 lies within 100 to 500. The position in the table is the number returned.
    const struct {
        F testada;
        bool inicial;
        F outra;
    } testes[] = {
        {F::Suprimentos, true, F::Produtos}, {F::Suprimentos, false, F::Produtos},
        {F::Suprimentos, true, F::Servicos}, {F::Suprimentos, false, F::Servicos},
        {F::Servicos, true, F::Produtos},    {F::Servicos, false, F::Produtos},
        {F::Servicos, true, F::Suprimentos}, {F::Servicos, false, F::Suprimentos},
        {F::Produtos, true, F::Suprimentos}, {F::Produtos, false, F::Suprimentos},
        {F::Produtos, true, F::Servicos},    {F::Produtos, false, F::Servicos},
    };
    int numero = 0;
    for (const auto &t : testes) {
        ++numero;
        const FaixaNumerica &testada = Faixa(faixas, t.testada);
        const FaixaNumerica &outra = Faixa(faixas, t.outra);
        const long long limite = Numero(t.inicial ? testada.inicial : testada.final);
        if (limite >= Numero(outra.inicial) && limite <= Numero(outra.final))
            return RecusaFaixas{numero,
                                Descricao(faixas, t.testada) +
                                    QStringLiteral(" conflita com a Faixa de ") + Palavra(t.outra) +
                                    QLatin1Char('.'),
                                t.testada};
    }
    return std::nullopt;
}
