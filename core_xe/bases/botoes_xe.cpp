/*
 * Delegates the button itself to the shared CriaBotao and sets only a minimum size, so a long
 * caption can still widen it.
 */
#include "core_xe/bases/botoes_xe.h"

#include "platform/ui/barra_ferramentas.h"

#include <QToolButton>

QToolButton *CriaBotaoXE(QWidget *toolBar, const char *name, const QString &caption,
                         const QString &hint)
{
    QToolButton *botao = CriaBotao(toolBar, name, caption, hint);
    botao->setMinimumSize(65, 26);
    return botao;
}
