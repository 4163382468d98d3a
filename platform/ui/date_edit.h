#pragma once
// A date typed as dd/mm/yyyy or picked from a calendar. Typed digits fill the positions from the
// cursor (from the start when the whole text is selected or the box is empty) and the date is
// taken as a whole once every position is filled, when the control is left or with Enter: a
// valid date is kept exactly as typed, an impossible one ("31/02", "00/01") is refused with a
// message naming the control by its caption, the typed text stays for the user to correct (the
// focus stays too; Escape drops it) and the date shown before is kept. A pasted date is taken
// the same way. Another window becoming active (a message, another program) is no leaving: the
// typed text waits for the user's return. Month and weekday names of the calendar follow the
// widget's locale.
#include <QDateEdit>

namespace vex::platform {

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // True while typed digits wait to be taken as a date.
    bool Typing() const { return !typed_.isEmpty(); }
    // Takes what was typed: true when there was nothing pending or it was a valid date.
    bool TakeTyped();

    // The date in a text "dd/mm/yyyy" (or "ddmmyyyy"), or a null date when it is not one this
    // control can show.
    QDate ReadDate(const QString &text) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The name the refusal gives the control: the label beside it.
    virtual QString Caption() const;
    // After a refused date the focus comes back, unless another window took it; the typed text
    // is shown again.
    void ReturnFocus(const QFocusEvent *event);
    // Drops a date being typed and shows the date again.
    void CancelTyped();

private:
    void StartTyping();
    void TypeDigit(QChar digit);
    void EraseDigit();
    void ShowTyped();
    void PasteDate();
    // Shows the refusal of a typed or pasted text.
    void Refuse(const QString &text);
    void FollowLocale();

    QString typed_; // "dd/mm/yyyy" with '_' for positions not typed yet
    int position_ = 0;
};

} // namespace vex::platform
