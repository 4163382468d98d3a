#pragma once
// The error form: every unexpected error of a screen of the library comes here once the host has
// handed over its session. The server words the technical text for the user; the technical text
// is kept for support, and a failed online accounting shows its inconsistencies instead.
#include "platform/ui/form.h"

#include <QString>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TF_Erro : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *owner = nullptr);

    // components
    QLabel *Image1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;
    QToolButton *SpeedButton1;

    // The technical message of the last error shown.
    QString sMensagemTecnica;

    // handlers
    // The library's exception handler. It never raises: when the server cannot be asked, the
    // technical text is what the user sees.
    void Translate(QObject *Sender, const std::exception &E);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    void MostraMensagem(const QString &Mensagem);
    QString MensagemParaUsuario(QObject *Sender, const std::exception &E, const QString &Tecnica);
    QString MensagemTraduzida(const QString &Tecnica);
    // The "CTB_ONLINE" road; false when one of its server calls failed.
    bool ProcessaInconsistencias();
};

extern TF_Erro *F_Erro;

// The marker of a server message that reports a failed online accounting.
inline constexpr const char *MarcaContabilizacaoOnline = "CTB_ONLINE";
