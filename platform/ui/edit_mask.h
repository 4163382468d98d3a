#pragma once
// Input masks in the desktop toolkit's notation ("99:99", "!90:00;1; ", "!99/99/9999;1;_"): '0' a
// required digit, '9' an optional digit, '#' a digit or sign, 'L'/'l' a letter, 'A'/'a' a letter
// or digit, 'C'/'c' any character (upper case required, lower case optional), '>' and '<' upper
// and lower case, '<>' no case change, '!' blanks lead, '\' the next character as a literal;
// after ';' whether literals are saved ('1', the default, or '0') and after a second ';' the
// blank character ('_' by default). Turned into Qt's notation for QLineEdit.
#include <QString>
#include <QVector>

namespace vex::platform {

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString &mask);

    bool IsEmpty() const { return qtMask_.isEmpty(); }
    // The mask for QLineEdit::setInputMask.
    const QString &QtMask() const { return qtMask_; }
    bool SaveLiterals() const { return saveLiterals_; }
    QChar Blank() const { return blank_; }

    // The value to store for the text of a masked edit (QLineEdit::text(), literals in place,
    // blanks removed): empty when nothing was typed, without the literals when they are not saved.
    QString ValueOf(const QString &text) const;
    // True when nothing but literals is in the text.
    bool IsBlank(const QString &text) const;

private:
    QString qtMask_;
    bool saveLiterals_ = true;
    QChar blank_ = u'_';
    QVector<bool> literal_; // per position of the displayed text
};

} // namespace vex::platform
