/*
 * Takes a date and time apart into its fields and turns an hour text into a fraction of a day.
 */
#include "core/routines/rotinas.h"

#include <optional>

using vex::platform::DateTime;

namespace {

// A whole decimal number: leading blanks, an optional sign, then digits only.
std::optional<int> NumeroInteiro(QString texto)
{
    while (texto.startsWith(u' '))
        texto.remove(0, 1);
    int inicio = (texto.startsWith(u'+') || texto.startsWith(u'-')) ? 1 : 0;
    if (texto.size() == inicio)
        return std::nullopt;
    for (int i = inicio; i < texto.size(); ++i) {
        if (texto[i] < u'0' || texto[i] > u'9')
            return std::nullopt;
    }
    return texto.toInt();
}

} // namespace

TDataHoraDecodificada DecodificaDataHora(const DateTime &DataHora)
{
    const auto d = DataHora.Decode();
    return {d.year, d.month, d.day, d.hour, d.minute, d.second, d.millisecond};
}

DateTime ConverteHoraTexto(const QString &Texto)
{
    // Hours are characters 0 and 1, minutes 3 and 4; the one between is not looked at. "08:30"
    // gives 8/24 + 30/1440, about 0.354, while "8:30" leaves "8:" as the hours and gives 0.0, the
    // same as midnight.
    const auto horas = NumeroInteiro(Texto.mid(0, 2));
    const auto minutos = NumeroInteiro(Texto.mid(3, 2));
    if (!horas || !minutos)
        return DateTime(0.0);
    return DateTime(*horas / 24.0 + *minutos / 1440.0);
}
