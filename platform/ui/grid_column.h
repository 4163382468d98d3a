#pragma once
// One column of a data grid: the field it shows, its caption, width, alignment and format, and
// what the user may do in it (edit in place, tick a check box), with an optional summary in the
// grid's footer. Setters return the column, so that a form can write
//     Grid->AddColumn("VALOR_PARCELA", "Valor Parcela", 90).SetDisplayFormat(",0.00")
//         .SetFooter(Summary::Sum, "###,###,##0.00");
#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <optional>

namespace vex::platform {

enum class Summary { None, Sum, Count };

class GridColumn {
public:
    GridColumn(const QString &fieldName, const QString &caption, int width,
               std::function<void()> changed)
        : fieldName_(fieldName), caption_(caption), width_(width), changed_(std::move(changed))
    {
    }

    const QString &FieldName() const { return fieldName_; }
    const QString &Caption() const { return caption_; }
    GridColumn &SetCaption(const QString &caption) { return Set(caption_, caption); }
    int Width() const { return width_; }
    GridColumn &SetWidth(int width) { return Set(width_, width); }
    // The alignment given, else the field's (numbers right, text left).
    std::optional<Qt::Alignment> Alignment() const { return alignment_; }
    GridColumn &SetAlignment(Qt::Alignment alignment) { return Set(alignment_, {alignment}); }
    // A number or date picture of the column's own; empty: the field's display text.
    const QString &DisplayFormat() const { return displayFormat_; }
    GridColumn &SetDisplayFormat(const QString &format) { return Set(displayFormat_, format); }
    bool Visible() const { return visible_; }
    GridColumn &SetVisible(bool visible) { return Set(visible_, visible); }
    // No editing in place in this column.
    bool ReadOnly() const { return readOnly_; }
    GridColumn &SetReadOnly(bool readOnly) { return Set(readOnly_, readOnly); }

    // A check box stored as the two values; with ImmediatePost the tick is posted at once.
    bool CheckBox() const { return checkBox_; }
    GridColumn &SetCheckBox(const QString &checked = QStringLiteral("1"),
                            const QString &unchecked = QStringLiteral("0"))
    {
        valueChecked_ = checked;
        valueUnchecked_ = unchecked;
        return Set(checkBox_, true);
    }
    const QString &ValueChecked() const { return valueChecked_; }
    const QString &ValueUnchecked() const { return valueUnchecked_; }
    // With ImmediatePost a tick or a text written in place is posted at once.
    bool ImmediatePost() const { return immediatePost_; }
    GridColumn &SetImmediatePost(bool on) { return Set(immediatePost_, on); }

    // The values the in-place editor offers as a drop-down list instead of free text.
    const QStringList &PickList() const { return pickList_; }
    GridColumn &SetPickList(const QStringList &items) { return Set(pickList_, items); }

    // A button beside the in-place editor (the search of a code column); its handler runs when
    // the button is clicked, after the typed text has reached the field.
    bool HasButton() const { return static_cast<bool>(onButton_); }
    GridColumn &SetButton(std::function<void()> onClick)
    {
        onButton_ = std::move(onClick);
        return *this;
    }
    void ClickButton() const
    {
        if (onButton_)
            onButton_();
    }

    // A button drawn inside every cell of the column, beside its text, read-only cells too. Its
    // caption may follow the row: `caption` reads the fields of the painted row as the current
    // one. A click makes the cell current, then runs `onClick` on that row.
    bool HasCellButton() const { return static_cast<bool>(onCellButton_); }
    GridColumn &SetCellButton(std::function<QString()> caption, std::function<void()> onClick)
    {
        cellButtonCaption_ = std::move(caption);
        onCellButton_ = std::move(onClick);
        return *this;
    }
    QString CellButtonCaption() const
    {
        return cellButtonCaption_ ? cellButtonCaption_() : QStringLiteral("...");
    }
    void ClickCellButton() const
    {
        if (onCellButton_)
            onCellButton_();
    }

    // The title drawn in a colour of its own, to point the user at the column; an invalid
    // colour gives the title back the grid's look.
    const QColor &HeaderColor() const { return headerColor_; }
    GridColumn &SetHeaderColor(const QColor &color) { return Set(headerColor_, color); }
    // A picture drawn in the title, before its caption (or alone, for a column without one).
    const QIcon &HeaderIcon() const { return headerIcon_; }
    GridColumn &SetHeaderIcon(const QIcon &icon) { return Set(headerIcon_, icon); }

    // What the user may do with the column through its title when the grid offers the user's
    // options (DBGrid::SetUserOptions): sort by it, filter it, group by it, move it. All are
    // allowed unless switched off; without the grid's options none is offered.
    bool Sorting() const { return sorting_; }
    GridColumn &SetSorting(bool on) { return Set(sorting_, on); }
    bool Filtering() const { return filtering_; }
    GridColumn &SetFiltering(bool on) { return Set(filtering_, on); }
    bool Grouping() const { return grouping_; }
    GridColumn &SetGrouping(bool on) { return Set(grouping_, on); }
    bool Moving() const { return moving_; }
    GridColumn &SetMoving(bool on) { return Set(moving_, on); }

    // The footer cell of the column: a sum of its values or a count of the rows, in a picture
    // such as "Total:,0" or " ,0.00;- ,0.00".
    Summary FooterKind() const { return footer_; }
    const QString &FooterFormat() const { return footerFormat_; }
    GridColumn &SetFooter(Summary kind, const QString &format = {})
    {
        footerFormat_ = format;
        return Set(footer_, kind);
    }

private:
    template <class T> GridColumn &Set(T &member, const T &value)
    {
        member = value;
        if (changed_)
            changed_();
        return *this;
    }

    QString fieldName_;
    QString caption_;
    int width_;
    std::optional<Qt::Alignment> alignment_;
    QString displayFormat_;
    bool visible_ = true;
    bool readOnly_ = false;
    bool checkBox_ = false;
    QString valueChecked_ = QStringLiteral("1");
    QString valueUnchecked_ = QStringLiteral("0");
    bool immediatePost_ = false;
    QStringList pickList_;
    Summary footer_ = Summary::None;
    QString footerFormat_;
    std::function<void()> onButton_;
    std::function<QString()> cellButtonCaption_;
    std::function<void()> onCellButton_;
    QColor headerColor_;
    QIcon headerIcon_;
    bool sorting_ = true;
    bool filtering_ = true;
    bool grouping_ = true;
    bool moving_ = true;
    std::function<void()> changed_;
};

} // namespace vex::platform
