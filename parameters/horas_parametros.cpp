/*
 * Reads the hours typed in the editor, strictly for the job hours and more loosely for the
 * delivery-term hour; both readings take a lone colon as empty and share one check of the limits
 * of a day.
 */
#include "parameters/horas_parametros.h"

#include "core/routines/rotinas.h"

#include <QRegularExpression>

namespace {

bool DentroDoDia(int horas, int minutos)
{
    return horas >= 0 && horas <= 23 && minutos >= 0 && minutos <= 59;
}

} // namespace

HoraDigitada LeHoraDigitada(const QString &Texto)
{
    const QString aparado = Texto.trimmed();
    if (aparado.isEmpty() || aparado == QStringLiteral(":"))
        return {};
    static const QRegularExpression completa(QStringLiteral("^([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch partes = completa.match(Texto);
    if (!partes.hasMatch() || !DentroDoDia(partes.captured(1).toInt(), partes.captured(2).toInt()))
        return {HoraDigitada::Tipo::Invalida, 0};
    return {HoraDigitada::Tipo::Valida, ConverteHoraTexto(Texto).Value()};
}

bool HoraPrazoEntregaValida(const QString &Texto)
{
    const QString aparado = Texto.trimmed();
    if (aparado.isEmpty() || aparado == QStringLiteral(":"))
        return true;
    static const QRegularExpression hora(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    // Matched on the trimmed text, so " 8:30" passes here while LeHoraDigitada, which matches the
    // raw text, refuses it.
    const QRegularExpressionMatch partes = hora.match(aparado);
    return partes.hasMatch() &&
           DentroDoDia(partes.captured(1).toInt(), partes.captured(2).toInt());
}

QString MensagemHoraInvalida()
{
    return QStringLiteral("não é uma hora válida!");
}
