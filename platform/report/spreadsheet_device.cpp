/*
 * Turns laid-out report pages into a single worksheet. The pages are first flattened into lines of
 * text items, then the distinct left edges over all those lines become the columns, and last each
 * line is written as a row through a small owner of the libxlsxwriter workbook. Lines hold
 * pointers into the page model, so the model must stay alive and unchanged until the export ends.
 * The library writes the file when the workbook is closed, so an export has succeeded only once
 * the explicit close at the end returns without throwing.
 */
#include "platform/report/spreadsheet_device.h"

#include "platform/report/report_band.h"

#include <QStringList>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace vex::platform {
namespace {

// Report units per character of the spreadsheet's column width.
constexpr double kUnitsPerCharacter = 7.0;

using Line = std::vector<const PlacedItem *>;

// The text items of the bands a spreadsheet keeps, each band cut into lines by their tops.
std::vector<Line> LinesOf(const PageModel &model)
{
    std::vector<Line> lines;
    bool columnHeaderDone = false;
    for (const ModelPage &page : model.pages) {
        // Runs parallel to page.bands, so an item's band number must be below that size; negative
        // numbers are filtered out here.
        std::vector<Line> byBand(page.bands.size());
        for (const PlacedItem &item : page.items) {
            if (item.kind == PlacedItem::Kind::Text && !item.text.isEmpty() && item.band >= 0)
                byBand[item.band].push_back(&item);
        }
        for (size_t b = 0; b < page.bands.size(); ++b) {
            const PlacedBand &band = page.bands[b];
            if (band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter)
                continue;
            // Only a header at depth 0 is limited to one copy, and the flag outlives the page
            // loop, so it holds for the whole report. Column headers at other depths are kept each
            // time they occur.
            if (band.kind == BandKind::ColumnHeader && band.depth == 0) {
                if (columnHeaderDone)
                    continue;
                columnHeaderDone = true;
            }
            Line &texts = byBand[b];
            // The loop below compares an item only with the newest line, which works only if tops
            // never decrease. The stable sort keeps items with equal tops in their page order.
            std::stable_sort(texts.begin(), texts.end(),
                             [](auto *a, auto *c) { return a->rect.top() < c->rect.top(); });
            // Stops the first text of this band from joining the last line of the band before it.
            const size_t firstLine = lines.size();
            // Comparing with the line's first item, not its latest, keeps a line from creeping
            // downwards as items join. If the first item spans 10 to 30, a text starting at 14
            // joins it and one starting at 24 opens a new line.
            for (const PlacedItem *item : texts) {
                // An item joins the line when it starts above the middle of the line's first item.
                if (lines.size() > firstLine &&
                    item->rect.top() < lines.back().front()->rect.center().y())
                    lines.back().push_back(item);
                else
                    lines.push_back(Line{item});
            }
        }
    }
    return lines;
}

lxw_datetime ToCellDate(const DateTime &value)
{
    const DecodedDateTime d = value.Decode();
    // Milliseconds travel as a fraction of the seconds: 5 s and 250 ms become 5.25.
    return lxw_datetime{d.year, d.month,  d.day,
                        d.hour, d.minute, d.second + d.millisecond / 1000.0};
}

// The cell format for a number printed with a report picture: its decimals and grouping.
QString NumberFormatOf(const QString &picture)
{
    // Only the part before the first semicolon counts. For "#,##0.00;(#,##0.00)" the point is at
    // index 5, two digits follow and a comma precedes it, giving "#,##0.00". Optional decimals
    // become fixed ones: "0.0##" gives "0.000".
    const QString section = picture.section(u';', 0, 0);
    if (section.isEmpty())
        return QString();
    const qsizetype point = section.indexOf(u'.');
    int decimals = 0;
    if (point >= 0) {
        for (qsizetype i = point + 1;
             i < section.size() && (section[i] == u'0' || section[i] == u'#'); ++i)
            ++decimals;
    }
    const bool grouping = section.left(point < 0 ? section.size() : point).contains(u',');
    QString format = grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return format;
}

// Owns the libxlsxwriter book; the sheet and the formats belong to that book and must not be used
// after it is closed. Close() reports failure, while the destructor only releases a book left
// open, as when an exception cuts the export short, and drops the result.
class Workbook {
public:
    explicit Workbook(const QString &fileName) : fileName_(fileName)
    {
        book_ = workbook_new(fileName.toLocal8Bit().constData());
        if (!book_)
            Fail();
        sheet_ = workbook_add_worksheet(book_, nullptr);
    }
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }

