#pragma once
// Places the items of a band from short descriptions: labels, field texts, lines and line counts
// at their places; blocks of captions with the field values beside them; captioned amounts; and
// the titles and cells of an item table. A field's text is named after the field, after an
// optional prefix ("T_" names the text of VALOR "T_VALOR"), so that code and tests find it.
#include "platform/report/report_band.h"

#include <QString>

#include <memory>
#include <span>

namespace vex::platform {

class Report;
class ReportGroup;
class ReportPipeline;

// A caption and the value of a field beside it; either one may be left out.
struct LabelledValue {
    const char *label = nullptr; // the label's name; nullptr: the value alone
    const char *caption = "";
    const char *field = nullptr; // nullptr: the caption alone
    qreal left = 0;              // of the caption
    qreal top = 0;
    qreal labelWidth = 90;
    qreal valueLeft = 0;
    qreal valueWidth = 0;
    const char *format = "";                 // of the value: number or date pattern, or text mask
    bool wrap = false;                       // the value wraps, and its band grows with it
    Qt::Alignment alignment = Qt::AlignLeft; // of the value
};

// An amount with its caption before it; the widths are the block's.
struct CaptionedAmount {
    const char *label;
    const char *caption;
    const char *field;
    qreal left;
    qreal top;
};

// A column of an item table: its title on a header band and its field's cell on the detail band.
struct TableColumn {
    const char *title; // the title label's name
    const char *caption;
    qreal left;
    qreal width;
    const char *field = nullptr; // nullptr: no cell (the report places its own, e.g. a count)
    const char *format = "";
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wrap = false;
    qreal inset = 0; // the cell starts this far right of its title, and is as much narrower
};

class BandWriter {
public:
    explicit BandWriter(ReportBand &band, QString dataPrefix = QString());

    ReportBand &band() const { return band_; }

    ReportLabel *Label(const QString &name, const QString &caption, qreal left, qreal top,
                       qreal width = 90);
    ReportDataText *Data(const QString &field, qreal left, qreal top, qreal width,
                         const QString &format = QString(),
                         Qt::Alignment alignment = Qt::AlignLeft);
    // A field's text that wraps, the band growing with it.
    ReportDataText *Memo(const QString &field, qreal left, qreal top, qreal width);
    ReportShape *HorizontalLine(const QString &name, qreal left, qreal top, qreal width);
    // The running number of the detail lines, restarting with each row of `group`.
    ReportCalc *LineCount(const QString &name, ReportGroup *group, qreal left, qreal width);

    // Each row's caption, then its value, in the order given.
    void LabelledValues(std::span<const LabelledValue> rows);
    // Each amount right-aligned after its caption, in `format`.
    void CaptionedAmounts(std::span<const CaptionedAmount> rows, qreal labelWidth, qreal valueWidth,
                          const QString &format);
    // The columns' titles on this band at `top`.
    void ColumnTitles(std::span<const TableColumn> columns, qreal top);
    // The columns' cells on this (detail) band, at its top.
    void ColumnCells(std::span<const TableColumn> columns);

    // The label, or the text of the field, placed on the band under that name; nullptr if none.
    ReportLabel *FindLabel(const QString &name) const;
    ReportDataText *FindData(const QString &field) const;

private:
    ReportBand &band_;
    QString prefix_;
};

// A report to print under a band, over `pipeline`; it prints nothing without rows.
std::unique_ptr<Report> DetailReport(ReportPipeline *pipeline);

} // namespace vex::platform
