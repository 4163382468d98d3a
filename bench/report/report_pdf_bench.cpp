// A listing of N lines laid out and written to PDF. The time per line must stay flat as the
// report grows: compare the per-line times of 1,000 and 10,000 lines.
#include "platform/report/memory_pipeline.h"
#include "platform/report/pdf_device.h"
#include "platform/report/report.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>

using namespace vex::platform;

namespace {

// Rows come out already in group order, since i / 100 never falls as i grows, and a group ends
// where GRUPO changes. Numbering starts at 1, so "Grupo 0" has 99 rows, the next ones 100, and
// with 1,000 lines "Grupo 10" holds just the last row.
MemoryPipeline Rows(int count)
{
    MemoryPipeline rows({{"CODIGO", FieldType::Integer},
                         {"DESCRICAO", FieldType::String},
                         {"GRUPO", FieldType::String},
                         {"VALOR", FieldType::FMTBcd},
                         {"DATA", FieldType::DateTime}});
    for (int i = 1; i <= count; ++i) {
        // The remainders keep the month in 1 to 12 and the day in 1 to 28, so the date exists in
        // any month: i = 12 gives 13 January.
        rows.AddRow({Variant(i), Variant(QString("Material de consumo %1").arg(i)),
                     Variant(QString("Grupo %1").arg(i / 100)),
                     Variant(Decimal::FromParts(123456 + i, 2)),
                     Variant(DateTime::EncodeDate(2024, 1 + i % 12, 1 + i % 28))});
    }
    return rows;
}

// Places the item before handing it over, because the move leaves `item` empty. The band's own
// pointer is returned for further use.
template <typename T> T *Add(ReportBand *band, std::unique_ptr<T> item, qreal left, qreal width)
{
    item->left = left;
    item->width = width;
    return band->Add(std::move(item));
}

void BuildListing(Report &report, ReportPipeline &rows)
{
    // The report gets the address of the rows, so they must outlive its use; both benchmarks
    // declare them before the report.
    report.pipeline = &rows;
    report.page = PageSetup::A4(PageOrientation::Portrait, 10);
    ReportBand *header = report.AddBand(BandKind::PageHeader, "Header", 56);
    Add(header, std::make_unique<ReportLabel>("Title", "Relação de Materiais"), 400, 300);
    ReportBand *columns = report.AddBand(BandKind::ColumnHeader, "Columns", 18);
    columns->background = QColor(0xc0, 0xc0, 0xc0);
    const char *titles[] = {"Código", "Descrição", "Valor", "Data"};
    // Titles and detail fields share these positions, which keeps each heading over its column.
    // VALOR spans 420 to 530, and the group's sum is given the same place.
    const qreal lefts[] = {10, 80, 420, 540};
    const qreal widths[] = {60, 330, 110, 100};
    for (int c = 0; c < 4; ++c)
        Add(columns, std::make_unique<ReportLabel>(titles[c], titles[c]), lefts[c], widths[c]);

    ReportGroup *group = report.AddGroup("Grupo", "GRUPO");
    group->header().height = 20;
    Add(&group->header(), std::make_unique<ReportDataText>("T_Grupo", "GRUPO"), 10, 300);
    ReportBand *detail = report.AddBand(BandKind::Detail, "Detail", 14);
    const char *fields[] = {"CODIGO", "DESCRICAO", "VALOR", "DATA"};
    for (int c = 0; c < 4; ++c) {
        auto item = std::make_unique<ReportDataText>(fields[c], fields[c]);
        if (c == 2) {
            item->displayFormat = "#,0.00;-#,0.00";
            item->alignment = Qt::AlignRight;
        }
        Add(detail, std::move(item), lefts[c], widths[c]);
    }
    auto sum = std::make_unique<ReportCalc>("Soma", ReportCalc::Function::Sum, "VALOR");
    // Ties the sum to the group, so each footer totals its own rows and not the whole listing.
    sum->resetGroup = group;
    sum->displayFormat = "#,0.00";
    group->footer().height = 18;
    Add(&group->footer(), std::move(sum), 420, 110);

    ReportBand *footer = report.AddBand(BandKind::PageFooter, "Footer", 34);
    Add(footer, std::make_unique<ReportLabel>("Maker", "ORBEQ - Sistemas Corporativos"), 2, 250);
    Add(footer, std::make_unique<ReportSystemData>("Issued", ReportSystemData::Data::DateTime), 484,
        140);
    Add(footer, std::make_unique<ReportLabel>("PageLabel", "Página:"), 632, 50);
    Add(footer, std::make_unique<ReportSystemData>("Page", ReportSystemData::Data::PageNumber), 688,
        30);
}

void BM_ListingToPdf(benchmark::State &state)
{
    const int lines = int(state.range(0));
    MemoryPipeline rows = Rows(lines);
    Report report;
    BuildListing(report, rows);
    QTemporaryDir dir;
    const QString file = dir.filePath("listing.pdf");
    size_t pages = 0;
    for (auto _ : state) {
        // Rows and bands are built once, outside the timed loop; each pass lays out the whole
        // listing again and writes to the same file name.
        const PageModel model = report.Produce();
        WritePdf(model, file);
        pages = model.pages.size();
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["pages"] = double(pages);
    // Rate with invert gives seconds per line: 10 passes of 1,000 lines in 0.5 s make 0.00005,
    // shown on the console as 50u.
    state.counters["us_per_line"] =
        benchmark::Counter(double(state.iterations()) * lines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_ListingToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The layout alone, without the PDF writer.
void BM_ListingLayout(benchmark::State &state)
{
    const int lines = int(state.range(0));
    MemoryPipeline rows = Rows(lines);
    Report report;
    BuildListing(report, rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(report.Produce());
    state.SetItemsProcessed(state.iterations() * lines);
}
// Same sizes as the PDF benchmark, so the difference between the two is roughly the cost of
// WritePdf.
BENCHMARK(BM_ListingLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
