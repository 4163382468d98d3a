#pragma once
// The one way any code shows a dialog: messages and questions, input boxes, file and print
// dialogs, the clipboard, opening a file with its default program and the modal show of a form.
// Production installs QtDialogs; tests install ScriptedDialogs, which answers from a script.
#include "platform/ui/modal_result.h"

#include <QString>
#include <QStringList>

namespace vex::platform {

class Form;

// The kind of a message dialog: its icon and default caption.
enum class Message { Error, Warning, Information, Confirmation };

// The buttons a message dialog offers; the answer is the modal result of the button pressed.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

// What the print dialog asks: copies and, when offered, a page range.
struct PrintRequest {
    int copies = 1;
    bool offerPageRange = false;
    bool pageRange = false; // the user chose a range instead of every page
    int fromPage = 1;
    int toPage = 1;
    int minPage = 1;
    int maxPage = 9999;
    QString printerName; // the printer chosen; empty for the default one
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // A message dialog of a kind with its buttons; returns mrOk, mrCancel, mrYes or mrNo.
    virtual int MessageDlg(const QString &text, Message kind, Buttons buttons) = 0;
    // A message box with a caption of its own; the kind chooses its icon.
    virtual int MessageBox(const QString &text, const QString &title, Message kind,
                           Buttons buttons) = 0;
    // Asks for a text; false when the user cancels, and then value is left as it was.
    virtual bool InputQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // A list of items to tick, such as the values a grid column may be filtered on. `chosen`
    // holds the items ticked at first and, when the user confirms, those ticked then; false when
    // the user cancels, and then chosen is left as it was.
    virtual bool ChooseItems(const QString &caption, const QString &prompt,
                             const QStringList &items, QStringList &chosen) = 0;
    // A file to open or to save to; empty when the user cancels. The filter is written
    // either the Qt way ("Imagens (*.png);;Todos (*)") or as description|pattern pairs.
    virtual QString OpenFileName(const QString &title, const QString &filter,
                                 const QString &directory) = 0;
    virtual QString SaveFileName(const QString &title, const QString &filter,
                                 const QString &directory) = 0;
    // The print dialog; false when the user cancels. The request holds the choices on return.
    virtual bool PrintDialog(PrintRequest &request) = 0;
    virtual void SetClipboardText(const QString &text) = 0;
    virtual QString ClipboardText() = 0;
    // Opens a file with the system's default program for it; false when that fails.
    virtual bool OpenDocument(const QString &path) = 0;
    // Runs a form modally and returns the modal result it closed with.
    virtual int ShowModal(Form &form) = 0;

    // An error message with its technical details behind a button (for support); a service that
    // does not show details shows the message alone.
    virtual void ErrorWithDetails(const QString &text, const QString &details)
    {
        (void)details;
        MessageDlg(text, Message::Error, Buttons::Ok);
    }

    // Shortcuts for the usual message dialogs.
    void Error(const QString &text) { MessageDlg(text, Message::Error, Buttons::Ok); }
    void Warning(const QString &text) { MessageDlg(text, Message::Warning, Buttons::Ok); }
    void Information(const QString &text) { MessageDlg(text, Message::Information, Buttons::Ok); }
    // A confirmation; returns mrYes, mrNo or (with Yes/No/Cancel) mrCancel.
    int Confirmation(const QString &text, Buttons buttons = Buttons::YesNo)
    {
        return MessageDlg(text, Message::Confirmation, buttons);
    }
    // An input box: the typed text, or the default when the user cancels.
    QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue)
    {
        QString value = defaultValue;
        return InputQuery(caption, prompt, value) ? value : defaultValue;
    }
};

// The service in use: the installed one, else the Qt dialogs.
DialogService &Dialogs();
// Installs a service (nullptr goes back to the Qt dialogs); returns the one it replaces.
DialogService *InstallDialogs(DialogService *service);

} // namespace vex::platform
