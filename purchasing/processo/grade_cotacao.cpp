/*
 * Turns the values of a quotation row into cell styles, hint texts and an edit permission, without
 * touching a widget or keeping state. For a participant's cell, LinhaVencedora first decides
 * whether the slot won, and its result selects the style in EstiloParticipante.
 */
#include "purchasing/processo/grade_cotacao.h"

#include "platform/db/decimal.h"
#include "platform/ui/tcolor.h"

#include <QLocale>
#include <QPalette>

using vex::platform::ColorFromTColor;
using vex::platform::Variant;

namespace {

QFont Fonte(const QString &familia, bool negrito)
{
    QFont f(familia);
    f.setPointSize(8);
    f.setBold(negrito);
    return f;
}

EstiloCelula Normal(unsigned cor)
{
    // The text colour is read from the application palette at each call, while the background is
    // fixed.
    return {ColorFromTColor(cor), QPalette().color(QPalette::WindowText),
            Fonte(QStringLiteral("MS Sans Serif"), false)};
}

EstiloCelula Vencedor(const QColor &cor)
{
    return {cor, QColor(Qt::blue), Fonte(QStringLiteral("MS Sans Serif"), true)};
}

} // namespace

EstiloCelula AzulClaro()
{
    return Normal(16777175);
}

EstiloCelula AmereloClaro()
{
    return Normal(13565951);
}

EstiloCelula AzulVencedor()
{
    return Vencedor(QColor(Qt::cyan));
}

EstiloCelula AmareloVencedor()
{
    return Vencedor(ColorFromTColor(8454143));
}

EstiloCelula Valor_Ideal()
{
    // The default-constructed QColor is invalid, which marks the text colour as not set; Padrao
    // does the same for the background as well.
    return {ColorFromTColor(14811105), QColor(), Fonte(QStringLiteral("Tahoma"), true)};
}

EstiloCelula Padrao()
{
    return {QColor(), QColor(), Fonte(QStringLiteral("Tahoma"), false)};
}

bool LinhaVencedora(bool variosVencedores, long long vencedorSlot, long long vencedorLinha, int n)
{
    // With several winners, slots 1 and 3 can both win through their own flags. Otherwise a row
    // value of 3 selects slot 3 alone, and 0 matches no slot because slots count from 1.
    return variosVencedores ? vencedorSlot == 1 : vencedorLinha == n;
}

EstiloCelula EstiloParticipante(int n, bool vencedora)
{
    if (n % 2 == 1)
        return vencedora ? AzulVencedor() : AzulClaro();
    return vencedora ? AmareloVencedor() : AmereloClaro();
}

QString HintPreco(const Variant &percentual)
{
    // Null has to be handled before the conversion, to keep "no comparison" apart from a true 0.
    if (percentual.IsNull())
        return QString();
    const double p = percentual.AsFloat();
    // The test is exact, before rounding: 0.001 reads "0,00% maior que o ideal", not "Valor
    // Ideal".
    if (p == 0)
        return QStringLiteral("Valor Ideal");
    // The Brazilian format whatever the system's locale.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // The words carry the sign, so the number is shown without it: -3 becomes "3,00% menor que o
    // ideal".
    return brasil.toString(p < 0 ? -p : p, 'f', 2) + u'%' +
           (p < 0 ? QStringLiteral(" menor que o ideal") : QStringLiteral(" maior que o ideal"));
}

QString HintMaterial(const QString &codigo, const QString &nome, const QString &solicitante,
                     const QString &marca)
{
    // Carriage returns separate the lines, and the doubled one leaves a blank line after the
    // description.
    return QStringLiteral("Código: ") + codigo + u'\r' + QStringLiteral("Descrição: ") + nome +
           u'\r' + u'\r' + QStringLiteral("Solicitante: ") + solicitante + u'\r' +
           QStringLiteral("Marca Solicitada: ") + marca;
}

bool ColunasGravaveis(const QString &encerrada)
{
    // The text must match exactly; an empty value keeps the columns closed.
    return encerrada == QStringLiteral("0");
}
