/*
 * Builds the condition, column expression and value of a search, and rewrites marked sections of a
 * query's SQL. MontaPredicado supplies the comparison and its parameter value, ExpressaoColuna the
 * left side, and ValorNoModo puts typed text in the matching case. TrocaCondicao and
 * TrocaOrdenacao then place finished text in the SQL, finding their sections by the marker
 * comments.
 */
#include "platform/db/search_sql.h"

#include "platform/db/errors.h"
#include "platform/db/string_list.h"

#include <QStringList>

using vex::platform::StringList;

namespace {

// Both bounds are inclusive and the shift is added to the character code: going to upper case it
// is -32, so "c" (99) becomes "C" (67).
QString TrocaFaixa(const QString &Texto, QChar De, QChar Ate, int Deslocamento)
{
    QString resultado = Texto;
    for (QChar &c : resultado) {
        if (c >= De && c <= Ate)
            c = QChar(c.unicode() + Deslocamento);
    }
    return resultado;
}

// The last line holding the text, or -1.
int UltimaLinhaCom(const StringList &SQL, const QString &Texto)
{
    for (int i = SQL.Count() - 1; i >= 0; --i) {
        if (SQL[i].contains(Texto, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace

const QStringList &OperadoresRelacionais()
{
    static const QStringList operadores = {"=", "<", "<=", ">", ">=", "<>"};
    return operadores;
}

QString MaiusculasAZ(const QString &Texto)
{
    return TrocaFaixa(Texto, u'a', u'z', 'A' - 'a');
}

QString MinusculasAZ(const QString &Texto)
{
    return TrocaFaixa(Texto, u'A', u'Z', 'a' - 'A');
}

// The names are matched exactly, including case.
bool OperadorLike(const QString &Operador)
{
    return Operador == u"Contendo" || Operador == u"Iniciado" || Operador == u"Finalizado";
}

// "Contendo" with " ana " gives the text "LIKE :VALOR_PESQUISA " and the value "%ana%"; "<=" with
// " 10 " gives "<= :VALOR_PESQUISA " and "10".
TPredicado MontaPredicado(const QString &Operador, const QString &Valor)
{
    const QString parametro = QLatin1Char(':') + QLatin1String(ParametroValorPesquisa);
    const QString v = Valor.trimmed();
    if (Operador == u"Contendo")
        return {QStringLiteral("LIKE ") + parametro + u' ', u'%' + v + u'%'};
    if (Operador == u"Iniciado")
        return {QStringLiteral("LIKE ") + parametro + u' ', v + u'%'};
    if (Operador == u"Finalizado")
        return {QStringLiteral("LIKE ") + parametro + u' ', u'%' + v};
    // The operator becomes part of the SQL text, so only the listed ones are taken.
    if (!OperadoresRelacionais().contains(Operador))
        throw vex::platform::Exception(QStringLiteral("Operador de pesquisa inválido: ") +
                                       Operador);
    return {Operador + u' ' + parametro + u' ', v};
}

QString ExpressaoColuna(const QString &NomeSQL, bool ColunaTexto, ModoComparacao Modo, bool Like)
{
    const QString comoTexto =
        ColunaTexto ? NomeSQL : QStringLiteral("CAST(") + NomeSQL + QStringLiteral(" AS text)");
    switch (Modo) {
    case ModoComparacao::Maiusculas:
        return QStringLiteral("Upper(") + comoTexto + u')';
    case ModoComparacao::Minusculas:
        return QStringLiteral("Lower(") + comoTexto + u')';
    case ModoComparacao::Identico:
        break;
    }
    // Without LIKE or a case change the bare column is returned, so a number or date is compared
    // as its own type, not as text.
    return Like ? comoTexto : NomeSQL;
}

QString ValorNoModo(const QString &Texto, ModoComparacao Modo)
{
    switch (Modo) {
    case ModoComparacao::Maiusculas:
        return MaiusculasAZ(Texto);
    case ModoComparacao::Minusculas:
        return MinusculasAZ(Texto);
    case ModoComparacao::Identico:
        break;
    }
    return Texto;
}

void TrocaCondicao(StringList &SQL, const QString &Condicao)
{
    const QString marcaWhere = QLatin1String(MarcaClausulaWhere);
    SQL.BeginUpdate();
    int w = UltimaLinhaCom(SQL, marcaWhere);
    const int o = UltimaLinhaCom(SQL, QLatin1String(MarcaClausulaOrderBy));
    if (w < 0) {
        // Without a condition section, the condition goes before the ordering section.
        w = o >= 0 ? o : SQL.Count();
    } else if (o > w) {
        for (int i = o - 1; i >= w; --i)
            SQL.Delete(i);
    }
    SQL.Insert(w, marcaWhere);
    SQL.Insert(w + 1, QStringLiteral("WHERE ") + Condicao);
    SQL.EndUpdate();
}

void TrocaOrdenacao(StringList &SQL, const QString &Ordem)
{
    const QString marcaOrderBy = QLatin1String(MarcaClausulaOrderBy);
    SQL.BeginUpdate();
    const int o = UltimaLinhaCom(SQL, marcaOrderBy);
    // Everything after the marker goes too, so the ordering must be the last section of the SQL.
    if (o >= 0)
        SQL.Truncate(o);
    SQL.Add(marcaOrderBy);
    SQL.Add(QStringLiteral("ORDER BY ") + Ordem);
    SQL.EndUpdate();
}
