#pragma once
// The Spanish and English texts of the translated bases, kept in the bases' own catalogue and
// looked up in the language the library's dispatcher has active.
#include <QString>

namespace vex::platform {
class Form;
}

// Makes the bases' catalogue known to the form's language dispatcher.
void RegistraTraducaoBases(vex::platform::Form *form);

// The text of the active language for a Portuguese source text of a base.
QString TraduzBases(const vex::platform::Form *form, const char *contexto, const char *texto);
