#pragma once
// The way out of a base window: the speed button B_Sair at the end of its tool bar and the popup
// menu item Sair1 (the form connects it to its handler).
#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

struct SaidaJanela {
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Sair1;
};

// Makes B_Sair, the form's popup menu and Sair1; more items may be added to the menu before Sair1.
SaidaJanela CriaSaidaJanela(QWidget *form, QWidget *toolBar, const QString &dicaSair,
                            const QString &legendaSair1, const QKeySequence &atalhoSair1);
