#pragma once
// Date-and-time routines shared by the screens of the first library.
#include "platform/db/datetime.h"

#include <QString>

#include <cstdint>

// A date-time split into its calendar fields.
struct TDataHoraDecodificada {
    uint16_t Ano = 0;
    uint16_t Mes = 0;
    uint16_t Dia = 0;
    uint16_t Hora = 0;
    uint16_t Minuto = 0;
    uint16_t Segundo = 0;
    uint16_t Milissegundo = 0;
    bool operator==(const TDataHoraDecodificada &) const = default;
};

TDataHoraDecodificada DecodificaDataHora(const vex::platform::DateTime &DataHora);

// An "hh:mm" text as a time of day: characters 1-2 are the hours and 4-5 the minutes (the third
// is not looked at). A part that is not a whole number gives 0.
vex::platform::DateTime ConverteHoraTexto(const QString &Texto);
