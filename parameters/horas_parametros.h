#pragma once
// The hour edits of the parameters editor: what a masked "HH:MM" text stands for, as the stored
// fraction of a day of the job hours and as the text of the delivery-term hour.
#include <QString>

#include <optional>

// What the text of a masked job-hour edit holds.
struct HoraDigitada {
    enum class Tipo { Vazia, Valida, Invalida };
    Tipo tipo = Tipo::Vazia;
    // The time of day as a fraction of a day (08:30 is 8.5 / 24), when valid.
    double fracaoDia = 0;
};

// "  :  " (the empty mask) or nothing is empty; a full "HH:MM" from 00:00 to 23:59 is valid;
// anything else ("08:  ", " 8:30", "24:00") is refused rather than read as midnight.
HoraDigitada LeHoraDigitada(const QString &Texto);

// The delivery-term hour: true when the text is a time of day ("8:30", "08:30", hours 0-23 and
// minutes 0-59) or is empty.
bool HoraPrazoEntregaValida(const QString &Texto);

// The message shown for an hour that is not a time of day.
QString MensagemHoraInvalida();
