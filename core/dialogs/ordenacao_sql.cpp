/*
 * Re-sorts a query by editing its text, without a full SQL parser. A character scan finds the
 * outermost "where" and "order by", and SQLReordenado cuts the statement there and joins the
 * pieces again with the new ordering. Both scans lean on FimDeTrechoIgnorado to jump over comments
 * and quotes, and on a parenthesis depth that must be 0 for a match. Nothing is kept between
 * calls: the present direction is read back from the marker comment in the text.
 */
#include "core/dialogs/ordenacao_sql.h"

namespace {

bool CaractereDeNome(QChar c)
{
    // The signs _ $ # count as part of a name, so "order_by" or "where$" is not taken for a
    // keyword.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// The word at position i of S, compared without regard to case and bounded on both sides.
bool PalavraEm(const QString &S, int i, QLatin1StringView palavra)
{
    if (i > 0 && CaractereDeNome(S[i - 1]))
        return false;
    const int fim = i + int(palavra.size());
    if (fim > S.size() ||
        QStringView(S).mid(i, palavra.size()).compare(palavra, Qt::CaseInsensitive))
        return false;
    return fim == S.size() || !CaractereDeNome(S[fim]);
}

// Position just after a comment, quoted text or quoted name that starts at i, or i when none does.
int FimDeTrechoIgnorado(const QString &S, int i)
{
    const int n = S.size();
    if (S[i] == u'-' && i + 1 < n && S[i + 1] == u'-') {
        const int fim = S.indexOf(u'\n', i);
        return fim < 0 ? n : fim + 1;
    }
    if (S[i] == u'/' && i + 1 < n && S[i + 1] == u'*') {
        // PostgreSQL nests block comments.
        int nivel = 0;
        for (int j = i; j < n; ++j) {
            if (S[j] == u'/' && j + 1 < n && S[j + 1] == u'*') {
                ++nivel;
                ++j;
            } else if (S[j] == u'*' && j + 1 < n && S[j + 1] == u'/') {
                ++j;
                if (--nivel == 0)
                    return j + 1;
            }
        }
        // An unclosed comment reaches to the end of the statement, so no keyword after it counts;
        // an unclosed quote below does the same.
        return n;
    }
    if (S[i] == u'\'' || S[i] == u'"') {
        const QChar aspa = S[i];
        for (int j = i + 1; j < n; ++j) {
            if (S[j] == aspa) {
                if (j + 1 < n && S[j + 1] == aspa) {
                    ++j; // a doubled quote stays inside
                    continue;
                }
                return j + 1;
            }
        }
        return n;
    }
    return i;
}

QString SemQuebraFinal(const QString &Texto)
{
    QString resultado = Texto;
    if (resultado.endsWith(u'\n'))
        resultado.chop(1);
    if (resultado.endsWith(u'\r'))
        resultado.chop(1);
    return resultado;
}

} // namespace

PartesSQL LocalizaPartesSQL(const QString &S)
{
    PartesSQL partes;
    int nivel = 0;
    const int n = S.size();
    for (int i = 0; i < n;) {
        const int fimIgnorado = FimDeTrechoIgnorado(S, i);
        if (fimIgnorado != i) {
            i = fimIgnorado;
            continue;
        }
        const QChar c = S[i];
        if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            // An unmatched ")" leaves the depth at 0; a negative depth would hide later keywords
            // of the outer level.
            nivel = std::max(0, nivel - 1);
        } else if (nivel == 0) {
            if (partes.Where < 0 && partes.OrderBy < 0 &&
                PalavraEm(S, i, QLatin1StringView("where"))) {
                // In "select a from t where b = 1 order by a" this sets Where to 16, and the
                // branch below sets OrderBy to 28 and FimOrderBy to 36.
                partes.Where = i;
            } else if (partes.OrderBy < 0 && PalavraEm(S, i, QLatin1StringView("order"))) {
                int j = i + 5;
                while (j < n && S[j].isSpace())
                    ++j;
                if (j > i + 5 && PalavraEm(S, j, QLatin1StringView("by"))) {
                    partes.OrderBy = i;
                    partes.FimOrderBy = j + 2;
                }
            }
        }
        ++i;
    }
    return partes;
}

int PosicaoNoComando(const QString &S, const QString &Comentario)
{
    int nivel = 0;
    for (int i = 0; i < S.size();) {
        const int fimIgnorado = FimDeTrechoIgnorado(S, i);
        if (fimIgnorado != i) {
            if (nivel == 0 && QStringView(S).mid(i, fimIgnorado - i).startsWith(Comentario))
                return i;
            i = fimIgnorado;
            continue;
        }
        if (S[i] == u'(')
            ++nivel;
        else if (S[i] == u')')
            nivel = std::max(0, nivel - 1);
        ++i;
    }
    return -1;
}

QString SQLReordenado(const QString &S, const QString &ColunaSQL)
{
    const PartesSQL partes = LocalizaPartesSQL(S);
    QString base = S;
    QString condicao;
    QString ordemAntiga;
    if (partes.Where >= 0) {
        base = S.left(partes.Where);
        // The condition starts after the five letters of "where" and ends where the ordering
        // begins, or at the end of the text less one line break.
        const int inicio = partes.Where + 5;
        condicao = partes.OrderBy >= 0 ? S.mid(inicio, partes.OrderBy - inicio)
                                       : SemQuebraFinal(S.mid(inicio));
    } else if (partes.OrderBy >= 0) {
        base = S.left(partes.OrderBy);
    }
    if (partes.OrderBy >= 0)
        ordemAntiga = SemQuebraFinal(S.mid(partes.FimOrderBy)).trimmed();

    // Each part starts on a line of its own, so that a "--" comment ending the text before it
    // cannot swallow it.
    QString novo = base;
    if (!condicao.trimmed().isEmpty())
        novo += QStringLiteral("\n where ") + condicao.trimmed();
    const QString ascendente = QStringLiteral(" ASC /* ORDER ASC */");
    // The marker written on the first click decides the second: ASC found gives DESC, and a text
    // ending in DESC no longer matches and gives ASC again.
    const QString direcao = S.contains(QStringLiteral(" order by ") + ColunaSQL + ascendente)
                                ? QStringLiteral(" DESC /* ORDER DESC */")
                                : ascendente;
    if (ordemAntiga != ColunaSQL)
        novo += QStringLiteral("\n order by ") + ColunaSQL + direcao;
    return novo;
}
