/*
 * Shows the program's dialogs as real Qt windows and turns what the user did into modal results,
 * strings and request fields. Message dialogs share one path: a box is built with a modal result
 * stored on each button, it is run, and the result is read back from the clicked button. File
 * dialogs first pass their filter through a converter. The dialogs that edit a caller's value
 * write it back only when accepted. A form runs its own modal loop and is only told here how to
 * wait.
 */
#include "platform/ui/qt_dialogs.h"

#include "platform/ui/dialog_captions.h"
#include "platform/ui/form.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vex::platform {

namespace {

// Name of the dynamic property that carries a button's modal result. BuildMessageBox writes it and
// ResultOf reads it, so both must use the same name.
constexpr const char *ResultProperty = "vexModalResult";

QMessageBox::Icon IconOf(Message kind)
{
    switch (kind) {
    case Message::Error:
        return QMessageBox::Critical;
    case Message::Warning:
        return QMessageBox::Warning;
    case Message::Information:
        return QMessageBox::Information;
    case Message::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumerators; without a default label the compiler can
    // warn when a new kind has no case.
    return QMessageBox::NoIcon;
}

// The role only guides Qt in placing the button. The modal result travels in the button's
// property, so buttons that share a role are still told apart.
QMessageBox::ButtonRole RoleOf(int result)
{
    switch (result) {
    case mrOk:
        return QMessageBox::AcceptRole;
    case mrYes:
        return QMessageBox::YesRole;
    case mrNo:
        return QMessageBox::NoRole;
    default:
        return QMessageBox::RejectRole;
    }
}

} // namespace

std::unique_ptr<QMessageBox> QtDialogs::BuildMessageBox(const QString &text, const QString &title,
                                                        Message kind, Buttons buttons)
{
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(IconOf(kind));
    box->setWindowTitle(title);
    box->setText(text);
    // Qt would otherwise guess the format, and a text with tags in it could be rendered as rich
    // text instead of shown as written.
    box->setTextFormat(Qt::PlainText);
    const QList<int> results = ButtonResults(buttons);
    // Esc answers Cancel when offered, else No, else OK.
    const int escapeResult = results.contains(mrCancel) ? mrCancel
                             : results.contains(mrNo)   ? mrNo
                                                        : mrOk;
    QAbstractButton *escape = nullptr;
    for (int result : results) {
        QPushButton *button = box->addButton(ButtonCaption(result), RoleOf(result));
        button->setProperty(ResultProperty, result);
        // The first result in the list becomes the default button, the one Enter presses.
        if (result == results.first())
            box->setDefaultButton(button);
        if (result == escapeResult)
            escape = button;
    }
    box->setEscapeButton(escape);
    return box;
}

int QtDialogs::ResultOf(const QMessageBox &box)
{
    // Null while the box has not been run; the escape button then stands in, so a box that was
    // only built gives the same result as Esc.
    QAbstractButton *button = box.clickedButton();
    if (!button)
        button = box.escapeButton();
    return button ? button->property(ResultProperty).toInt() : mrCancel;
}

QString QtDialogs::QtFilter(const QString &filter)
{
    // Without a bar there are no pairs to convert, so the text goes to Qt unchanged.
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Walks description and pattern two at a time; a last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description often repeats the patterns already.
        filters.append(parts[i].contains(QLatin1Char('('))
                           ? parts[i]
                           : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

int QtDialogs::MessageDlg(const QString &text, Message kind, Buttons buttons)
{
    return MessageBox(text, MessageCaption(kind), kind, buttons);
}

int QtDialogs::MessageBox(const QString &text, const QString &title, Message kind, Buttons buttons)
{
    auto box = BuildMessageBox(text, title, kind, buttons);
    // The return value of exec is ignored because it is opaque for buttons added by caption and
    // role; ResultOf reads the property instead.
    box->exec();
    return ResultOf(*box);
}

bool QtDialogs::InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    QInputDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(ButtonCaption(mrOk));
    dialog.setCancelButtonText(ButtonCaption(mrCancel));
    // On cancel the caller's value keeps what it held before.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

bool QtDialogs::ChooseItems(const QString &caption, const QString &prompt, const QStringList &items,
                            QStringList &chosen)
{
    QDialog dialog;
    dialog.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(prompt, &dialog));
    auto *list = new QListWidget(&dialog);
    for (const QString &text : items) {
        // Giving the list as parent both appends the item and makes the list its owner.
        auto *item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen.contains(text) ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(ButtonCaption(mrOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(ButtonCaption(mrCancel));
    // The button box only emits signals; without these two connections its buttons would not close
    // the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Rebuilt from the rows, so the result follows the order of items, not the order it came in
    // with: items A, B, C with C, A chosen give A, C if no tick changes. Entries that were not
    // offered disappear, and the result may be empty.
    chosen.clear();
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            chosen << list->item(row)->text();
    return true;
}

QString QtDialogs::OpenFileName(const QString &title, const QString &filter,
                                const QString &directory)
{
    // Qt returns an empty string when the user cancels.
    return QFileDialog::getOpenFileName(nullptr, title, directory, QtFilter(filter));
}

QString QtDialogs::SaveFileName(const QString &title, const QString &filter,
                                const QString &directory)
{
    return QFileDialog::getSaveFileName(nullptr, title, directory, QtFilter(filter));
}

bool QtDialogs::PrintDialog(PrintRequest &request)
{
    QPrinter printer;
    // An empty name leaves QPrinter on the printer it chose by default.
    if (!request.printerName.isEmpty())
        printer.setPrinterName(request.printerName);
    printer.setCopyCount(request.copies);
    QPrintDialog dialog(&printer);
    dialog.setMinMax(request.minPage, request.maxPage);
    if (request.offerPageRange) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setFromTo(request.fromPage, request.toPage);
    } else {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The QPrinter is local, so whatever the caller needs for printing has to leave through the
    // request. pageRange tells whether the user picked a range, and so whether fromPage and toPage
    // count.
    request.copies = printer.copyCount();
    request.pageRange = printer.printRange() == QPrinter::PageRange;
    request.fromPage = printer.fromPage();
    request.toPage = printer.toPage();
    request.printerName = printer.printerName();
    return true;
}

void QtDialogs::SetClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtDialogs::ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

bool QtDialogs::OpenDocument(const QString &path)
{
    // fromLocalFile keeps characters such as # part of the path, where parsing the text as a URL
    // would give them another meaning.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int QtDialogs::ShowModal(Form &form)
{
    // WaitModal is the step that waits for the user; the scripted service passes the test's own
    // function to RunModal in its place.
    return form.RunModal([](Form &running) { running.WaitModal(); });
}

} // namespace vex::platform
