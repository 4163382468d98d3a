#pragma once
// The pieces of SQL the search dialogs of both generations write: the case conversions of the
// typed text, the comparison of a search condition with its value as a parameter, the column
// expression of each case mode, and the rewriting of the condition and ordering sections of a
// query's SQL.
#include <QString>
#include <QStringList>

namespace vex::platform {
class StringList;
} // namespace vex::platform

inline constexpr const char *MarcaClausulaWhere = "/* Clausula WHERE */";
inline constexpr const char *MarcaClausulaOrderBy = "/* Clausula ORDER BY */";

// The parameter that carries the typed value of a search condition.
inline constexpr const char *ParametroValorPesquisa = "VALOR_PESQUISA";

// Only the letters a to z change case; accented letters stay as typed ("ação" → "AçãO").
QString MaiusculasAZ(const QString &Texto);
QString MinusculasAZ(const QString &Texto);

// How the typed text is compared with the column.
enum class ModoComparacao { Maiusculas, Minusculas, Identico };

// The comparison part of a search condition: the operator and the parameter, and the value the
// parameter takes. The typed value is never part of the SQL text.
struct TPredicado {
    QString Texto;
    QString Valor;
};

// "Contendo", "Iniciado" and "Finalizado" compare with LIKE and the trimmed value surrounded by
// "%" as the operator asks; "=", "<", "<=", ">", ">=" and "<>" compare with the trimmed value
// itself, which the server reads as the column's type. Any other operator raises.
TPredicado MontaPredicado(const QString &Operador, const QString &Valor);

// "=", "<", "<=", ">", ">=" and "<>", in the order the dialogs list them.
const QStringList &OperadoresRelacionais();

// True for the three operators that compare with LIKE.
bool OperadorLike(const QString &Operador);

// The column expression of a case mode for a column written as an SQL name: Upper(...) or
// Lower(...) of the column, or the column itself. A column that is not text is compared through
// its text (CAST(... AS text)) where a text is expected: under Upper/Lower, and with LIKE.
QString ExpressaoColuna(const QString &NomeSQL, bool ColunaTexto, ModoComparacao Modo, bool Like);

// The typed text converted as the case mode asks.
QString ValorNoModo(const QString &Texto, ModoComparacao Modo);

// Replaces the condition section of the SQL with the marker and the line "WHERE " + Condicao:
// the lines from the last condition marker up to the last ordering marker go (when the ordering
// marker comes after it), and the ordering section stays.
void TrocaCondicao(vex::platform::StringList &SQL, const QString &Condicao);

// Replaces the ordering section (from the last ordering marker to the end) with the marker and
// the line "ORDER BY " + Ordem.
void TrocaOrdenacao(vex::platform::StringList &SQL, const QString &Ordem);
