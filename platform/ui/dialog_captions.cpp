/*
 * Turns the codes of dialogs into captions and button lists. Captions are translated at the moment
 * they are asked for and not stored, so a caller gets the text of the language then active. The
 * results listed by ButtonResults are ones that ButtonCaption has a text for.
 */
#include "platform/ui/dialog_captions.h"

#include "platform/ui/application.h"

#include <QList>
#include <QtGlobal>

namespace vex::platform {

namespace {

// Must stay equal to the literal in the QT_TRANSLATE_NOOP calls: Qt's tools file the texts under
// that literal, and Tr looks them up under this name.
constexpr const char *Context = "vex::platform::DialogCaptions";

QString Tr(const char *text)
{
    return Application::Instance().Language().Translate(Context, text);
}

} // namespace

QString ButtonCaption(int modalResult)
{
    switch (modalResult) {
    case mrOk:
        return Tr(QT_TRANSLATE_NOOP("vex::platform::DialogCaptions", "OK"));
    case mrCancel:
        return Tr(QT_TRANSLATE_NOOP("vex::platform::DialogCaptions", "Cancelar"));
    case mrYes:
        return Tr(QT_TRANSLATE_NOOP("vex::platform::DialogCaptions", "&Sim"));
    case mrNo:
        return Tr(QT_TRANSLATE_NOOP("vex::platform::DialogCaptions", "&Não"));
    default:
        // Any other modal result gives an empty caption, not an error.
        return {};
    }
}

QString MessageCaption(Message kind)
{
    switch (kind) {
    case Message::Error:
        return Tr(QT_TRANSLATE_NOOP("vex::platform::DialogCaptions", "Erro"));
    case Message::Warning:
        return Tr(QT_TRANSLATE_NOOP("vex::platform::DialogCaptions", "Aviso"));
    case Message::Information:
        return Tr(QT_TRANSLATE_NOOP("vex::platform::DialogCaptions", "Informação"));
    case Message::Confirmation:
        return Tr(QT_TRANSLATE_NOOP("vex::platform::DialogCaptions", "Confirmação"));
    }
    return {};
}

QList<int> ButtonResults(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {mrOk};
    case Buttons::OkCancel:
        return {mrOk, mrCancel};
    case Buttons::YesNo:
        return {mrYes, mrNo};
    case Buttons::YesNoCancel:
        return {mrYes, mrNo, mrCancel};
    }
    return {};
}

} // namespace vex::platform
