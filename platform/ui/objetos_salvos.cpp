/*
 * Locks the components of a form and later gives each its earlier state back. Salva and
 * SalvaControles first undo a lock still held, then SalvaComponentes walks the form, notes each
 * state in itens_ and switches the component off; Restaura plays that list back and empties it.
 * Salva covers buttons, actions and data controls, SalvaControles only grids and data controls.
 */
#include "platform/ui/objetos_salvos.h"

#include "platform/ui/db_control.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"

#include <QAction>
#include <QToolButton>

namespace {

// Exactly of this class: descendants are other kinds of component.
template <class T> bool ExatamenteDaClasse(const QObject *objeto)
{
    return objeto->metaObject() == &T::staticMetaObject;
}

// The form's components in order, without going into the forms it owns.
void Componentes(const QObject *pai, std::vector<QObject *> &lista)
{
    // Goes depth first, a parent before its children. A nested form is skipped together with
    // everything below it.
    for (QObject *filho : pai->children()) {
        if (qobject_cast<vex::platform::Form *>(filho))
            continue;
        lista.push_back(filho);
        Componentes(filho, lista);
    }
}

} // namespace

void TSavedObjects::Salva(QWidget *form, const QObject *sair, const QObject *sairMenu)
{
    // Without this, a second call would record the locked state as the original, and an enabled
    // button would stay disabled after Restaura. It comes before the flags are set because it
    // clears them.
    Restaura();
    salvou_ = true;
    showRemovido_ = true;
    SalvaComponentes(form, sair, sairMenu, true);
}

void TSavedObjects::SalvaControles(QWidget *form)
{
    Restaura();
    salvou_ = true;
    // showRemovido_ stays false here, as Restaura left it.
    SalvaComponentes(form, nullptr, nullptr, false);
}

void TSavedObjects::SalvaComponentes(QWidget *form, const QObject *sair, const QObject *sairMenu,
                                     bool botoes)
{
    std::vector<QObject *> componentes;
    // The list is complete before anything is changed, so the loop below does not run over a
    // children() list while components react.
    Componentes(form, componentes);
    for (QObject *componente : componentes) {
        // These two stay usable during the lock. A null argument matches no component.
        if (componente == sair || componente == sairMenu)
            continue;
        TSavedObject salvo;
        salvo.Componente = componente;
        salvo.ClassName = QString::fromLatin1(componente->metaObject()->className());
        if (botoes && ExatamenteDaClasse<QToolButton>(componente)) {
            auto *botao = static_cast<QToolButton *>(componente);
            // This attribute is the button's own setting. isEnabled is also false when just a
            // parent is disabled, and restoring that would leave the button disabled after the
            // parent is enabled again.
            salvo.Enabled = !botao->testAttribute(Qt::WA_ForceDisabled);
            botao->setEnabled(false);
        } else if (botoes && ExatamenteDaClasse<QAction>(componente)) {
            auto *item = static_cast<QAction *>(componente);
            salvo.Enabled = item->isEnabled();
            item->setEnabled(false);
        } else if (auto *grade = qobject_cast<vex::platform::DBGrid *>(componente)) {
            salvo.ReadOnly = grade->ReadOnly();
            grade->SetReadOnly(true);
        } else if (auto *controle = dynamic_cast<vex::platform::DataAwareControl *>(componente)) {
            salvo.ReadOnly = controle->ReadOnly();
            controle->SetReadOnly(true);
        } else {
            // Other kinds are neither changed nor recorded. When `botoes` is false, plain buttons
            // and actions end up here as well.
            continue;
        }
        itens_.push_back(salvo);
    }
}

void TSavedObjects::Restaura()
{
    for (const TSavedObject &salvo : itens_) {
        QObject *componente = salvo.Componente.data();
        if (!componente)
            continue;
        if (auto *botao = qobject_cast<QToolButton *>(componente))
            botao->setEnabled(salvo.Enabled);
        else if (auto *item = qobject_cast<QAction *>(componente))
            item->setEnabled(salvo.Enabled);
        else if (auto *grade = qobject_cast<vex::platform::DBGrid *>(componente))
            grade->SetReadOnly(salvo.ReadOnly);
        else if (auto *controle = dynamic_cast<vex::platform::DataAwareControl *>(componente))
            controle->SetReadOnly(salvo.ReadOnly);
    }
    // Emptying the list makes a second Restaura do nothing, so it cannot overwrite states set
    // since the first.
    itens_.clear();
    salvou_ = false;
    showRemovido_ = false;
}
