/*
 * Cuts a list's SQL at its marker lines and writes a new condition section from the criteria rows.
 * For each row the operator table gives the SQL operator and a form, and the form decides how the
 * typed values become parameters in Valores. Building stops at the first row that fails, with the
 * reason in Falha; lines and parameters of earlier rows are left in place, so the result is
 * complete only when Falha is Nenhuma.
 */
#include "core/dialogs/tf_filtro_global2_secao.h"

#include "core/dialogs/pesquisa_sql.h"

#include <QHash>

#include <optional>

using vex::platform::Variant;

namespace {

// The last line holding the marker, -1 when none does after the first line.
int UltimaLinha(const QStringList &Linhas, const char *Marcador)
{
    // Searching from the end lets the last marker win; an earlier one stays in the base as an
    // ordinary line. The marker may stand anywhere in its line, in either case.
    for (int i = int(Linhas.size()) - 1; i > 0; --i) {
        if (Linhas[i].contains(QLatin1String(Marcador), Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// How the typed values are written after the operator: one parameter, one with a wildcard after,
// before or on both sides, two joined by AND, nothing, or a list in parentheses.
enum class Forma { Valor, Inicio, Fim, Meio, Entre, Nulo, Dentro };

struct Operador {
    const char *sql;
    Forma forma;
};

// The keys are the names that OperadoresCriterio offers, matched with their exact case. A name
// added there but not here makes its row fail with OperadorDesconhecido.
const QHash<QString, Operador> &TabelaOperadores()
{
    static const QHash<QString, Operador> tabela = {
        {"IGUAL", {"=", Forma::Valor}},        {"MAIOR", {">", Forma::Valor}},
        {"MAIOR IGUAL", {">=", Forma::Valor}}, {"MENOR", {"<", Forma::Valor}},
        {"MENOR IGUAL", {"<=", Forma::Valor}}, {"DIFERENTE", {"<>", Forma::Valor}},
        {"INICIADO", {"LIKE", Forma::Inicio}}, {"FINALIZADO", {"LIKE", Forma::Fim}},
        {"CONTENDO", {"LIKE", Forma::Meio}},   {"ENTRE", {"BETWEEN", Forma::Entre}},
        {"NULO", {"IS NULL", Forma::Nulo}},    {"DENTRO", {"IN", Forma::Dentro}},
    };
    return tabela;
}

} // namespace

const QStringList &OperadoresCriterio()
{
    static const QStringList operadores = {"CONTENDO",    "DENTRO", "DIFERENTE",   "ENTRE",
                                           "FINALIZADO",  "IGUAL",  "INICIADO",    "MAIOR",
                                           "MAIOR IGUAL", "MENOR",  "MENOR IGUAL", "NULO"};
    return operadores;
}

SecoesSQL SeparaSecoes(const QStringList &Linhas)
{
    SecoesSQL secoes;
    secoes.Base = Linhas;
    const int where = UltimaLinha(Linhas, MarcaClausulaWhere);
    const int ordem = UltimaLinha(Linhas, MarcaClausulaOrderBy);
    if (ordem >= 0) {
        secoes.Ordenacao = secoes.Base.mid(ordem);
        secoes.Base = secoes.Base.first(ordem);
    }
    if (where >= 0 && where < secoes.Base.size())
        secoes.Base = secoes.Base.first(where);
    return secoes;
}

SecaoWhere MontaSecaoWhere(const std::vector<LinhaCriterio> &Linhas,
                           const std::function<CampoCriterio(const QString &)> &Campo,
                           ValoresFiltro &Valores)
{
    SecaoWhere secao;
    for (size_t i = 0; i < Linhas.size(); ++i) {
        const LinhaCriterio &linha = Linhas[i];
        const auto operador = TabelaOperadores().constFind(linha.Operador.trimmed());
        if (operador == TabelaOperadores().constEnd()) {
            secao.Falha = FalhaSecao::OperadorDesconhecido;
            return secao;
        }
        const CampoCriterio campo = Campo(linha.Campo.trimmed());
        bool dataInvalida = false;
        // Stores the converted text in Valores and answers its reference, such as ":FILTRO_1". A
        // text that does not convert sets the flag instead, which is checked once after the
        // switch.
        const auto parametro = [&](const QString &texto) {
            const std::optional<Variant> valor = ValorDaClasse(campo.Classe, texto);
            if (!valor) {
                dataInvalida = true;
                return QString();
            }
            return Valores.Adiciona(*valor);
        };

        const QString v1 = linha.Valor1.trimmed();
        QString valor;
        switch (operador->forma) {
        case Forma::Valor:
            valor = parametro(v1);
            break;
        case Forma::Inicio:
            // The wildcard belongs to the parameter's value, not to the SQL: "abc" is stored as
            // "abc%".
            valor = parametro(v1 + u'%');
            break;
        case Forma::Fim:
            valor = parametro(u'%' + v1);
            break;
        case Forma::Meio:
            valor = parametro(u'%' + v1 + u'%');
            break;
        case Forma::Entre: {
            // One after the other: the first value takes the first parameter.
            const QString de = parametro(v1);
            // C++ does not fix which operand of + is evaluated first, hence the separate variable.
            // The result reads ":FILTRO_1 AND :FILTRO_2".
            valor = de + QStringLiteral(" AND ") + parametro(linha.Valor2.trimmed());
            break;
        }
        case Forma::Nulo:
            break;
        case Forma::Dentro: {
            QStringList itens;
            // "1, 2, 3" gives "(:FILTRO_1, :FILTRO_2, :FILTRO_3)". An empty text still splits into
            // one empty item, so the parentheses are never empty.
            for (const QString &item : v1.split(u','))
                itens << parametro(item.trimmed());
            valor = u'(' + itens.join(QStringLiteral(", ")) + u')';
            break;
        }
        }
        // Tested before the line is written, so a failing row leaves no line, though parameters it
        // had already added remain.
        if (dataInvalida) {
            secao.Falha = FalhaSecao::DataInvalida;
            return secao;
        }

        // LIKE compares texts: a column that is not text is compared through its text.
        const bool like = QLatin1String(operador->sql) == QLatin1String("LIKE");
        const QString coluna = ExpressaoColuna(campo.NomeSQL, campo.Classe == ClasseCampo::Texto,
                                               ModoComparacao::Identico, like);
        if (i == 0) {
            secao.Linhas << QLatin1String(MarcaClausulaWhere) << QStringLiteral("WHERE ");
        }
        // The first row's connector is ignored, and from the second on whatever is not exactly
        // "OU" joins with AND. Rows are not grouped, so SQL's precedence applies: A OR B AND C
        // reads as A OR (B AND C).
        const QString conector = i == 0
                                     ? QString()
                                     : (linha.Conector.trimmed() == u"OU" ? QStringLiteral("OR")
                                                                          : QStringLiteral("AND"));
        secao.Linhas << conector + QStringLiteral("  ") + coluna + u' ' +
                            QLatin1String(operador->sql) + u' ' + valor;
    }
    return secao;
}