    lxw_worksheet *sheet() const { return sheet_; }

    // Creates one format per distinct picture and reuses it for later cells. Null stands for the
    // default cell format.
    lxw_format *Format(const QString &numberFormat)
    {
        if (numberFormat.isEmpty())
            return nullptr;
        auto it = formats_.find(numberFormat);
        if (it == formats_.end()) {
            lxw_format *format = workbook_add_format(book_);
            format_set_num_format(format, numberFormat.toUtf8().constData());
            it = formats_.emplace(numberFormat, format).first;
        }
        return it->second;
    }

    void Close()
    {
        const lxw_error error = workbook_close(book_);
        // Cleared before the error check because workbook_close frees the book even when it fails;
        // otherwise the destructor would close it a second time.
        book_ = nullptr;
        if (error != LXW_NO_ERROR)
            Fail();
    }

private:
    [[noreturn]] void Fail() const
    {
        throw std::runtime_error("cannot write the spreadsheet file " + fileName_.toStdString());
    }

    QString fileName_;
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    std::map<QString, lxw_format *> formats_;
};

void WriteCell(Workbook &book, lxw_row_t row, lxw_col_t column, const PlacedItem &item)
{
    const Variant &value = item.value;
    if (value.IsNumeric()) {
        worksheet_write_number(book.sheet(), row, column, value.AsFloat(),
                               book.Format(NumberFormatOf(item.displayFormat)));
    } else if (value.GetType() == Variant::Type::DateTime) {
        const DateTime when = value.DateTimeValue();
        // A value at exactly midnight is shown as a bare date, while one at 08:30 gets the format
        // with the time.
        const bool withTime = when.TimePart().Value() != 0;
        lxw_datetime cell = ToCellDate(when);
        worksheet_write_datetime(book.sheet(), row, column, &cell,
                                 book.Format(withTime ? QStringLiteral("dd/mm/yyyy hh:mm:ss")
                                                      : QStringLiteral("dd/mm/yyyy")));
    } else {
        worksheet_write_string(book.sheet(), row, column, item.text.toUtf8().constData(), nullptr);
    }
}

} // namespace

void WriteSpreadsheet(const PageModel &model, const QString &fileName)
{
    const std::vector<Line> lines = LinesOf(model);

    // Columns are the distinct left edges of the texts, left to right.
    std::vector<int> lefts;
    for (const Line &line : lines) {
        for (const PlacedItem *item : line)
            lefts.push_back(int(std::lround(item->rect.left())));
    }
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    // Must round exactly as the edges were rounded, so that the search lands on an equal entry.
    // With edges 0, 50 and 120, an item at 49.8 rounds to 50 and gets column 1.
    const auto columnOf = [&](const PlacedItem *item) {
        const int left = int(std::lround(item->rect.left()));
        return lxw_col_t(std::lower_bound(lefts.begin(), lefts.end(), left) - lefts.begin());
    };

    Workbook book(fileName);
    for (size_t c = 0; c < lefts.size(); ++c) {
        // A column reaches to the next edge: edges 0 and 70 make the first one 10 characters wide.
        // The last has no neighbour and takes 100 units, about 14 characters.
        const int right = c + 1 < lefts.size() ? lefts[c + 1] : lefts[c] + 100;
        worksheet_set_column(book.sheet(), lxw_col_t(c), lxw_col_t(c),
                             (right - lefts[c]) / kUnitsPerCharacter, nullptr);
    }
    for (size_t r = 0; r < lines.size(); ++r) {
        std::map<lxw_col_t, Line> cells;
        for (const PlacedItem *item : lines[r])
            cells[columnOf(item)].push_back(item);
        for (const auto &[column, items] : cells) {
            // Only an item alone in its cell keeps its number or date type; several are joined
            // into one string, in the order they have in the line.
            if (items.size() == 1) {
                WriteCell(book, lxw_row_t(r), column, *items.front());
                continue;
            }
            QStringList texts; // texts that start at one edge share the cell
            for (const PlacedItem *item : items)
                texts << item->text;
            worksheet_write_string(book.sheet(), lxw_row_t(r), column,
                                   texts.join(u' ').toUtf8().constData(), nullptr);
        }
    }
    book.Close();
}

} // namespace vex::platform
