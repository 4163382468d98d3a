#pragma once
// The dialog service of tests: every dialog the code shows must have been declared, in order,
// with its kind and exact text, and is answered from the script. Nothing waits on a window.
//
//     ScriptedDialogs dialogs;  // installed from here to the end of its scope
//     dialogs.Expect(Message::Warning, "Informe o fornecedor!");  // one button: answered OK
//     dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
//     dialogs.Expect(Message::Warning, "Atenção").Title(".:: Advertência ::.");  // a message box
//     dialogs.ExpectInput("Valor igual a").Answer("10");  // or .Cancel()
//     dialogs.ExpectChoice("Filtrar").Offering({"A", "B"}).Choose({"B"});  // or .Cancel()
//     dialogs.ExpectOpenFile().Answer("/tmp/anexo.pdf");  // ExpectSaveFile() alike
//     dialogs.ExpectPrint().Copies(2);                    // or .Cancel()
//     dialogs.ExpectModal<TF_Detalhe>([](TF_Detalhe &form) {
//         form.B_Grava->click();  // drive it; it must close with a modal result
//     });
//
// A dialog that was not declared, or that differs from the next declaration, fails the test
// with its text (and gets a harmless answer: OK, No, Cancel or nothing). Declarations left
// unanswered when the object goes (or at Verify()) fail the test at the line that declared them.
// Clipboard text and the documents opened are kept for the test to look at.
#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <source_location>
#include <typeinfo>

namespace vex::platform {

class ScriptedDialogs : public DialogService {
public:
    class Expectation {
    public:
        // The answer to a message dialog (mrYes, mrNo, mrCancel, mrOk).
        Expectation &Answer(int modalResult);
        // The text typed into an input box, or the file chosen.
        Expectation &Answer(const QString &text);
        Expectation &Answer(const char *text) { return Answer(QString::fromUtf8(text)); }
        // The user cancels the input box, file dialog or print dialog.
        Expectation &Cancel();
        // The message must offer exactly these buttons.
        Expectation &WithButtons(Buttons buttons);
        // The message must be a message box with this caption.
        Expectation &Title(const QString &title);
        // The print dialog is confirmed with this many copies.
        Expectation &Copies(int copies);
        // The print dialog is confirmed with a page range.
        Expectation &Pages(int from, int to);
        // The items ticked in a choice list when it is confirmed.
        Expectation &Choose(const QStringList &items);
        // The choice list must offer exactly these items, in this order.
        Expectation &Offering(const QStringList &items);

    private:
        friend class ScriptedDialogs;
        enum class Type { Message, Input, Choice, OpenFile, SaveFile, Print, Modal };
        Type type = Type::Message;
        Message kind = Message::Information;
        QString text;
        std::optional<QString> title;
        std::optional<Buttons> buttons;
        std::optional<int> answer;
        QString textAnswer;
        bool cancel = false;
        std::optional<int> copies;
        std::optional<std::pair<int, int>> pages;
        QStringList chosen;
        std::optional<QStringList> offered;
        const std::type_info *formType = nullptr;
        std::function<bool(Form &)> formMatches;
        std::function<void(Form &)> drive;
        std::source_location where;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    Expectation &Expect(Message kind, const QString &text,
                        std::source_location where = std::source_location::current());
    Expectation &ExpectInput(const QString &caption,
                             std::source_location where = std::source_location::current());
    Expectation &ExpectChoice(const QString &caption,
                              std::source_location where = std::source_location::current());
    Expectation &ExpectOpenFile(std::source_location where = std::source_location::current());
    Expectation &ExpectSaveFile(std::source_location where = std::source_location::current());
    Expectation &ExpectPrint(std::source_location where = std::source_location::current());
    // A form of class T shown modally; `drive` works it and must close it with a result.
    template <class T>
    Expectation &ExpectModal(std::function<void(T &)> drive,
                             std::source_location where = std::source_location::current())
    {
        Expectation &e = Add(Expectation::Type::Modal, where);
        e.formType = &typeid(T);
        e.formMatches = [](Form &form) { return dynamic_cast<T *>(&form) != nullptr; };
        e.drive = [drive = std::move(drive)](Form &form) { drive(static_cast<T &>(form)); };
        return e;
    }

    // Each message takes the active window while it is up and gives it back, as a message box
    // does: the control that holds the focus sees the form leave and come back. On unless a test
    // turns it off.
    void MessagesSwitchWindows(bool on = true) { switchWindows_ = on; }

    // Fails the test for every declaration not yet answered, then forgets them.
    void Verify();
    int Pending() const { return static_cast<int>(script_.size()); }

    const QString &Clipboard() const { return clipboard_; }
    const QStringList &OpenedDocuments() const { return opened_; }

    int MessageDlg(const QString &text, Message kind, Buttons buttons) override;
    int MessageBox(const QString &text, const QString &title, Message kind,
                   Buttons buttons) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool ChooseItems(const QString &caption, const QString &prompt, const QStringList &items,
                     QStringList &chosen) override;
    QString OpenFileName(const QString &title, const QString &filter,
                         const QString &directory) override;
    QString SaveFileName(const QString &title, const QString &filter,
                         const QString &directory) override;
    bool PrintDialog(PrintRequest &request) override;
    void SetClipboardText(const QString &text) override { clipboard_ = text; }
    QString ClipboardText() override { return clipboard_; }
    bool OpenDocument(const QString &path) override;
    int ShowModal(Form &form) override;

    // The text a test failure gives for a kind of message ("Warning").
    static QString KindName(Message kind);

private:
    Expectation &Add(Expectation::Type type, std::source_location where);
    // The next declaration when it is of this type; reports a failure and gives nothing otherwise.
    std::optional<Expectation> Next(Expectation::Type type, const QString &shown);
    int ShowMessage(const QString &text, const std::optional<QString> &title, Message kind,
                    Buttons buttons);
    QString FileDialog(Expectation::Type type, const QString &what);
    void Fail(const QString &message) const;
    void FailAt(const std::source_location &where, const QString &message) const;

    std::deque<Expectation> script_;
    QString clipboard_;
    QStringList opened_;
    DialogService *previous_ = nullptr;
    bool switchWindows_ = true;
};

} // namespace vex::platform
