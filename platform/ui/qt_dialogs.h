#pragma once
// The dialog service of production: real Qt dialogs, with button captions in the library's
// active language.
#include "platform/ui/dialog_service.h"

#include <QMessageBox>

#include <memory>

namespace vex::platform {

class QtDialogs : public DialogService {
public:
    int MessageDlg(const QString &text, Message kind, Buttons buttons) override;
    int MessageBox(const QString &text, const QString &title, Message kind,
                   Buttons buttons) override;
    void ErrorWithDetails(const QString &text, const QString &details) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool ChooseItems(const QString &caption, const QString &prompt, const QStringList &items,
                     QStringList &chosen) override;
    QString OpenFileName(const QString &title, const QString &filter,
                         const QString &directory) override;
    QString SaveFileName(const QString &title, const QString &filter,
                         const QString &directory) override;
    bool PrintDialog(PrintRequest &request) override;
    void SetClipboardText(const QString &text) override;
    QString ClipboardText() override;
    bool OpenDocument(const QString &path) override;
    int ShowModal(Form &form) override;

    // The message box as it will be shown, not yet run; each button's role maps to its modal
    // result through ResultOf.
    static std::unique_ptr<QMessageBox> BuildMessageBox(const QString &text, const QString &title,
                                                        Message kind, Buttons buttons);
    static int ResultOf(const QMessageBox &box);
    // A filter written as description|pattern pairs, turned into Qt's form.
    static QString QtFilter(const QString &filter);
};

} // namespace vex::platform
