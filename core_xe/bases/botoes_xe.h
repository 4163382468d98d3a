#pragma once
// The speed buttons of the second generation's tool bars: 65 by 26 pixels at the least, the
// glyph above the caption.
#include <QString>

class QToolButton;
class QWidget;

QToolButton *CriaBotaoXE(QWidget *toolBar, const char *name, const QString &caption,
                         const QString &hint = QString());
