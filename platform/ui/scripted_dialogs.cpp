/*
 * Answers the program's dialogs from a queue of expectations, with no dialog window shown. The
 * object installs itself as the dialog service for as long as it lives. The Expect methods append
 * an entry and return it, so that chained setters can fill in the conditions and the answer. A
 * dialog call takes the front entry through Next, compares it with what was shown and reports a
 * difference as a test failure at the line that declared the entry. Verify, which the destructor
 * also runs, reports the entries left over. Clipboard text and opened documents bypass the queue
 * and are only recorded.
 */
#include "platform/ui/scripted_dialogs.h"

#include "platform/ui/dialog_captions.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cxxabi.h>

namespace vex::platform {

namespace {

// A class name as written in the code.
QString TypeName(const std::type_info &type)
{
    int status = 0;
    // The demangler allocates the returned buffer with malloc, so it is released with free once
    // the text has been copied. On failure it returns null, which free accepts, and the raw type
    // name is used.
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString result = QString::fromUtf8(status == 0 && name ? name : type.name());
    std::free(name);
    return result;
}

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString ButtonsName(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QStringLiteral("OK");
    case Buttons::OkCancel:
        return QStringLiteral("OK/Cancel");
    case Buttons::YesNo:
        return QStringLiteral("Yes/No");
    case Buttons::YesNoCancel:
        return QStringLiteral("Yes/No/Cancel");
    }
    return {};
}

// While it lives, no window of the program is active (another one, the message, is); then the
// window that was active is active again and its focused control gets the focus back.
class WindowAway {
public:
    // The pointer stays null when switching is off or no window is active; constructor and
    // destructor then do nothing.
    explicit WindowAway(bool on) : window_(on ? QApplication::activeWindow() : nullptr)
    {
        if (window_)
            QApplication::setActiveWindow(nullptr);
    }
    ~WindowAway()
    {
        if (window_)
            QApplication::setActiveWindow(window_);
    }
    // A copy would activate the window a second time when it is destroyed.
    WindowAway(const WindowAway &) = delete;
    WindowAway &operator=(const WindowAway &) = delete;

private:
    // A QPointer turns null if the window is deleted while the message is up, so the destructor
    // does not activate a dead widget.
    QPointer<QWidget> window_;
};

} // namespace

