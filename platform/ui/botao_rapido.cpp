/*
 * Builds a text-only tool button; a given parent owns it, otherwise the caller does.
 */
#include "platform/ui/botao_rapido.h"

#include <QToolButton>

QToolButton *BotaoRapido(QWidget *pai, const QString &texto, const QString &dica)
{
    auto *botao = new QToolButton(pai);
    botao->setText(texto);
    botao->setToolTip(dica);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return botao;
}
