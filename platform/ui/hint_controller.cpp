/*
 * Shows a text in a tooltip window that is made at the first ShowHint and reused afterwards. The
 * label has no parent, so the destructor deletes it. No timer runs here: the caller reads
 * HidePause and calls HideHint.
 */
#include "platform/ui/hint_controller.h"

#include <QLabel>

namespace vex::platform {

HintController::HintController(QObject *parent) : QObject(parent) {}

HintController::~HintController()
{
    delete window_;
}

void HintController::ShowHint(const QString &text, const QPoint &globalPos)
{
    if (!window_) {
        window_ = new QLabel(nullptr, Qt::ToolTip);
        // Otherwise QLabel would guess the format and could render a text containing tags as rich
        // text.
        window_->setTextFormat(Qt::PlainText);
        window_->setMargin(6);
        window_->setStyleSheet(QStringLiteral("background: #FFFFF4; border: 1px solid gray;"));
        window_->setFont(QFont(QStringLiteral("Verdana"), 8));
    }
    // The hint's lines are separated by carriage returns.
    text_ = text;
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    window_->setText(shown);
    window_->adjustSize();
    window_->move(globalPos + QPoint(12, 12));
    window_->show();
}

void HintController::HideHint()
{
    if (window_)
        window_->hide();
}

bool HintController::Showing() const
{
    return window_ && window_->isVisible();
}

QString HintController::Text() const
{
    // This is the text as it was given, carriage returns included, not the label's converted copy.
    return Showing() ? text_ : QString();
}

} // namespace vex::platform
