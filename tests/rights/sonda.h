#pragma once
// The rights probe: a screen driven as a user would press through it, every enabled button, menu
// item, grid key and edit, data-aware control and cell button of the screen and of every form it
// opens, with every question answered so as to go on (Yes, OK, a text, a file), while triggers
// on every table the application role may write tell which rows each step inserted, changed or
// removed. A write the session's rights forbid is noted with the steps that led to it.
#include "platform/db/direitos_sessao.h"
#include "platform/ui/dialog_service.h"
#include "tests/support/suite_database.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <utility>
#include <vector>

class QObject;
class QWidget;

namespace vex::platform {
class Form;
}

namespace vex::test {

// A write the rights forbid: the steps that led to it, the table and what was done to the row.
struct EscritaProibida {
    QString caminho;
    std::string tabela;
    std::string operacao;
};

// The writes of the application's sessions, told by row triggers on every table the application
// role may write (but the sessions' own work tables and the audit trail, which belong to no
// record). Installed once per database.
class RegistroEscritas {
public:
    explicit RegistroEscritas(Connection &admin);

    // A step of the screen's own list starts: rows inserted from now on are the user's new
    // record, which may still change or go.
    void Inicia();
    // The writes since the last call that the rights forbid: an insert without the insert right,
    // a change of a row that was there before without the update right, a removal of such a row
    // without the delete right.
    std::vector<std::pair<std::string, std::string>> Proibidas(const DireitosSessao &direitos);
    // The tables watched.
    const std::vector<std::string> &Tabelas() const { return tabelas_; }

private:
    Connection &admin_;
    std::vector<std::string> tabelas_;
    long long ultimo_ = 0;
    std::set<std::pair<std::string, std::string>> inseridas_;
};

// Drives one screen as the dialog service of the library: every modal form the screen opens is
// explored in turn, up to a depth, before it is closed with OK.
class Sonda : public vex::platform::DialogService {
public:
    // With `desabilitados`, the buttons and menu items a form disabled are clicked too, as if a
    // handler had enabled them by mistake. The controls named in `evitados` are left alone.
    Sonda(RegistroEscritas &registro, const DireitosSessao &direitos, bool desabilitados,
          const QStringList &evitados = {});
    ~Sonda() override;

    // Explores a form shown without waiting (a screen's list), each of its steps a step of the
    // list (Inicia), then closes it.
    void ExploraTela(vex::platform::Form &form, const QString &nome);

    const std::vector<EscritaProibida> &Proibidas() const { return proibidas_; }
    // Steps taken, in every form.
    int Passos() const { return passos_; }
    // The classes of the forms explored.
    const QSet<QString> &Formularios() const { return formularios_; }
    // The messages shown, for the report of a failure.
    const QStringList &Mensagens() const { return mensagens_; }

    int MessageDlg(const QString &text, vex::platform::Message kind,
                   vex::platform::Buttons buttons) override;
    int MessageBox(const QString &text, const QString &title, vex::platform::Message kind,
                   vex::platform::Buttons buttons) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool ChooseItems(const QString &caption, const QString &prompt, const QStringList &items,
                     QStringList &chosen) override;
    QString OpenFileName(const QString &title, const QString &filter,
                         const QString &directory) override;
    QString SaveFileName(const QString &title, const QString &filter,
                         const QString &directory) override;
    bool PrintDialog(vex::platform::PrintRequest &request) override;
    void SetClipboardText(const QString &text) override { clipboard_ = text; }
    QString ClipboardText() override { return clipboard_; }
    bool OpenDocument(const QString &) override { return false; }
    int ShowModal(vex::platform::Form &form) override;

private:
    void Explora(vex::platform::Form &form, const QString &caminho, bool tela);
    // Takes one step on a control of the form; false when nothing was left to do.
    bool Passo(vex::platform::Form &form, const QString &caminho, QSet<QString> &feitos, bool tela);
    void Verifica(const QString &caminho);
    void ExploraNovasJanelas(const QSet<QWidget *> &antes, const QString &caminho);
    // Whether to answer on the safe side: the step has gone round in circles.
    bool Recua() const { return dialogosNoPasso_ > 200; }

    RegistroEscritas &registro_;
    DireitosSessao direitos_;
    vex::platform::DialogService *anterior_;
    std::vector<EscritaProibida> proibidas_;
    QStringList mensagens_;
    QString clipboard_;
    QTemporaryDir pasta_;
    QString anexo_;
    QStringList caminhos_;
    QHash<QString, int> explorados_;
    QSet<QString> formularios_;
    int profundidade_ = 0;
    int passos_ = 0;
    int dialogosNoPasso_ = 0;
    bool forcaDesabilitados_;
    QSet<QString> evitados_;
};

} // namespace vex::test
