#pragma once
// Compiled into the test builds of the libraries: a dialog service that answers every dialog at
// once and writes down what was shown, "aviso|<text>" for warnings, "erro|<text>" for errors,
// "mensagem|<text>" for other messages and "modal|<class>" for forms run modally (closed with OK).
#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"

#include <QByteArray>
#include <QStringList>

namespace vex::test {

class DialogosGravados : public vex::platform::DialogService {
public:
    QStringList registro;

    int MessageDlg(const QString &text, vex::platform::Message kind,
                   vex::platform::Buttons) override
    {
        const char *tipo = kind == vex::platform::Message::Warning ? "aviso|"
                           : kind == vex::platform::Message::Error ? "erro|"
                                                                   : "mensagem|";
        registro << QString::fromLatin1(tipo) + text;
        return vex::platform::mrOk;
    }
    int MessageBox(const QString &text, const QString &, vex::platform::Message kind,
                   vex::platform::Buttons buttons) override
    {
        return MessageDlg(text, kind, buttons);
    }
    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
    bool ChooseItems(const QString &, const QString &, const QStringList &, QStringList &) override
    {
        return false;
    }
    QString OpenFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool PrintDialog(vex::platform::PrintRequest &) override { return false; }
    void SetClipboardText(const QString &) override {}
    QString ClipboardText() override { return {}; }
    bool OpenDocument(const QString &) override { return false; }
    int ShowModal(vex::platform::Form &form) override
    {
        registro << QStringLiteral("modal|") + form.metaObject()->className();
        return form.RunModal([](vex::platform::Form &f) { f.SetModalResult(vex::platform::mrOk); });
    }

    static DialogosGravados &Instancia()
    {
        static DialogosGravados dialogos;
        return dialogos;
    }
};

// A text handed back to the test program; it lives until the next call.
inline const char *TextoDevolvido(const QString &texto)
{
    static QByteArray buffer;
    buffer = texto.toUtf8();
    return buffer.constData();
}

} // namespace vex::test