// The setters return the entry itself so that calls can be chained. This overload serves messages,
// while the text overload serves input boxes and file dialogs.
ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::Answer(int modalResult)
{
    answer = modalResult;
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::Answer(const QString &answerText)
{
    textAnswer = answerText;
    // Undoes an earlier Cancel, so the later of the two calls wins.
    cancel = false;
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::Cancel()
{
    // Read by the input, choice, file and print dialogs. A message ignores it and is cancelled
    // with Answer(mrCancel).
    cancel = true;
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::WithButtons(Buttons offered)
{
    buttons = offered;
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::Title(const QString &caption)
{
    title = caption;
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::Copies(int count)
{
    copies = count;
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::Pages(int from, int to)
{
    pages = std::make_pair(from, to);
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::Choose(const QStringList &items)
{
    chosen = items;
    // As with a text answer, choosing items undoes an earlier Cancel.
    cancel = false;
    return *this;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expectation::Offering(const QStringList &items)
{
    // Left unset, the offered items are not compared at all; an empty list given here demands an
    // empty offer.
    offered = items;
    return *this;
}

ScriptedDialogs::ScriptedDialogs()
{
    // Keeps the service that was installed before, so that the destructor can put it back. Nested
    // objects must therefore end in the reverse order of their creation.
    previous_ = InstallDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Verify();
    InstallDialogs(previous_);
}

QString ScriptedDialogs::KindName(Message kind)
{
    switch (kind) {
    case Message::Error:
        return QStringLiteral("Error");
    case Message::Warning:
        return QStringLiteral("Warning");
    case Message::Information:
        return QStringLiteral("Information");
    case Message::Confirmation:
        return QStringLiteral("Confirmation");
    }
    return {};
}

void ScriptedDialogs::Fail(const QString &message) const
{
    // For a dialog with no declaration to point at. The failure is not fatal: the test goes on, so
    // the dialog call still has to return something.
    ADD_FAILURE() << message.toStdString();
}

void ScriptedDialogs::FailAt(const std::source_location &where, const QString &message) const
{
    // Reports at the test's own line instead of a line in this file.
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << message.toStdString();
}

// The location comes from a default argument of the Expect methods, which is evaluated where the
// test calls them.
ScriptedDialogs::Expectation &ScriptedDialogs::Add(Expectation::Type type,
                                                   std::source_location where)
{
    // Appending to a deque leaves references to its other elements valid, so an entry returned
    // earlier can still be changed until it is taken from the queue.
    Expectation &e = script_.emplace_back();
    e.type = type;
    e.where = where;
    return e;
}

ScriptedDialogs::Expectation &ScriptedDialogs::Expect(Message kind, const QString &text,
                                                      std::source_location where)
{
    // Only kind and text are set here; title and buttons stay unset and go unchecked unless the
    // test adds them.
    Expectation &e = Add(Expectation::Type::Message, where);
    e.kind = kind;
    e.text = text;
    return e;
}

ScriptedDialogs::Expectation &ScriptedDialogs::ExpectInput(const QString &caption,
                                                           std::source_location where)
{
    Expectation &e = Add(Expectation::Type::Input, where);
    e.text = caption;
    return e;
}

ScriptedDialogs::Expectation &ScriptedDialogs::ExpectChoice(const QString &caption,
                                                            std::source_location where)
{
    Expectation &e = Add(Expectation::Type::Choice, where);
    e.text = caption;
    return e;
}

ScriptedDialogs::Expectation &ScriptedDialogs::ExpectOpenFile(std::source_location where)
{
    return Add(Expectation::Type::OpenFile, where);
}

ScriptedDialogs::Expectation &ScriptedDialogs::ExpectSaveFile(std::source_location where)
{
    return Add(Expectation::Type::SaveFile, where);
}

ScriptedDialogs::Expectation &ScriptedDialogs::ExpectPrint(std::source_location where)
{
    return Add(Expectation::Type::Print, where);
}

void ScriptedDialogs::Verify()
{
    while (!script_.empty()) {
        // Each entry leaves the queue as it is reported, so an explicit Verify followed by the
        // destructor does not report it twice.
        Expectation e = std::move(script_.front());
        script_.pop_front();
        QString what;
        switch (e.type) {
        case Expectation::Type::Message:
            what = KindName(e.kind) + QStringLiteral(" message ") + Quoted(e.text);
            break;
        case Expectation::Type::Input:
            what = QStringLiteral("input box ") + Quoted(e.text);
            break;
        case Expectation::Type::Choice:
            what = QStringLiteral("choice list ") + Quoted(e.text);
            break;
        case Expectation::Type::OpenFile:
            what = QStringLiteral("open-file dialog");
            break;
        case Expectation::Type::SaveFile:
            what = QStringLiteral("save-file dialog");
            break;
        case Expectation::Type::Print:
            what = QStringLiteral("print dialog");
            break;
        case Expectation::Type::Modal:
            // ExpectModal sets formType on each modal entry it makes, so the pointer is not null
            // here.
            what = QStringLiteral("modal form ") + TypeName(*e.formType);
            break;
        }
        FailAt(e.where, QStringLiteral("Expected dialog never shown: ") + what);
    }
}

std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::Next(Expectation::Type type,
                                                                  const QString &shown)
{
    // There is no entry to blame or consume, so the failure carries only the description of the
    // dialog.
    if (script_.empty()) {
        Fail(QStringLiteral("Unexpected dialog: ") + shown);
        return std::nullopt;
    }
    // An entry of another type is used up by the mismatch. With input A and then message B
    // declared, a program that shows only B fails at A and drops it; B stays queued and Verify
    // reports it as never shown.
    if (script_.front().type != type) {
        FailAt(script_.front().where,
               QStringLiteral("A different dialog was shown than the one declared here: ") + shown);
        script_.pop_front();
        return std::nullopt;
    }
    // Moved out before the pop, so the caller owns the entry and can keep using it while further
    // dialogs take theirs from the queue.
    Expectation e = std::move(script_.front());
    script_.pop_front();
    return e;
}

int ScriptedDialogs::ShowMessage(const QString &text, const std::optional<QString> &title,
                                 Message kind, Buttons buttons)
{
    // For Yes/No/Cancel the fallback below is Cancel, for Yes/No it is No, and for a lone OK it is
    // OK.
    const QList<int> offered = ButtonResults(buttons);
    // A message nobody answers as scripted gets the answer that changes least.
    const int harmless = offered.contains(mrCancel) ? mrCancel
                         : offered.contains(mrNo)   ? mrNo
                                                    : mrOk;
    QString shown = KindName(kind) + QStringLiteral(" message ") + Quoted(text);
    if (title)
        shown += QStringLiteral(" titled ") + Quoted(*title);
    shown += QStringLiteral(" with ") + ButtonsName(buttons);

    auto e = Next(Expectation::Type::Message, shown);
    if (!e)
        return harmless;
    // Kind and text must both match exactly; otherwise the scripted answer was meant for another
    // message and is not used.
    if (e->kind != kind || e->text != text) {
        FailAt(e->where, QStringLiteral("Expected ") + KindName(e->kind) +
                             QStringLiteral(" message ") + Quoted(e->text) +
                             QStringLiteral(", but was shown ") + shown);
        return harmless;
    }
    // A wrong title or wrong buttons fail the test, but the scripted answer is still given.
    // MessageDlg passes no title, so an entry that demands one fails there.
    if (e->title && (!title || *title != *e->title)) {
        FailAt(e->where, QStringLiteral("Expected the title ") + Quoted(*e->title) +
                             QStringLiteral(", but was shown ") + shown);
    }
    if (e->buttons && *e->buttons != buttons) {
        FailAt(e->where, QStringLiteral("Expected the buttons ") + ButtonsName(*e->buttons) +
                             QStringLiteral(", but was shown ") + shown);
    }
    // With a single button there is nothing to decide, so the answer may be left out.
    if (!e->answer) {
        if (offered.size() == 1)
            return offered.first();
        FailAt(e->where, QStringLiteral("No answer scripted for ") + shown);
        return harmless;
    }
    // Answer(mrYes) on an OK/Cancel message, for example, fails and returns Cancel, so the program
    // does not receive a result its dialog could not produce.
    if (!offered.contains(*e->answer)) {
        FailAt(e->where,
               QStringLiteral("The scripted answer %1 is not a button of ").arg(*e->answer) +
                   shown);
        return harmless;
    }
    return *e->answer;
}

int ScriptedDialogs::MessageDlg(const QString &text, Message kind, Buttons buttons)
{
    // The object needs a name: a temporary would end with its own statement. This way the answer
    // is worked out while the window is inactive, and the window is active again before the caller
    // goes on.
    const WindowAway away(switchWindows_);
    return ShowMessage(text, std::nullopt, kind, buttons);
}

int ScriptedDialogs::MessageBox(const QString &text, const QString &title, Message kind,
                                Buttons buttons)
{
    const WindowAway away(switchWindows_);
    return ShowMessage(text, title, kind, buttons);
}

bool ScriptedDialogs::InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    const QString shown = QStringLiteral("input box ") + Quoted(caption) +
                          QStringLiteral(" asking ") + Quoted(prompt);
    auto e = Next(Expectation::Type::Input, shown);
    if (!e)
        return false;
    // Only the caption is compared; the prompt appears just in the failure text.
    if (e->text != caption) {
        FailAt(e->where, QStringLiteral("Expected input box ") + Quoted(e->text) +
                             QStringLiteral(", but was shown ") + shown);
        return false;
    }
    if (e->cancel)
        return false;
    // An entry with neither Answer nor Cancel accepts the box with an empty text. On the failing
    // and cancelled paths value is left untouched.
    value = e->textAnswer;
    return true;
}

bool ScriptedDialogs::ChooseItems(const QString &caption, const QString &prompt,
                                  const QStringList &items, QStringList &chosen)
{
    const QString shown = QStringLiteral("choice list ") + Quoted(caption) +
                          QStringLiteral(" asking ") + Quoted(prompt) +
                          QStringLiteral(" offering ") + Quoted(items.join(QStringLiteral("|")));
    auto e = Next(Expectation::Type::Choice, shown);
    if (!e)
        return false;
    if (e->text != caption) {
        FailAt(e->where, QStringLiteral("Expected choice list ") + Quoted(e->text) +
                             QStringLiteral(", but was shown ") + shown);
        return false;
    }
    // The comparison includes the order of the items. A difference is reported, but the scripted
    // choice still goes on.
    if (e->offered && *e->offered != items) {
        FailAt(e->where, QStringLiteral("Expected the items ") +
                             Quoted(e->offered->join(QStringLiteral("|"))) +
                             QStringLiteral(", but was shown ") + shown);
    }
    if (e->cancel)
        return false;
    // Every item is checked before chosen is assigned, so a bad script leaves the caller's list as
    // it was.
    for (const QString &item : e->chosen) {
        if (!items.contains(item)) {
            FailAt(e->where, QStringLiteral("The scripted item ") + Quoted(item) +
                                 QStringLiteral(" is not offered by ") + shown);
            return false;
        }
    }
    // The result keeps the order given to Choose.
    chosen = e->chosen;
    return true;
}

// An empty string stands for a cancelled dialog, and is also returned for an undeclared dialog or
// an entry with no answer text.
QString ScriptedDialogs::FileDialog(Expectation::Type type, const QString &what)
{
    auto e = Next(type, what);
    if (!e || e->cancel)
        return {};
    return e->textAnswer;
}

QString ScriptedDialogs::OpenFileName(const QString &title, const QString &filter, const QString &)
{
    // Title and filter serve only to describe the dialog in a failure; they are not compared with
    // the entry, and the directory is ignored.
    return FileDialog(Expectation::Type::OpenFile, QStringLiteral("open-file dialog ") +
                                                       Quoted(title) + QStringLiteral(" for ") +
                                                       Quoted(filter));
}

QString ScriptedDialogs::SaveFileName(const QString &title, const QString &filter, const QString &)
{
    return FileDialog(Expectation::Type::SaveFile, QStringLiteral("save-file dialog ") +
                                                       Quoted(title) + QStringLiteral(" for ") +
                                                       Quoted(filter));
}

bool ScriptedDialogs::PrintDialog(PrintRequest &request)
{
    auto e = Next(Expectation::Type::Print, QStringLiteral("print dialog"));
    if (!e || e->cancel)
        return false;
    // Fields that the script does not mention keep the values the caller put in the request.
    if (e->copies)
        request.copies = *e->copies;
    // Pages(2, 5) sets pageRange with fromPage 2 and toPage 5. If the caller offered no range the
    // test fails, yet the range is still written.
    if (e->pages) {
        if (!request.offerPageRange)
            FailAt(e->where, QStringLiteral("The print dialog offers no page range"));
        request.pageRange = true;
        request.fromPage = e->pages->first;
        request.toPage = e->pages->second;
    }
    return true;
}

bool ScriptedDialogs::OpenDocument(const QString &path)
{
    // Nothing is opened and no declaration is needed; the path is kept and success reported.
    opened_.append(path);
    return true;
}

int ScriptedDialogs::ShowModal(Form &form)
{
    // typeid on a reference to a polymorphic object gives its actual class, so a failure names the
    // concrete form.
    const QString name = TypeName(typeid(form));
    auto e = Next(Expectation::Type::Modal, QStringLiteral("modal form ") + name);
    if (!e)
        return mrCancel;
    // The match is a dynamic_cast, so a class derived from the declared one passes too. It must
    // come before RunModal, because drive casts the form to that class without checking.
    if (!e->formMatches(form)) {
        FailAt(e->where, QStringLiteral("Expected modal form ") + TypeName(*e->formType) +
                             QStringLiteral(", but was shown ") + name);
        return mrCancel;
    }
    // The script's function takes the place of waiting for a user. It may cause further dialogs,
    // which take the following entries from the queue while this one stays in the local copy.
    const int result = form.RunModal(e->drive);
    // mrNone means the script returned without closing the form; the failure is reported and the
    // caller still receives mrNone.
    if (result == mrNone) {
        FailAt(e->where, QStringLiteral("The modal form ") + name +
                             QStringLiteral(" was left open: its script must close it"));
    }
    return result;
}

} // namespace vex::platform
