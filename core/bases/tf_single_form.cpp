/*
 * Adds a way out to the plain window, by button or popup menu item, both ending in B_SairClick.
 */
#include "core/bases/tf_single_form.h"

#include "core/bases/barra_ferramentas.h"
#include "core/bases/saida_janela.h"
#include "platform/ui/connect.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

using namespace vex::platform;

TF_Single_Form::TF_Single_Form(QWidget *owner) : TF_Global_Form(owner)
{
    const SaidaJanela saida = CriaSaidaJanela(this, ToolBar1, QStringLiteral("Cerra la pantalla"),
                                              QStringLiteral("&Salir"), Qt::Key_Escape);
    B_Sair = saida.B_Sair;
    PopupMenu1 = saida.PopupMenu1;
    Sair1 = saida.Sair1;
    Connect(B_Sair, &QAbstractButton::clicked, this, &TF_Single_Form::B_SairClick);
    Connect(Sair1, &QAction::triggered, this, &TF_Single_Form::Sair1Click);

    // Runs after the base constructor's DefineBorda(this, true), so this later value is the one
    // that counts.
    DefineBorda(this, false);
    SetKeyPreview(true);
    SetEnterAsTab(true, EnterInMemo::NextControl, EnterInGrid::NextColumn);
}

void TF_Single_Form::FormCreate()
{
    // The calling window repaints before this one goes on being built.
    QCoreApplication::processEvents();
}

void TF_Single_Form::Sair1Click()
{
    // Going through the button keeps one path, and click() does nothing while the button is
    // disabled.
    B_Sair->click();
}
