/*
 * Decides whether a typed condition may run, in one scan that stops at the first reason to refuse.
 * Leitor keeps a position i_ in the text, and each branch of its loop either moves i_ on or
 * returns a message; an empty result means that the end was reached without objection. Quoted
 * stretches are skipped whole, so the word lists and character rules apply to what stands outside
 * them. A word before an opening parenthesis must be in one of the two lists of allowed words,
 * which makes unknown names refused by default.
 */
#include "core/dialogs/tf_filtro_global_criterio.h"

#include <QSet>

namespace {

// Words that start or join a statement of its own: with them the criterion would read other rows
// than the list's.
const QSet<QString> &PalavrasDeConsulta()
{
    // These are refused wherever they stand outside quotes, even as a column name. Whole words are
    // compared, so SELECTED passes.
    static const QSet<QString> palavras = {"SELECT", "VALUES",    "TABLE",
                                           "UNION",  "INTERSECT", "EXCEPT"};
    return palavras;
}

// Words that may stand before an opening parenthesis without calling anything.
const QSet<QString> &PalavrasAntesDeParenteses()
{
    // Consulted just for a word followed by a parenthesis, as in "IN (1, 2)"; elsewhere such words
    // pass without a lookup.
    static const QSet<QString> palavras = {
        "AND",  "OR",   "NOT",  "IN",      "BETWEEN",  "LIKE",      "ILIKE", "IS",
        "CASE", "WHEN", "THEN", "ELSE",    "ANY",      "SOME",      "ALL",   "ESCAPE",
        "FROM", "AS",   "TO",   "SIMILAR", "DISTINCT", "SYMMETRIC", "FOR"};
    return palavras;
}

// Functions that only compute a value from their arguments, and the type names written with a
// size in a cast ("numeric(10,2)").
const QSet<QString> &FuncoesPermitidas()
{
    // Entries must be in upper case, because Motivo converts the word before looking it up.
    static const QSet<QString> funcoes = {
        "ABS",       "ADD_MONTHS", "BTRIM",          "CAST",      "CEIL",       "CHAR",
        "CHARACTER", "COALESCE",   "CONCAT",         "DATE_PART", "DATE_TRUNC", "DECIMAL",
        "DECODE",    "EXTRACT",    "FLOOR",          "GREATEST",  "INITCAP",    "INSTR",
        "INTERVAL",  "LAST_DAY",   "LEAST",          "LENGTH",    "LOWER",      "LPAD",
        "LTRIM",     "MOD",        "MONTHS_BETWEEN", "NEXT_DAY",  "NULLIF",     "NUMERIC",
        "NVL",       "NVL2",       "POSITION",       "REPLACE",   "ROUND",      "RPAD",
        "RTRIM",     "SIGN",       "STRPOS",         "SUBSTR",    "SUBSTRING",  "SYSDATE",
        "TIME",      "TIMESTAMP",  "TO_CHAR",        "TO_DATE",   "TO_NUMBER",  "TO_TIMESTAMP",
        "TRANSLATE", "TRIM",       "TRUNC",          "UPPER",     "VARCHAR",    "VARCHAR2"};
    return funcoes;
}

// A digit cannot start a name, so in "1e5" the 1 is passed over as a plain character and "e5" is
// read as a word.
bool InicioDeNome(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool ParteDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Reads the criterion once, left to right, as the server's reader would split it.
class Leitor {
public:
    // Keeps a reference, not a copy: the text must outlive the reader.
    explicit Leitor(const QString &texto) : t_(texto) {}

    QString Motivo()
    {
        int profundidade = 0;
        while (i_ < t_.size()) {
            const QChar c = t_[i_];
            if (c.isSpace()) {
                ++i_;
            } else if (c == u'\'' || c == u'"') {
                // E'..', U&'..', B'..', X'..' and U&".." read escapes and quotes otherwise.
                if (i_ > 0 && (ParteDeNome(t_[i_ - 1]) || t_[i_ - 1] == u'&'))
                    return QStringLiteral("Forma de texto não permitida no critério.");
                // On success i_ is already past the closing quote, so the content is not examined:
                // 'a;b' is accepted although a bare semicolon is not.
                if (!PulaCitacao(c))
                    return c == u'\'' ? QStringLiteral("Texto sem aspas de fechamento no critério.")
                                      : QStringLiteral("Nome sem aspas de fechamento no critério.");
                // A quoted name before a parenthesis is a call too, and would otherwise go round
                // the function list.
                if (c == u'"' && ProximoSignificativo() == u'(')
                    return QStringLiteral("Chamada de função não permitida no critério.");
            } else if (c == u';') {
                return QStringLiteral("O critério não pode conter ';'.");
            } else if (Comeca("--") || Comeca("/*") || Comeca("*/")) {
                // Just the pairs are refused: "a - -1" passes, "a--1" does not.
                return QStringLiteral("O critério não pode conter comentários.");
            } else if (c == u'$' || c == u'\\') {
                // In PostgreSQL a dollar sign can open a quoted text of its own, whose end
                // PulaCitacao does not know.
                return QStringLiteral("Caractere não permitido no critério: ") + c;
            } else if (c == u'(') {
                ++profundidade;
                ++i_;
            } else if (c == u')') {
                // Checked at each closing parenthesis, because the final count is not enough: "a)
                // OR (b" ends at 0 but would first close the parenthesis put around the criterion.
                if (--profundidade < 0)
                    return ParentesesDesbalanceados();
                ++i_;
            } else if (InicioDeNome(c)) {
                // Must be read before i_ moves past the word, as the look back starts from i_.
                // Blanks around the dot are skipped, so "s . f" counts as qualified.
                const bool qualificado = i_ > 0 && AnteriorSignificativo() == u'.';
                const int inicio = i_;
                while (i_ < t_.size() && ParteDeNome(t_[i_]))
                    ++i_;
                const QString palavra = t_.mid(inicio, i_ - inicio).toUpper();
                // PostgreSQL allows a dollar sign inside a name, so the server would see a longer
                // name than the word read here.
                if (i_ < t_.size() && t_[i_] == u'$')
                    return QStringLiteral("Caractere não permitido no critério: $");
                if (PalavrasDeConsulta().contains(palavra))
                    return QStringLiteral("O critério não pode conter sub-consultas (") + palavra +
                           u')';
                // "round (x)" passes and "foo(x)" is refused. "s.round(x)" is refused as well,
                // since a function in a named schema need not be the listed one.
                if (ProximoSignificativo() == u'(' &&
                    (qualificado || (!PalavrasAntesDeParenteses().contains(palavra) &&
                                     !FuncoesPermitidas().contains(palavra))))
                    return QStringLiteral("Função não permitida no critério: ") + palavra;
            } else {
                // Digits, operators, commas and dots need no check of their own.
                ++i_;
            }
        }
        if (profundidade != 0)
            return ParentesesDesbalanceados();
        return QString();
    }

private:
    static QString ParentesesDesbalanceados()
    {
        return QStringLiteral("Os parênteses do critério não estão balanceados.");
    }

    // Compares exactly two characters, so it suits two-character marks alone; at the last
    // character the shorter piece simply does not match.
    bool Comeca(const char *s) const { return t_.mid(i_, 2) == QLatin1String(s); }

    // Past the closing quote (a doubled quote stays inside); false when it never closes.
    bool PulaCitacao(QChar aspas)
    {
        // Starts after the opening quote. In 'd''agua' the first inner quote is followed by
        // another, so both are stepped over and the text goes on to the last one.
        for (++i_; i_ < t_.size(); ++i_) {
            if (t_[i_] != aspas)
                continue;
            if (i_ + 1 < t_.size() && t_[i_ + 1] == aspas) {
                ++i_;
                continue;
            }
            ++i_;
            return true;
        }
        return false;
    }

    // Answers a null character when nothing but blanks is left, which matches none of the
    // characters the callers compare with.
    QChar ProximoSignificativo() const
    {
        for (int j = i_; j < t_.size(); ++j)
            if (!t_[j].isSpace())
                return t_[j];
        return QChar();
    }

    QChar AnteriorSignificativo() const
    {
        for (int j = i_ - 1; j >= 0; --j)
            if (!t_[j].isSpace())
                return t_[j];
        return QChar();
    }

    const QString &t_;
    int i_ = 0;
};

} // namespace

QString MotivoRecusaCriterio(const QString &Criterio)
{
    return Leitor(Criterio).Motivo();
}
