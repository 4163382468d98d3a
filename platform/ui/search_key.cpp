/*
 * Catches F3 on a widget through an event filter and runs the caller's search there; other events
 * and keys pass through unchanged.
 */
#include "platform/ui/search_key.h"

#include "platform/ui/application.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace vex::platform {

namespace {

class SearchKeyFilter : public QObject {
public:
    // The field is the parent, so Qt deletes the filter along with it and OnSearchKey keeps no
    // pointer.
    SearchKeyFilter(QWidget *field, std::function<void()> search)
        : QObject(field), search_(std::move(search))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent *>(event)->key() != Qt::Key_F3)
            return false;
        Application::Of(watched).Guard(watched, search_);
        return true;
    }

private:
    std::function<void()> search_;
};

} // namespace

void OnSearchKey(QWidget *field, std::function<void()> search)
{
    field->installEventFilter(new SearchKeyFilter(field, std::move(search)));
}

} // namespace vex::platform
