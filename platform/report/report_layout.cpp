/*
 * Lays a report out into a page model, band by band from the top of the page down. Run starts
 * RunReport on the main report, which walks the rows through RunRows; each band goes through
 * PrintBand, which checks its conditions, builds it with BuildBand and fixes it on the page with
 * PlaceBand. Sub-reports re-enter RunReport from PrintBand. They share `y_`, `bodyTop_` and
 * `bodyBottom_` with the main report, so a band at any depth can turn the page. Page counts are
 * filled in last, when the number of pages is known.
 */
#include "platform/report/report_layout.h"

#include "platform/db/format.h"
#include "platform/report/band_growth.h"
#include "platform/report/display_text.h"
#include "platform/report/report.h"
#include "platform/report/report_pipeline.h"
#include "platform/report/text_metrics.h"

#include <algorithm>
#include <limits>

namespace vex::platform {
namespace {

const QString kDefaultDateFormat = QStringLiteral("dd/mm/yyyy");
const QString kDefaultTimeFormat = QStringLiteral("hh:nn:ss");
const QString kDefaultDateTimeFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");

template <typename Visit> void ForEachBand(Report &report, Visit visit)
{
    // Group bands are not in this list because Report::AddBand refuses them; they are reached
    // through their groups below.
    for (BandKind kind : {BandKind::Title, BandKind::PageHeader, BandKind::ColumnHeader,
                          BandKind::Detail, BandKind::Summary, BandKind::PageFooter}) {
        if (ReportBand *band = report.band(kind))
            visit(*band);
    }
    for (const auto &group : report.groups()) {
        visit(group->header());
        visit(group->footer());
    }
}

// Where an item of `width` goes across a band of `bandWidth` when it aligns to the band.
qreal AlignedLeft(Qt::Alignment alignment, qreal bandWidth, qreal width)
{
    // On a band 718 wide, an item 100 wide starts at 618 when right-aligned, at 309 when centred
    // and at 0 otherwise.
    if (alignment & Qt::AlignRight)
        return bandWidth - width;
    if (alignment & Qt::AlignHCenter)
        return (bandWidth - width) / 2;
    return 0;
}

} // namespace

ReportLayout::ReportLayout(Report &report) : main_(report) {}

PageModel ReportLayout::Run()
{
    model_ = PageModel();
    model_.setup = main_.page;
    model_.title = main_.title;
    // Read once, so that the date and time items agree across the pages even when the report takes
    // the current time.
    printTime_ = main_.PrintTime();
    pageCountItems_.clear();
    calcs_.clear();

    RunReport(main_, 0, nullptr, nullptr);

    const Variant pageCount(static_cast<long long>(model_.pages.size()));
    // These items hold just their leading text so far, and the count is appended to it. They are
    // kept as page and item indices because the vectors grow during the layout, which would break
    // pointers.
    for (const auto &[page, index] : pageCountItems_) {
        PlacedItem &item = model_.pages[page].items[index];
        item.value = pageCount;
        item.text += ValueText(pageCount, item.displayFormat);
    }
    return std::move(model_);
}

void ReportLayout::RunReport(Report &report, int depth, const SubReport *link, Report *master)
{
    // Done on each run, so a sub-report's counts and sums start afresh each time it prints under
    // its master's band.
    ResetCalcs(report, nullptr);
    if (report.beforePrint)
        report.beforePrint(report);

    // Read after the hook, which may have set or replaced the pipeline.
    ReportPipeline *pipeline = report.pipeline;
    const bool hasRows = pipeline && FirstMatching(*pipeline, link, master);
    // Without rows and with `printIfEmpty` off no page is started: the main report then gives a
    // model with no pages, and the afterPrint hook still runs.
    if (hasRows || report.printIfEmpty) {
        if (depth == 0)
            StartPage();
        for (BandKind kind : {BandKind::Title, BandKind::ColumnHeader}) {
            if (ReportBand *band = report.band(kind))
                PrintBand(report, *band, depth);
        }
        if (depth == 0)
            bodyTop_ = y_;
        if (hasRows)
            RunRows(report, depth, link, master);
        if (ReportBand *summary = report.band(BandKind::Summary))
            PrintBand(report, *summary, depth);
        if (depth == 0)
            FinishPage(true);
    }
    if (report.afterPrint)
        report.afterPrint(report);
}

void ReportLayout::RunRows(Report &report, int depth, const SubReport *link, Report *master)
{
    ReportPipeline &pipeline = *report.pipeline;
    const auto &groups = report.groups();
    std::vector<Variant> keys(groups.size());
    // Levels count from the outermost group, 0. The first pass opens all groups; later passes
    // reopen those from the level that broke.
    size_t startLevel = 0;

    for (;;) {
        for (size_t g = startLevel; g < groups.size(); ++g) {
            ReportGroup &group = *groups[g];
            keys[g] = pipeline.Value(group.fieldName);
            ResetCalcs(report, &group);
            // `bodyPrinted_` is still false under the headings of a fresh page, so a group that
            // starts there does not leave an empty page behind.
            if (group.startNewPage && bodyPrinted_)
                NewPage();
            PrintBand(report, group.header(), depth);
        }
        if (ReportBand *detail = report.band(BandKind::Detail))
            PrintBand(report, *detail, depth);

        const int steps = NextMatching(pipeline, link, master);
        size_t breakLevel = groups.size();
        if (steps == 0) {
            breakLevel = 0;
        } else {
            // The outermost change wins and closes the groups inside it too, even if their own
            // values stay the same: with country and city groups, a new country ends the city as
            // well.
            for (size_t g = 0; g < groups.size(); ++g) {
                if (pipeline.Value(groups[g]->fieldName) != keys[g]) {
                    breakLevel = g;
                    break;
                }
            }
        }
        // The pipeline already stands on the next matching row, `steps` rows further on. It goes
        // back by that many for the footers, which print innermost first, and then forward again.
        // At the end of the data `steps` is 0 and NextMatching has already returned to the last
        // row.
        if (breakLevel < groups.size()) {
            // Footers print on the group's last row, which the hooks may read.
            for (int i = 0; i < steps; ++i)
                pipeline.Prior();
            for (size_t g = groups.size(); g-- > breakLevel;)
                PrintBand(report, groups[g]->footer(), depth);
            for (int i = 0; i < steps; ++i)
                pipeline.Next();
        }
        if (steps == 0)
            return;
        startLevel = breakLevel;
    }
}

bool ReportLayout::PrintBand(Report &report, ReportBand &band, int depth)
{
    // The hook runs even for a band switched off, so that it can switch it back on.
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    if (!print || !band.visible)
        return false;
    if (band.printWhen && !band.printWhen())
        return false;

    // Counted after the checks, so that a detail band left out adds nothing, and before the build,
    // so that a running total on the line includes its own row. The rebuild after a page turn does
    // not count the row twice.
    if (band.kind() == BandKind::Detail)
        AccumulateCalcs(report);

    BuiltBand built = BuildBand(report, band);
    const bool fits = y_ + built.height <= bodyBottom_;
    // A band too tall for the page is still placed when it comes at the top of the body; turning
    // there would leave a page with nothing below its headings.
    if (!fits && !IsPageBand(band) && y_ > bodyTop_) {
        NewPage();
        built = BuildBand(report, band); // the page number has changed
    }
    PlaceBand(band, std::move(built), depth);

    if (band.afterPrint)
        band.afterPrint(band);
    // Comes after the placement, so the child starts at the `y_` just under this band. A band left
    // out above prints no sub-reports.
    for (const auto &sub : band.subReports()) {
        if (sub->visible)
            RunReport(sub->report(), depth + 1, sub.get(), &report);
    }
    return true;
}

// Works in band coordinates and leaves the pages and calc states alone, which is what allows
// PrintBand to build the same band a second time.
ReportLayout::BuiltBand ReportLayout::BuildBand(Report &report, ReportBand &band) const
{
    BuiltBand built;
    built.height = band.height;
    const qreal bandWidth = main_.page.ContentWidth();

    if (band.background.isValid()) {
        // Goes first in the list, so that it is painted beneath the band's items. Its rectangle is
        // set at the end, once the height is known.
        PlacedItem fill;
        fill.kind = PlacedItem::Kind::Rectangle;
        fill.name = band.name();
        fill.brush = band.background;
        fill.penWidth = 0;
        built.items.push_back(fill);
    }

    std::vector<Growth> grown;
    for (const auto &owned : band.items()) {
        const ReportItem &item = *owned;
        if (!item.visible)
            continue;
        PlacedItem placed;
        placed.name = item.name;
        placed.rect = QRectF(item.left, item.top, item.width, item.height);

        switch (item.kind()) {
        case ReportItem::Kind::Label:
        case ReportItem::Kind::DataText:
        case ReportItem::Kind::SystemData:
        case ReportItem::Kind::Calc: {
            const auto &text = static_cast<const ReportTextItem &>(item);
            placed.kind = PlacedItem::Kind::Text;
            placed.font = text.font ? *text.font : (band.font ? *band.font : report.font);
            placed.color = text.color;
            placed.background = text.background;
            placed.alignment = text.alignment;
            // Stretching measures wrapped text, so it turns wrapping on by itself.
            placed.wordWrap = text.wordWrap || text.stretch;
            placed.displayFormat = text.displayFormat;

            bool pageCount = false;
            if (item.kind() == ReportItem::Kind::Label) {
                placed.text = static_cast<const ReportLabel &>(item).caption;
            } else if (item.kind() == ReportItem::Kind::DataText) {
                const auto &data = static_cast<const ReportDataText &>(item);
                ReportPipeline *source = data.pipeline ? data.pipeline : report.pipeline;
                placed.value = source ? source->Value(data.fieldName) : Variant();
                if (!source)
                    placed.text.clear();
                else if (text.displayFormat.isEmpty())
                    placed.text = source->DisplayText(data.fieldName);
                else
                    placed.text = ValueText(placed.value, text.displayFormat);
            } else if (item.kind() == ReportItem::Kind::Calc) {
                placed.value = CalcValue(static_cast<const ReportCalc &>(item));
                placed.text = ValueText(placed.value, text.displayFormat);
            } else {
                const auto &system = static_cast<const ReportSystemData &>(item);
                placed.text = system.text;
                switch (system.data) {
                case ReportSystemData::Data::PageNumber:
                    // StartPage adds the page before its bands are built, so the size is the
                    // current page's number.
                    placed.value = Variant(static_cast<long long>(model_.pages.size()));
                    placed.text += ValueText(placed.value, text.displayFormat);
                    break;
                case ReportSystemData::Data::PageCount:
                    pageCount = true; // known once the last page is done
                    break;
                case ReportSystemData::Data::Date:
                case ReportSystemData::Data::Time:
                case ReportSystemData::Data::DateTime: {
                    const QString &fallback =
                        system.data == ReportSystemData::Data::Date   ? kDefaultDateFormat
                        : system.data == ReportSystemData::Data::Time ? kDefaultTimeFormat
                                                                      : kDefaultDateTimeFormat;
                    placed.value = Variant(printTime_);
                    placed.text += FormatDateTime(
                        text.displayFormat.isEmpty() ? fallback : text.displayFormat, printTime_);
                    break;
                }
                }
            }

            if (text.autoSize) {
                const qreal fitted = TextWidth(placed.font, placed.text);
                // The right edge or the centre stays put: an item at 100 and 65 wide, with text 40
                // wide, starts at 125 when right-aligned and at 112.5 when centred.
                if (text.alignment & Qt::AlignRight)
                    placed.rect.setLeft(placed.rect.right() - fitted);
                else if (text.alignment & Qt::AlignHCenter)
                    placed.rect.moveLeft(placed.rect.left() + (placed.rect.width() - fitted) / 2);
                placed.rect.setWidth(fitted);
            }
            if (text.alignToBand)
                placed.rect.moveLeft(AlignedLeft(text.alignment, bandWidth, placed.rect.width()));
            if (text.stretch) {
                const qreal needed =
                    WrappedTextHeight(placed.font, placed.text, placed.rect.width());
                const qreal designed = placed.rect.height();
                placed.rect.setHeight(std::max(designed, needed));
                built.height = std::max(built.height, placed.rect.bottom());
                // A text on one line is no growth, even where its line is taller than the item.
                const qreal oneLine = WrappedTextHeight(placed.font, QStringLiteral("X"), 1e6);
                // The size of `built.items` is the index this item gets when it is pushed below.
                // For an item 17 high with lines of 20, a text needing 60 makes the rectangle 60
                // high and hands on a growth of 60 - 20 = 40; a single line gives 20 - 20 = 0.
                grown.push_back({built.items.size(), placed.rect.top(),
                                 placed.rect.top() + designed,
                                 needed - std::max(designed, oneLine)});
            }
            if (pageCount)
                built.pageCountItems.push_back(built.items.size());
            break;
        }
        case ReportItem::Kind::Image: {
            const auto &image = static_cast<const ReportImage &>(item);
            placed.kind = PlacedItem::Kind::Image;
            placed.image = image.picture;
            // A field takes precedence over `picture`, even when it yields no image; the item then
            // prints nothing.
            if (!image.fieldName.isEmpty()) {
                ReportPipeline *source = image.pipeline ? image.pipeline : report.pipeline;
                const Variant blob = source ? source->Value(image.fieldName) : Variant();
                placed.image = QImage::fromData(blob.AsBlob());
            }
            if (placed.image.isNull())
                continue; // an empty picture prints nothing
            // One image pixel takes one report unit, and the item's size is no limit: a 40 x 20
            // picture centred in a 100 x 100 item starts 30 across and 40 down.
            if (!image.stretch) {
                const QSizeF natural = placed.image.size();
                QRectF drawn(placed.rect.topLeft(), natural);
                if (image.center)
                    drawn.moveCenter(placed.rect.center());
                placed.rect = drawn;
            }
            break;
        }
        case ReportItem::Kind::Shape: {
            const auto &shape = static_cast<const ReportShape &>(item);
            placed.penWidth = shape.penWidth;
            placed.penColor = shape.penColor;
            placed.brush = shape.brush;
            const QRectF r = placed.rect;
            if (shape.shape == ReportShape::Shape::Rectangle) {
                placed.kind = PlacedItem::Kind::Rectangle;
            } else {
                placed.kind = PlacedItem::Kind::Line;
                placed.line = shape.shape == ReportShape::Shape::HorizontalLine
                                  ? QLineF(r.left(), r.center().y(), r.right(), r.center().y())
                                  : QLineF(r.center().x(), r.top(), r.center().x(), r.bottom());
            }
            break;
        }
        }
        built.items.push_back(std::move(placed));
    }

    built.height =
        std::max(built.height, MakeRoomForGrowth(built.items, std::move(grown), band.height));
    // With a background the fill is the front item, and it now covers the band as grown.
    if (band.background.isValid())
        built.items.front().rect = QRectF(0, 0, bandWidth, built.height);
    return built;
}

void ReportLayout::PlaceBand(const ReportBand &band, BuiltBand built, int depth)
{
    ModelPage &page = model_.pages.back();
    const QPointF origin(main_.page.LeftMargin(), y_);
    const int bandIndex = int(page.bands.size());
    page.bands.push_back(PlacedBand{band.kind(), band.name(),
                                    QRectF(origin, QSizeF(main_.page.ContentWidth(), built.height)),
                                    depth});
    // Page-count indices are relative to the band, so the number of items already on the page is
    // added to them.
    const size_t first = page.items.size();
    for (PlacedItem &item : built.items) {
        item.band = bandIndex;
        item.rect.translate(origin);
        item.line.translate(origin);
        page.items.push_back(std::move(item));
    }
    for (size_t index : built.pageCountItems)
        pageCountItems_.emplace_back(model_.pages.size() - 1, first + index);

    y_ += built.height;
    if (!IsPageBand(band) && band.kind() != BandKind::Title &&
        band.kind() != BandKind::ColumnHeader)
        bodyPrinted_ = true;
}

// These bands must not turn the page: a footer starts where the body ends, so the overflow test
// would call NewPage, which prints the footer again, without end.
bool ReportLayout::IsPageBand(const ReportBand &band) const
{
    return band.kind() == BandKind::PageHeader || band.kind() == BandKind::PageFooter;
}

void ReportLayout::StartPage()
{
    ModelPage page;
    page.size = QSizeF(main_.page.PageWidth(), main_.page.PageHeight());
    model_.pages.push_back(std::move(page));

    const ReportBand *footer = main_.band(BandKind::PageFooter);
    bodyBottom_ = main_.page.ContentBottom() - (footer && footer->visible ? footer->height : 0);
    y_ = main_.page.TopMargin();
    bodyTop_ = std::numeric_limits<qreal>::max(); // the bands at the page's top never turn it
    bodyPrinted_ = false;

    const bool firstPage = model_.pages.size() == 1;
    if (ReportBand *header = main_.band(BandKind::PageHeader)) {
        if (!firstPage || main_.pageHeaderOnFirstPage)
            PrintBand(main_, *header, 0);
    }
    // On the first page RunReport prints the column header itself, after the title.
    if (ReportBand *columns = main_.band(BandKind::ColumnHeader); columns && !firstPage)
        PrintBand(main_, *columns, 0);
    bodyTop_ = y_;
}

void ReportLayout::FinishPage(bool last)
{
    ReportBand *footer = main_.band(BandKind::PageFooter);
    if (!footer || (last && !main_.pageFooterOnLastPage))
        return;
    // The footer stands on the bottom margin wherever the body stopped: with the content bottom at
    // 1085 and a height of 30 it starts at 1055.
    y_ = main_.page.ContentBottom() - footer->height;
    PrintBand(main_, *footer, 0);
}

void ReportLayout::NewPage()
{
    // The footer goes first, since PlaceBand writes to the last page in the model.
    FinishPage(false);
    StartPage();
}

void ReportLayout::ResetCalcs(Report &report, const ReportGroup *group)
{
    ForEachBand(report, [&](ReportBand &band) {
        for (const auto &item : band.items()) {
            if (item->kind() != ReportItem::Kind::Calc)
                continue;
            const auto *calc = static_cast<const ReportCalc *>(item.get());
            // Without a group everything restarts; with one, calcs whose `resetGroup` is null keep
            // running over the whole report.
            if (group == nullptr || calc->resetGroup == group)
                calcs_[calc] = CalcState();
        }
    });
}

void ReportLayout::AccumulateCalcs(Report &report)
{
    // Visits all of the report's own bands, not just the detail, since a total may stand in a
    // footer that prints after the rows.
    ForEachBand(report, [&](ReportBand &band) {
        for (const auto &item : band.items()) {
            if (item->kind() != ReportItem::Kind::Calc)
                continue;
            const auto *calc = static_cast<const ReportCalc *>(item.get());
            CalcState &state = calcs_[calc];
            ++state.count;
            if (calc->function == ReportCalc::Function::Sum && report.pipeline) {
                const Variant value = report.pipeline->Value(calc->fieldName);
                // A value that is not numeric adds nothing to the sum but its row is counted: 10,
                // a text and 5 give a sum of 15 and a count of 3.
                if (value.IsNumeric())
                    state.sum += value.AsDecimal();
            }
        }
    });
}

Variant ReportLayout::CalcValue(const ReportCalc &calc) const
{
    const auto it = calcs_.find(&calc);
    const CalcState state = it == calcs_.end() ? CalcState() : it->second;
    return calc.function == ReportCalc::Function::Count ? Variant(state.count) : Variant(state.sum);
}

bool ReportLayout::Matches(ReportPipeline &child, const SubReport *link, Report *master) const
{
    if (!link || !master || !master->pipeline)
        return true;
    // All pairs must agree; a link without pairs accepts each row.
    for (const auto &[masterField, detailField] : link->links) {
        if (master->pipeline->Value(masterField) != child.Value(detailField))
            return false;
    }
    return true;
}

bool ReportLayout::FirstMatching(ReportPipeline &pipeline, const SubReport *link,
                                 Report *master) const
{
    if (!pipeline.First())
        return false;
    while (!Matches(pipeline, link, master)) {
        if (!pipeline.Next())
            return false;
    }
    return true;
}

int ReportLayout::NextMatching(ReportPipeline &pipeline, const SubReport *link,
                               Report *master) const
{
    // Counts the skipped rows too: with keys A, B, B, A and A wanted, going from the first row to
    // the fourth gives 3, the number RunRows needs to step back and return.
    int steps = 0;
    while (pipeline.Next()) {
        ++steps;
        if (Matches(pipeline, link, master))
            return steps;
    }
    for (int i = 0; i < steps; ++i) // stay on the last matching row
        pipeline.Prior();
    return 0;
}

} // namespace vex::platform
