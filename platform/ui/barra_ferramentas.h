#pragma once
// The pieces every base window is made of: the white tool-bar panel at the top with its row of
// speed buttons, the speed buttons themselves and the popup menu items that click them.
#include <QKeySequence>
#include <QString>

class QAction;
class QFrame;
class QMenu;
class QToolButton;
class QWidget;

// Puts the white tool-bar panel, with a bevel under it, at the top of the form's vertical layout
// (made here when the form has none). toolBar receives the row the speed buttons go in.
QFrame *CriaPainelBarra(QWidget *form, QWidget *&toolBar);

// A speed button at the end of the tool bar, or just before `before` when given.
QToolButton *CriaBotao(QWidget *toolBar, const char *name, const QString &caption,
                       const QString &hint = QString(), QWidget *before = nullptr);

// The popup menu of a form: shown on a right click anywhere on it, and its items' shortcuts work
// anywhere on the form.
QMenu *CriaMenuFormulario(QWidget *form, const char *name);

// A popup menu kept for the form's own controls (grids of dependent rows): its items' shortcuts
// work only inside the control that shows it.
QMenu *CriaMenuAuxiliar(QWidget *form, const char *name);

// A menu item with its shortcut, at the end of the menu.
QAction *CriaItemMenu(QMenu *menu, const char *name, const QString &caption,
                      const QKeySequence &shortcut = QKeySequence());

// A menu item that clicks a speed button.
void LigaItemAoBotao(QAction *item, QToolButton *button);

// The window's border: fixed (the user cannot drag its size) or sizeable, with the system menu and
// minimise icons, and the maximise icon when asked. How the window fits the screen:
// platform/ui/geometria_janela.h.
void DefineBorda(QWidget *window, bool fixa, bool maximizar = false);

// Centres the window, frame and all, on its screen each time it is shown.
void CentralizaAoExibir(QWidget *window);
