/*
 * Sets up a window that has only a way out: the Sair button and its menu item both end in Close.
 * The menu item clicks the button instead of closing by itself, so the two share one path. The
 * search and filter items are created with their shortcuts and then hidden in FormCreate.
 */
#include "core_xe/bases/tcf_single_form_xe.h"

#include "core_xe/bases/botoes_xe.h"
#include "platform/ui/barra_ferramentas.h"
#include "platform/ui/connect.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace vex::platform;

TCF_Single_FormXE::TCF_Single_FormXE(QWidget *owner) : TCF_Global_FormXE(owner)
{
    // Replaces the placeholder title set by the base constructor.
    setWindowTitle(QStringLiteral("<coloque um título aqui>"));
    B_Sair =
        CriaBotaoXE(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    Main_PopupMenu = CriaMenuFormulario(this, "Main_PopupMenu");
    Localizar = CriaItemMenu(Main_PopupMenu, "Localizar", QStringLiteral("Localizar"), Qt::Key_F9);
    LimparFiltro =
        CriaItemMenu(Main_PopupMenu, "LimparFiltro", QStringLiteral("Limpar Filtro"), Qt::Key_F10);
    Main_PopupMenu->addSeparator();
    Sair1 = CriaItemMenu(Main_PopupMenu, "Sair1", QStringLiteral("&Sair"),
                         QKeySequence(Qt::CTRL | Qt::Key_F4));
    Connect(B_Sair, &QToolButton::clicked, this, &TCF_Single_FormXE::B_SairClick);
    Connect(Sair1, &QAction::triggered, this, &TCF_Single_FormXE::Sair1Click);
}

void TCF_Single_FormXE::FormCreate()
{
    // No filter component serves these items.
    Localizar->setVisible(false);
    LimparFiltro->setVisible(false);
}

void TCF_Single_FormXE::B_SairClick()
{
    Close();
}

void TCF_Single_FormXE::Sair1Click()
{
    // click() does nothing while B_Sair is disabled, so disabling the button also stops Ctrl+F4
    // through this item.
    B_Sair->click();
}
