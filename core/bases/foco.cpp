/*
 * Takes the focus away and returns its holder for later restoring.
 */
#include "core/bases/foco.h"

#include <QWidget>

QWidget *TiraFoco(QWidget *form)
{
    QWidget *focused = form->focusWidget();
    if (focused)
        focused->clearFocus();
    return focused;
}
