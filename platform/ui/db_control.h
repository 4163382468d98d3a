#pragma once
// What every data-aware control shares: the link to its field, the control's read-only switch,
// enter and exit handlers (leaving writes the pending value first; a failure keeps the focus),
// and the first user change, which puts the dataset into edit or is refused.
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/field_data_link.h"
#include "platform/ui/focus_tracker.h"
#include "platform/ui/notify_event.h"

#include <QFocusEvent>

namespace vex::platform {

// What code that does not know a control's kind can ask of any data-aware control.
class DataAwareControl {
public:
    // Writes what the user changed into the field now (raises when the field refuses it).
    virtual void UpdateRecord() = 0;
    // The bound field while its dataset is open.
    virtual Field *BoundField() const = 0;
    // Drops what the user changed and shows the field's value again.
    virtual void Reset() = 0;
    // The control's own read-only switch: while set, the user changes nothing through it.
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;

protected:
    ~DataAwareControl() = default;
};

template <class Widget> class DBControl : public Widget, public DataAwareControl {
public:
    explicit DBControl(QWidget *parent = nullptr) : Widget(parent) {}

    DataSource *GetDataSource() const { return link_.GetDataSource(); }
    void SetDataSource(DataSource *source) { link_.SetDataSource(source); }
    const QString &DataField() const { return link_.FieldName(); }
    void SetDataField(const QString &name) { link_.SetFieldName(name); }
    // The bound field while its dataset is open.
    Field *GetField() const { return link_.GetField(); }

    bool ReadOnly() const override { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) override { link_.SetReadOnly(readOnly); }

    void UpdateRecord() override { link_.UpdateRecord(); }
    Field *BoundField() const override { return link_.GetField(); }
    void Reset() override { link_.Reset(); }

    NotifyEvent OnEnter;
    NotifyEvent OnExit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        Widget::focusInEvent(event);
        tracker_.FocusIn(this, event, OnEnter);
        FocusChanged();
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        Widget::focusOutEvent(event);
        tracker_.FocusOut(
            this, event, [this] { link_.UpdateRecord(); }, OnExit);
        FocusChanged();
    }

    // The control shows another text while it has the focus (edit text, display text).
    virtual void FocusChanged() {}

    // Called on the first change of the user while the dataset is not being edited: puts it into
    // edit (which shows the field's value again) and then `reapply` puts the user's change back.
    // False when editing is refused: the field's value is shown again.
    bool BeginUserChange(const std::function<void()> &reapply)
    {
        if (!link_.CanModify()) {
            link_.Reset();
            return false;
        }
        if (!link_.Editing()) {
            bool editing = false;
            Application::Of(this).Guard(this, [&] { editing = link_.Edit(); });
            if (!editing) {
                link_.Reset();
                return false;
            }
            if (reapply)
                reapply();
        }
        link_.Modified();
        return true;
    }

    // A choice of the user (a tick, an item) is written at once: the dataset goes into edit,
    // `show` puts the choice on screen again, the field is written, then `after` runs. A refusal
    // shows the field's value again.
    void ChoiceMade(const std::function<void()> &show, const NotifyEvent &after)
    {
        if (!BeginUserChange(nullptr))
            return;
        if (show)
            show();
        if (!Application::Of(this).Guard(this, [this] { link_.UpdateRecord(); })) {
            link_.Reset();
            return;
        }
        Fire(after);
    }

    // The user typed in a one-line edit: the dataset goes into edit keeping what was typed and
    // where the cursor was (for controls on QLineEdit).
    void LineTyped(bool &loading)
    {
        if (loading)
            return;
        const QString typed = this->text();
        const int cursor = this->cursorPosition();
        BeginUserChange([&] {
            loading = true;
            this->setText(typed);
            this->setCursorPosition(cursor);
            loading = false;
        });
    }

    // Runs a handler of this control through the exception wrapper.
    void Fire(const NotifyEvent &handler)
    {
        if (handler)
            Application::Of(this).Guard(this, [&] { handler(this); });
    }

    FieldDataLink link_;
    FocusTracker tracker_;
};

} // namespace vex::platform
