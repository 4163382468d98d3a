/*
 * Creates report items, hands them to one band and returns plain pointers to them for further
 * settings. The block methods walk a table of descriptions and build each entry through Label and
 * Data, so the naming is the same however an item was placed. Finding a field's text again needs a
 * writer with the same prefix, because the lookup rebuilds the name from it.
 */
#include "platform/report/band_writer.h"

#include "platform/report/report.h"

namespace vex::platform {

namespace {

// An empty text of a description stays a null string, as an item that was never given one.
QString Texto(const char *texto)
{
    // Both nullptr and "" end as a null string; fromUtf8 on "" would give an empty string that is
    // not null.
    return texto && *texto ? QString::fromUtf8(texto) : QString();
}

} // namespace

// Only a reference to the band is kept, so the band must outlive the writer.
BandWriter::BandWriter(ReportBand &band, QString dataPrefix)
    : band_(band), prefix_(std::move(dataPrefix))
{
}

ReportLabel *BandWriter::Label(const QString &name, const QString &caption, qreal left, qreal top,
                               qreal width)
{
    auto *label = band_.Add(std::make_unique<ReportLabel>(name, caption));
    label->left = left;
    label->top = top;
    label->width = width;
    return label;
}

// The prefix goes into the item's name only; the field name is passed on without it.
ReportDataText *BandWriter::Data(const QString &field, qreal left, qreal top, qreal width,
                                 const QString &format, Qt::Alignment alignment)
{
    auto *data = band_.Add(std::make_unique<ReportDataText>(prefix_ + field, field));
    data->left = left;
    data->top = top;
    data->width = width;
    data->displayFormat = format;
    data->alignment = alignment;
    return data;
}

// Places the text as Data does, without a format and left-aligned, then turns on wrapping and
// stretching together.
ReportDataText *BandWriter::Memo(const QString &field, qreal left, qreal top, qreal width)
{
    ReportDataText *memo = Data(field, left, top, width);
    memo->wordWrap = true;
    memo->stretch = true;
    return memo;
}

ReportShape *BandWriter::HorizontalLine(const QString &name, qreal left, qreal top, qreal width)
{
    auto *line = band_.Add(std::make_unique<ReportShape>(name, ReportShape::Shape::HorizontalLine));
    line->left = left;
    line->top = top;
    line->width = width;
    line->height = 1;
    return line;
}

// No top is set here, so the count keeps the item's default unless the caller changes it.
ReportCalc *BandWriter::LineCount(const QString &name, ReportGroup *group, qreal left, qreal width)
{
    auto *count = band_.Add(std::make_unique<ReportCalc>(name, ReportCalc::Function::Count));
    count->resetGroup = group;
    count->left = left;
    count->width = width;
    return count;
}

// A row's valueLeft is a position on the band, not a distance from its caption, so moving `left`
// alone does not move the value.
void BandWriter::LabelledValues(std::span<const LabelledValue> rows)
{
    for (const LabelledValue &row : rows) {
        // Names are read as Latin-1 but captions and formats as UTF-8, so accented characters in
        // captions survive.
        if (row.label)
            Label(QString::fromLatin1(row.label), Texto(row.caption), row.left, row.top,
                  row.labelWidth);
        if (!row.field)
            continue;
        ReportDataText *value = Data(QString::fromLatin1(row.field), row.valueLeft, row.top,
                                     row.valueWidth, Texto(row.format), row.alignment);
        value->wordWrap = row.wrap;
        value->stretch = row.wrap;
    }
}

// The value starts where the caption's width ends: with left 10 and labelWidth 90 it is placed at
// 100.
void BandWriter::CaptionedAmounts(std::span<const CaptionedAmount> rows, qreal labelWidth,
                                  qreal valueWidth, const QString &format)
{
    for (const CaptionedAmount &row : rows) {
        Label(QString::fromLatin1(row.label), Texto(row.caption), row.left, row.top, labelWidth);
        Data(QString::fromLatin1(row.field), row.left + labelWidth, row.top, valueWidth, format,
             Qt::AlignRight);
    }
}

void BandWriter::ColumnTitles(std::span<const TableColumn> columns, qreal top)
{
    for (const TableColumn &column : columns)
        Label(QString::fromLatin1(column.title), Texto(column.caption), column.left, top,
              column.width);
}

// Cells use the same column table as the titles, which keeps the two bands aligned. Changing a
// column's left or width moves both.
void BandWriter::ColumnCells(std::span<const TableColumn> columns)
{
    for (const TableColumn &column : columns) {
        if (!column.field)
            continue;
        // The inset moves the left edge and keeps the right one: left 100, width 80 and inset 5
        // give a cell at 105 that is 75 wide and still ends at 180.
        ReportDataText *cell =
            Data(QString::fromLatin1(column.field), column.left + column.inset, 0,
                 column.width - column.inset, Texto(column.format), column.alignment);
        cell->wordWrap = column.wrap;
        cell->stretch = column.wrap;
    }
}

// An item of another type under that name gives nullptr too, because the cast fails.
ReportLabel *BandWriter::FindLabel(const QString &name) const
{
    return dynamic_cast<ReportLabel *>(band_.Find(name));
}

ReportDataText *BandWriter::FindData(const QString &field) const
{
    return dynamic_cast<ReportDataText *>(band_.Find(prefix_ + field));
}

// The caller owns the returned report.
std::unique_ptr<Report> DetailReport(ReportPipeline *pipeline)
{
    auto report = std::make_unique<Report>();
    report->pipeline = pipeline;
    report->printIfEmpty = false;
    return report;
}

} // namespace vex::platform
