/*
 * Makes the button on the tool bar, then the form's popup menu and the item inside it, and hands
 * back the three pointers for the form to use.
 */
#include "platform/ui/saida_janela.h"

#include "platform/ui/barra_ferramentas.h"

#include <QMenu>
#include <QToolButton>

SaidaJanela CriaSaidaJanela(QWidget *form, QWidget *toolBar, const QString &dicaSair,
                            const QString &legendaSair1, const QKeySequence &atalhoSair1)
{
    SaidaJanela saida;
    saida.B_Sair = CriaBotao(toolBar, "B_Sair", QStringLiteral("&Sair"), dicaSair);
    saida.PopupMenu1 = CriaMenuFormulario(form, "PopupMenu1");
    saida.Sair1 = CriaItemMenu(saida.PopupMenu1, "Sair1", legendaSair1, atalhoSair1);
    return saida;
}
