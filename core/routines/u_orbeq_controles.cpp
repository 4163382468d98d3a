// HabilitaControles: switching the input controls of a window, panel or tab on and off.
#include "core/routines/u_orbeq.h"

#include "platform/ui/db_edit.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_radio_group.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

using vex::platform::DBEdit;

namespace {

// A box of radio buttons and nothing else: a radio group, not a panel that holds controls.
bool GrupoDeOpcoes(const QWidget *controle)
{
    if (qobject_cast<const vex::platform::DBRadioGroup *>(controle))
        return true;
    if (!qobject_cast<const QGroupBox *>(controle))
        return false;
    const auto filhos = controle->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return !filhos.isEmpty() && std::all_of(filhos.begin(), filhos.end(), [](QWidget *filho) {
        return qobject_cast<QRadioButton *>(filho) != nullptr;
    });
}

// A control made of inner widgets of its own (a spin box's edit, a grid's scroll bars), whose
// inner widgets are not controls placed on it.
bool ControleComposto(const QWidget *controle)
{
    if (qobject_cast<const QScrollArea *>(controle))
        return false;
    return qobject_cast<const QAbstractSpinBox *>(controle) ||
           qobject_cast<const QComboBox *>(controle) ||
           qobject_cast<const QAbstractScrollArea *>(controle) ||
           qobject_cast<const QLineEdit *>(controle) ||
           qobject_cast<const QAbstractButton *>(controle) ||
           qobject_cast<const QTabBar *>(controle) || qobject_cast<const QLabel *>(controle);
}

// A plain edit box: the platform's line edit itself, without an input mask.
bool CaixaDeTexto(const QWidget *controle)
{
    const auto *edit = qobject_cast<const QLineEdit *>(controle);
    return edit && edit->metaObject() == &QLineEdit::staticMetaObject &&
           edit->inputMask().isEmpty();
}

// Every other edit control: masked and numeric edits, memos.
bool OutroEditor(const QWidget *controle)
{
    return qobject_cast<const QLineEdit *>(controle) ||
           qobject_cast<const QPlainTextEdit *>(controle) ||
           qobject_cast<const QTextEdit *>(controle);
}

// Buttons, check boxes, radio groups, date and spin edits, lookup combos and grids.
bool ControleDeEscolha(const QWidget *controle)
{
    return qobject_cast<const QPushButton *>(controle) ||
           qobject_cast<const QToolButton *>(controle) ||
           qobject_cast<const QCheckBox *>(controle) || GrupoDeOpcoes(controle) ||
           qobject_cast<const QAbstractSpinBox *>(controle) ||
           qobject_cast<const vex::platform::DBLookupComboBox *>(controle) ||
           qobject_cast<const QAbstractItemView *>(controle);
}

void HabilitaControle(QWidget *controle, bool habilita)
{
    if (auto *edit = qobject_cast<DBEdit *>(controle)) {
        edit->SetReadOnly(!habilita);
        return;
    }
    if (CaixaDeTexto(controle)) {
        static_cast<QLineEdit *>(controle)->setReadOnly(!habilita);
        return;
    }
    if (OutroEditor(controle) || ControleDeEscolha(controle))
        controle->setEnabled(habilita);
}

} // namespace

void HabilitaControles(QWidget *Container, bool Habilita)
{
    for (QWidget *controle : Container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // A window owned by this one is not a control placed on it.
        if (controle->isWindow())
            continue;
        if (!ControleComposto(controle) && !controle->children().isEmpty())
            HabilitaControles(controle, Habilita);
        HabilitaControle(controle, Habilita);
    }
}
