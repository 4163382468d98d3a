#pragma once
// One placeholder of a message template and the value that replaces it for a recipient.
#include "platform/db/variant.h"

#include <QString>

class TTag {
public:
    TTag() = default;
    TTag(const QString &variavel, const vex::platform::Variant &valor)
        : variavel(variavel), valor(valor)
    {
    }

    // The placeholder as it stands in the text, for example "<NUMERO_PROCESSO>".
    QString variavel;
    vex::platform::Variant valor;
};
