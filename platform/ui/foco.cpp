#include "platform/ui/foco.h"

#include "platform/ui/db_edit.h"
#include "platform/ui/focus_tracker.h"

#include <QWidget>

QWidget *TiraFoco(QWidget *form)
{
    QWidget *focused = form->focusWidget();
    if (focused)
        focused->clearFocus();
    return focused;
}

bool PodeReceberFoco(const QWidget *controle, const QWidget *form)
{
    return controle->isEnabled() && controle->isVisibleTo(form) &&
           controle->focusPolicy() != Qt::NoFocus;
}

void SaiDoControleEditado(QWidget *form, bool qualquerControle)
{
    QWidget *controle = form->focusWidget();
    auto *edit = qobject_cast<vex::platform::DBEdit *>(controle);
    if (!controle)
        return;
    if (!edit && !qualquerControle) {
        // Any other data-aware control keeps the focus and its exit handler, but what was typed
        // in it reaches its field: the form is about to read it.
        if (auto *dados = dynamic_cast<vex::platform::DataAwareControl *>(controle))
            dados->UpdateRecord();
        return;
    }
    if (!edit) {
        TiraFoco(form);
        if (PodeReceberFoco(controle, form))
            controle->setFocus();
        return;
    }
    // The exit handler runs once, here, and not again as the focus leaves; a control that gets the
    // focus meanwhile (the form coming back after a message) is not entered.
    const vex::platform::LeavingControl saindo(edit);
    vex::platform::NotifyEvent saida = std::move(edit->OnExit);
    edit->OnExit = nullptr;
    try {
        edit->UpdateRecord();
        TiraFoco(form);
        if (saida)
            saida(edit);
    } catch (...) {
        edit->OnExit = std::move(saida);
        if (PodeReceberFoco(edit, form))
            edit->setFocus();
        throw;
    }
    edit->OnExit = std::move(saida);
    if (PodeReceberFoco(edit, form))
        edit->setFocus();
}
