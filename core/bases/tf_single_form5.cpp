/*
 * Builds a window that can be left by its exit button or by a menu entry, with both roads meeting
 * in the virtual B_SairClick, which closes the window.
 */
#include "core/bases/tf_single_form5.h"

#include "core/bases/barra_ferramentas.h"
#include "core/bases/saida_janela.h"
#include "platform/ui/connect.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

using namespace vex::platform;

TF_Single_Form5::TF_Single_Form5(QWidget *owner) : TF_Global_Form5(owner)
{
    const SaidaJanela saida = CriaSaidaJanela(this, ToolBar1, QStringLiteral("Fechar a tela"),
                                              QStringLiteral("&Sair"), Qt::Key_Escape);
    B_Sair = saida.B_Sair;
    PopupMenu1 = saida.PopupMenu1;
    Sair1 = saida.Sair1;
    Connect(B_Sair, &QAbstractButton::clicked, this, &TF_Single_Form5::B_SairClick);
    Connect(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);

    DefineBorda(this, false);
    SetKeyPreview(true);
    SetEnterAsTab(true, EnterInMemo::Memo, EnterInGrid::NextColumn);
}

void TF_Single_Form5::FormCreate()
{
    // The calling window repaints before this one goes on being built.
    QCoreApplication::processEvents();
}

void TF_Single_Form5::B_SairClick()
{
    Close();
}

void TF_Single_Form5::Sair1Click()
{
    // Clicking the button instead of calling Close lets a derived window's B_SairClick serve both
    // roads; a disabled B_Sair also stops this one, since click() then does nothing.
    B_Sair->click();
}
