/*
 * Hands the bases' text catalogue and their text look-ups to the language dispatcher of the form's
 * own application object.
 */
#include "core/bases/traducao_bases.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

void RegistraTraducaoBases(vex::platform::Form *form)
{
    form->App().Language().AddCatalog(QStringLiteral(":/vex/i18n/bases"));
}

QString TraduzBases(const vex::platform::Form *form, const char *contexto, const char *texto)
{
    return form->App().Language().Translate(contexto, texto);
}
