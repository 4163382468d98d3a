/*
 * Assembles the common parts of a window from plain Qt widgets, each parented to the form, the
 * panel or the tool bar so that Qt frees it with them. The functions lean on one another's
 * results: a button is placed relative to the stretch that ends the tool-bar row, and a menu item
 * reads a property set when its menu was made. Panel and menus therefore come before their buttons
 * and items.
 */
#include "platform/ui/barra_ferramentas.h"

#include "platform/ui/geometria_janela.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Marks the menus whose items belong to the whole form.
constexpr const char *MenuDoFormulario = "vexMenuDoFormulario";

} // namespace

QFrame *CriaPainelBarra(QWidget *form, QWidget *&toolBar)
{
    // The form should have a vertical layout or none, since Qt does not replace a layout already
    // set on a widget.
    auto *layout = qobject_cast<QVBoxLayout *>(form->layout());
    if (!layout) {
        layout = new QVBoxLayout(form);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    auto *panel = new QFrame(form);
    panel->setObjectName(QStringLiteral("Panel_ToolBar"));
    // Without this the palette's white Window colour would not be painted.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    toolBar = new QWidget(panel);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto *row = new QHBoxLayout(toolBar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    // Has to remain the last entry of the row, because CriaBotao inserts in front of it.
    row->addStretch();
    panelLayout->addWidget(toolBar);

    auto *bevel = new QFrame(panel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    panelLayout->addWidget(bevel);

    layout->insertWidget(0, panel);
    return panel;
}

QToolButton *CriaBotao(QWidget *toolBar, const char *name, const QString &caption,
                       const QString &hint, QWidget *before)
{
    auto *button = new QToolButton(toolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Speed buttons never take the focus away from the control being edited.
    button->setFocusPolicy(Qt::NoFocus);
    auto *row = qobject_cast<QBoxLayout *>(toolBar->layout());
    if (!row) {
        toolBar->layout()->addWidget(button);
        return button;
    }
    // Before the stretch that keeps the buttons at the left.
    const int at = before ? row->indexOf(before) : -1;
    // An absent or unknown `before` leaves -1, which selects the place just ahead of the stretch:
    // with three buttons the row counts 4 and the new one goes in at 3.
    row->insertWidget(at >= 0 ? at : row->count() - 1, button);
    return button;
}

QMenu *CriaMenuFormulario(QWidget *form, const char *name)
{
    auto *menu = new QMenu(form);
    menu->setObjectName(QString::fromLatin1(name));
    // Read back by CriaItemMenu to decide how far an item's shortcut reaches.
    menu->setProperty(MenuDoFormulario, true);
    form->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the menu as context object, the connection ends when the menu is destroyed, so the
    // lambda cannot use a dead pointer.
    QObject::connect(form, &QWidget::customContextMenuRequested, menu,
                     [form, menu](const QPoint &pos) { menu->popup(form->mapToGlobal(pos)); });
    return menu;
}

QMenu *CriaMenuAuxiliar(QWidget *form, const char *name)
{
    auto *menu = new QMenu(form);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction *CriaItemMenu(QMenu *menu, const char *name, const QString &caption,
                      const QKeySequence &shortcut)
{
    // The menu's parent owns the item, so the menu must have been created with one.
    auto *item = new QAction(caption, menu->parentWidget());
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    menu->addAction(item);
    if (menu->property(MenuDoFormulario).toBool()) {
        // Adding the item to the form itself lets its shortcut work while the menu is closed.
        menu->parentWidget()->addAction(item);
    } else {
        // The narrower context keeps the key from firing across the rest of the window.
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return item;
}

void LigaItemAoBotao(QAction *item, QToolButton *button)
{
    // Going through click() means a disabled button also blocks its menu item and shortcut.
    QObject::connect(item, &QAction::triggered, button, [button] { button->click(); });
}

void DefineBorda(QWidget *window, bool fixa, bool maximizar)
{
    // CustomizeWindowHint turns off the default decorations, so only the ones listed here appear.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    if (maximizar)
        flags |= Qt::WindowMaximizeButtonHint;
    // Qt hides a visible window when its flags change, so this belongs before the window is shown.
    window->setWindowFlags(flags);
    // Never a size constraint of the layout: that would pin the window to its content's size
    // hint, past the screen and unable to maximize. The size is kept when the window opens.
    if (QLayout *layout = window->layout())
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    vex::platform::MarcaBordaFixa(window, fixa);
}

void CentralizaAoExibir(QWidget *window)
{
    vex::platform::MarcaCentralizada(window);
}
