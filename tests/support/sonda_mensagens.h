#pragma once
// What a user meets while typing into a screen. A dialog service that records every message
// (and the text of the error form) and answers each as a cautious user does (OK, No, Cancel,
// nothing chosen); a probe that types a list of inputs into every editable place of a window
// (data-aware edits, memos, dates and grid cells) and leaves it; and the faults a message may
// carry: the server's raw text, English words, an internal column name.
#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

class QWidget;

namespace vex::platform {
class DBRadioGroup;
}

namespace vex::test {

class DialogosGravados : public vex::platform::DialogService {
public:
    DialogosGravados();
    ~DialogosGravados() override;

    // Every message shown, in order (the error form's text included).
    QStringList mensagens;
    // Where each message arose while a probe fed a place: the place and what was typed.
    QStringList lugares;
    // The texts a user types into input boxes, in order; with none left the box is cancelled.
    QStringList respostas;
    // Answers questions as a user who goes on does (Yes, OK) instead of the cautious answer.
    bool prossegue = false;
    // Works a modal form other than the error form (a detail form the test drives) and returns
    // its result; unset, such a form is closed unanswered.
    std::function<int(vex::platform::Form &)> modal;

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
    void SetClipboardText(const QString &text) override;
    QString ClipboardText() override;
    bool OpenDocument(const QString &path) override;
    int ShowModal(vex::platform::Form &form) override;

private:
    vex::platform::DialogService *anterior_;
    QString clipboard_;
};

// The inputs users type that a screen must take or refuse in words: decimals with a dot or a
// comma, money with grouping, too many decimals, negative, too large, letters, empty, a NUL.
QStringList EntradasHostis();

// Types `texto` into an editable place as a user does: the place takes the focus, what it holds
// is selected and deleted, and the text is pasted (a NUL only comes in from another program).
void DigitaNoLugar(QWidget *campo, const QString &texto);
// Whether a place takes typing: an edit, a memo or a date that is not read-only.
bool LugarEditavel(const QWidget *campo);

// Types `texto` into every editable data-aware place of `janela` that can be reached now, bound to
// a field or not (a dialog's text that its OK reads), and leaves it. Answers how many were fed.
int DigitaEmTodos(QWidget &janela, const QString &texto);

// Types each input into every editable place of `janela` and leaves it (a grid's row is written,
// as moving to another row does), then runs `desfaz` (which puts the screen's data back).
// Returns how many places were fed.
int SondaJanela(QWidget &janela, const QStringList &entradas, const std::function<void()> &desfaz);

// What is wrong with a message a user read in a Portuguese session: the server's raw text,
// English words, or one of the internal column names given. Empty when nothing is.
QStringList DefeitosDaMensagem(const QString &mensagem, const QStringList &colunas);

// The names of the fields of every dataset bound to the window's controls and grids.
QStringList ColunasDaJanela(const QWidget &janela);

// A test failure for each message that carries a fault (DefeitosDaMensagem), naming it.
void EsperaSemDefeitos(const QStringList &mensagens, const QStringList &colunas);

// Probes every editable place of `janela` with EntradasHostis while recording the dialogs: at least
// `minimo` places are fed and no message the user reads carries a fault.
void SondaSemDefeitos(QWidget &janela, const std::function<void()> &desfaz, int minimo);

// Probes a supplier's payment-data form under each payment form that opens places of its own: a
// deposit (the bank account, at least five places) and Pix (the key, at least two), each chosen as
// the user does in `forma`, the key's kind in `tipoChave`.
void SondaFormasDePagamento(QWidget &janela, vex::platform::DBRadioGroup &forma,
                            vex::platform::DBRadioGroup &tipoChave);

// Gives up what is pending in `dono` when it is a dataset and in every dataset it owns: an edit or
// insert, cached updates.
void DesfazDados(const QObject &dono);

// Shows a supplier's payment-data form modally, as the forms that open it do, probes it with
// SondaFormasDePagamento inside its modal loop and leaves it by "Sair": the form must have shown
// and no message the user read may carry a fault.
template <typename Pagamento> void SondaPagamentoModal(Pagamento &form)
{
    DialogosGravados fora;
    bool aberto = false;
    fora.modal = [&](vex::platform::Form &f) {
        if (&f != &form)
            return int(vex::platform::mrCancel);
        aberto = true;
        return f.RunModal([&](vex::platform::Form &) {
            SondaFormasDePagamento(form, *form.DBRG_FormaLancamento, *form.DBRG_TipoChavePix);
            DesfazDados(form);
            form.B_Sair->click();
        });
    };
    form.ShowModal();
    EXPECT_TRUE(aberto);
    EsperaSemDefeitos(fora.mensagens, {});
}

} // namespace vex::test
