#include "directorder/ordem/menu_da_grade.h"

#include "platform/ui/db_grid.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

using namespace vex::platform;

namespace {

// Claims the menu's keys for the grid: when the grid itself has the focus, the shortcut stage is
// told the grid takes the key, and that key's press then triggers the item, when enabled. A key
// typed into a cell editor reaches the grid only after the editor let it through: it is not the
// menu's, even when the editor has closed by then.
class TeclasDoMenu : public QObject {
public:
    TeclasDoMenu(QWidget *grade, QMenu *menu) : QObject(grade), grade_(grade), menu_(menu)
    {
        grade->installEventFilter(this);
    }

    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (alvo != grade_)
            return false;
        if (evento->type() == QEvent::ShortcutOverride) {
            reivindicado_ = grade_->hasFocus() ? ItemDaTecla(static_cast<QKeyEvent *>(evento)) : nullptr;
            if (!reivindicado_)
                return false;
            evento->accept();
            return true;
        }
        if (evento->type() != QEvent::KeyPress)
            return false;
        QPointer<QAction> item = reivindicado_;
        reivindicado_ = nullptr;
        if (!item || item != ItemDaTecla(static_cast<QKeyEvent *>(evento)))
            return false;
        if (item->isEnabled())
            item->trigger();
        return true;
    }

private:
    QAction *ItemDaTecla(const QKeyEvent *evento) const
    {
        if (!menu_)
            return nullptr;
        const QKeySequence tecla(
            QKeyCombination(evento->modifiers() & ~Qt::KeypadModifier, Qt::Key(evento->key())));
        for (QAction *item : menu_->actions())
            if (item->shortcuts().contains(tecla))
                return item;
        return nullptr;
    }

    QWidget *grade_;
    QPointer<QMenu> menu_;
    QPointer<QAction> reivindicado_;
};

} // namespace

void LigaMenuNaGrade(DBGrid *grade, QMenu *menu)
{
    QAbstractItemView *view = grade->View();
    for (QAction *item : menu->actions()) {
        item->setShortcutContext(Qt::WidgetShortcut);
        view->addAction(item);
    }
    new TeclasDoMenu(view, menu);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, menu, [view, menu](const QPoint &pos) {
        menu->popup(view->viewport()->mapToGlobal(pos));
    });
}
