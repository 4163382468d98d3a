#pragma once
// The speed buttons of the report windows: a caption and a hint.
#include <QString>

class QToolButton;
class QWidget;

QToolButton *BotaoRapido(QWidget *pai, const QString &texto, const QString &dica);
