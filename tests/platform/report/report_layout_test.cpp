// The page model the layout produces: page breaks, groups, conditions, hooks, sub-reports and
// system data, read back from the laid-out pages.
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace vex::platform;

namespace {

// A4 portrait with 10 mm margins: the page runs from 38 to 1085, bands are 718 wide.
constexpr qreal kTop = 38;
// Page footers end on this line. With a footer of 30, detail lines must end by 1055.
constexpr qreal kContentBottom = 1085;

// Gives each test a report already tied to an in-memory table. A test adds bands and rows, calls
// Produce and checks the placed bands and items.
class LayoutTest : public testing::Test {
protected:
    LayoutTest()
        : rows({{"CODIGO", FieldType::Integer},
                {"GRUPO", FieldType::String},
                {"VALOR", FieldType::FMTBcd},
                {"OBS", FieldType::String}})
    {
        report.page = PageSetup::A4(PageOrientation::Portrait, 10);
        report.pipeline = &rows;
        // Pins the clock so that printed dates and times can be compared as fixed texts.
        report.SetPrintTime(DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9));
    }

    // Codes carry on from the rows already there: two rows for A and then one for B get the codes
    // 1, 2 and 3. VALOR repeats the code as a decimal and OBS stays null.
    void AddRows(int count, const QString &group = "A")
    {
        for (int i = 0; i < count; ++i) {
            const int code = rows.RowCount() + 1;
            rows.AddRow({Variant(code), Variant(group), Variant(Decimal(code)), Variant()});
        }
    }

    // The item name T_Codigo is what CodesOn searches for, so the two must change together. The
    // report owns the band; the returned pointer lets a test add items or hooks to it.
    ReportBand *Detail(qreal height = 20)
    {
        ReportBand *detail = report.AddBand(BandKind::Detail, "DetailBand1", height);
        auto code = std::make_unique<ReportDataText>("T_Codigo", "CODIGO");
        detail->Add(std::move(code));
        return detail;
    }

    // The codes printed by the detail bands of a page, top to bottom.
    static std::vector<int> CodesOn(const ModelPage &page)
    {
        std::vector<int> codes;
        for (const PlacedItem *item : page.FindAll("T_Codigo"))
            codes.push_back(item->text.toInt());
        return codes;
    }

    // Stands before the report because the report points to it; members are destroyed in reverse
    // order, so the rows outlive their user.
    MemoryPipeline rows;
    Report report;
};

// A detail that does not fit above the footer goes to the next page, under a repeated header.
TEST_F(LayoutTest, DetailOverflowTurnsThePageAndRepeatsThePageHeader)
{
    ReportBand *header = report.AddBand(BandKind::PageHeader, "QRBand2", 50);
    header->Add(std::make_unique<ReportLabel>("QRLabel1", "Título do Relatório"));
    report.AddBand(BandKind::PageFooter, "QRBand4", 30);
    Detail(20);
    AddRows(100);

    const PageModel model = report.Produce();

    // (1055 - 88) / 20 = 48 lines fit between header and footer.
    ASSERT_EQ(model.pages.size(), 3u);
    // The 48th line ends at 88 + 48 * 20 = 1048, and one more would end at 1068, past the limit of
    // 1055. Two full pages take 96 rows and leave 4 for the third.
    const std::vector<size_t> perPage = {48, 48, 4};
    // Runs on across the pages, so a row lost or printed twice at a page break shows up as a wrong
    // code. After 100 rows it must stand at 101.
    int expected = 1;
    for (size_t p = 0; p < model.pages.size(); ++p) {
        const ModelPage &page = model.pages[p];
        SCOPED_TRACE(p);
        const auto headers = page.BandsOf(BandKind::PageHeader);
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(headers[0]->rect.top(), kTop);
        ASSERT_NE(page.Find("QRLabel1"), nullptr);
        EXPECT_EQ(page.Find("QRLabel1")->text, "Título do Relatório");

        const auto details = page.BandsOf(BandKind::Detail);
        ASSERT_EQ(details.size(), perPage[p]);
        // The first line of each page starts directly under the repeated header, at 88.
        EXPECT_EQ(details.front()->rect.top(), kTop + 50);
        for (const PlacedBand *band : details)
            EXPECT_LE(band->rect.bottom(), kContentBottom - 30);
        for (int code : CodesOn(page))
            EXPECT_EQ(code, expected++);

        const auto footers = page.BandsOf(BandKind::PageFooter);
        ASSERT_EQ(footers.size(), 1u);
        // The footer keeps its place at the page's bottom even on the last page, where four lines
        // leave most of the height free.
        EXPECT_EQ(footers[0]->rect.bottom(), kContentBottom);
    }
    EXPECT_EQ(expected, 101);
}

// Each group asked to start a new page does so, except the first; without the flag all share.
TEST_F(LayoutTest, GroupStartsNewPageOnlyWhenAsked)
{
    struct Case {
        const char *label;
        bool startNewPage;
        size_t pages;
    };
    // The same five rows run twice: A, B and C take a page each with the flag, and one page
    // together without it.
    for (const Case &c : {Case{"new page", true, 3}, Case{"same page", false, 1}}) {
        SCOPED_TRACE(c.label);
        MemoryPipeline data({{"CODIGO", FieldType::Integer}, {"GRUPO", FieldType::String}});
        for (auto [code, group] : {std::pair{1, "A"}, {2, "A"}, {3, "B"}, {4, "C"}, {5, "C"}})
            data.AddRow({Variant(code), Variant(group)});
        Report r;
        r.pipeline = &data;
        r.AddBand(BandKind::PageHeader, "Header", 40);
        r.AddBand(BandKind::Detail, "Detail", 20)
            ->Add(std::make_unique<ReportDataText>("T_Codigo", "CODIGO"));
        ReportGroup *group = r.AddGroup("Grupo", "GRUPO");
        group->startNewPage = c.startNewPage;
        // The group brings its own header and footer bands, so they are only given a height and
        // items here.
        group->header().height = 20;
        group->header().Add(std::make_unique<ReportDataText>("T_GrupoHeader", "GRUPO"));
        group->footer().height = 20;
        group->footer().Add(std::make_unique<ReportDataText>("T_GrupoFooter", "GRUPO"));
        // Prints a detail field inside the footer, which reveals the row the footer reads from.
        group->footer().Add(std::make_unique<ReportDataText>("T_UltimoCodigo", "CODIGO"));

        const PageModel model = r.Produce();
        ASSERT_EQ(model.pages.size(), c.pages);

        QStringList headers, footers, lastCodes;
        for (const ModelPage &page : model.pages) {
            for (const PlacedItem *item : page.FindAll("T_GrupoHeader"))
                headers << item->text;
            for (const PlacedItem *item : page.FindAll("T_GrupoFooter"))
                footers << item->text;
            for (const PlacedItem *item : page.FindAll("T_UltimoCodigo"))
                lastCodes << item->text;
        }
        // Checked in both cases: the flag changes only where the groups stand, not how often their
        // headers and footers print.
        EXPECT_EQ(headers, QStringList({"A", "B", "C"}));
        // A footer reads the last row of its own group, not the first row of the next one.
        EXPECT_EQ(footers, QStringList({"A", "B", "C"}));
        // Group A holds codes 1 and 2, B only 3, C 4 and 5, so the last ones are 2, 3 and 5.
        EXPECT_EQ(lastCodes, QStringList({"2", "3", "5"}));
        // Three headers on three pages could still be spread unevenly, so each page is checked for
        // exactly one.
        if (c.startNewPage) {
            for (size_t p = 0; p < model.pages.size(); ++p)
                EXPECT_EQ(model.pages[p].FindAll("T_GrupoHeader").size(), 1u) << p;
        }
    }
}

// A band left out by its condition, its hook or its switch takes no space: the next line moves up.
TEST_F(LayoutTest, BandLeftOutTakesNoSpace)
{
    // Each case installs one way of hiding the row with code 2. The hooks keep a reference to the
    // data, which therefore has to live until Produce returns.
    struct Case {
        const char *label;
        std::function<void(ReportBand &, const MemoryPipeline &)> hide;
    };
    const std::vector<Case> cases = {
        {"print when",
         [](ReportBand &band, const MemoryPipeline &data) {
             // Evaluated for each row while the pipeline stands on it; false leaves the band out.
             band.printWhen = [&data] { return data.Value("CODIGO").AsInteger() != 2; };
         }},
        {"before print",
         [](ReportBand &band, const MemoryPipeline &data) {
             // The hook answers through its second parameter, which decides for this row only.
             band.beforePrint = [&data](ReportBand &, bool &print) {
                 print = data.Value("CODIGO").AsInteger() != 2;
             };
         }},
        {"switched off in its hook",
         [](ReportBand &band, const MemoryPipeline &data) {
             // The switch keeps its value between rows, so the hook sets it both ways. It also has
             // to run while the band is switched off, or row 3 would never turn it on again.
             band.beforePrint = [&data](ReportBand &self, bool &) {
                 self.visible = data.Value("CODIGO").AsInteger() != 2;
             };
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MemoryPipeline data({{"CODIGO", FieldType::Integer}});
        for (int code : {1, 2, 3})
            data.AddRow({Variant(code)});
        Report r;
        r.pipeline = &data;
        ReportBand *detail = r.AddBand(BandKind::Detail, "Detail", 20);
        detail->Add(std::make_unique<ReportDataText>("T_Codigo", "CODIGO"));
        r.AddBand(BandKind::Summary, "Summary", 15);
        c.hide(*detail, data);

        const PageModel model = r.Produce();
        ASSERT_EQ(model.pages.size(), 1u);
        const ModelPage &page = model.pages[0];
        const auto details = page.BandsOf(BandKind::Detail);
        ASSERT_EQ(details.size(), 2u);
        EXPECT_EQ(CodesOn(page), (std::vector<int>{1, 3}));
        // Code 3 starts where code 1 ended, so the hidden line left no gap of 20 between them.
        EXPECT_EQ(details[1]->rect.top(), details[0]->rect.bottom());
        // The summary closes up in the same way under the last printed line.
        EXPECT_EQ(page.BandsOf(BandKind::Summary).front()->rect.top(), details[1]->rect.bottom());
    }
}

// "Página:" with the page number reads "2" on the second page; the page count is the total.
TEST_F(LayoutTest, PageNumberAndPageCountInTheFooter)
{
    ReportBand *footer = report.AddBand(BandKind::PageFooter, "QRBand4", 34);
    footer->Add(std::make_unique<ReportLabel>("QRLabel6", "Página:"));
    auto number =
        std::make_unique<ReportSystemData>("QRSysData2", ReportSystemData::Data::PageNumber);
    // Moves only the left edge, so the number stays on the label's line, to the right of it. The
    // checks at the end compare both positions.
    number->left = 56;
    footer->Add(std::move(number));
    auto count = std::make_unique<ReportSystemData>("PageCount", ReportSystemData::Data::PageCount);
    // For system data this text is a prefix: a count of 3 prints as "de 3".
    count->text = "de ";
    footer->Add(std::move(count));
    auto issued =
        std::make_unique<ReportSystemData>("QRSysData1", ReportSystemData::Data::DateTime);
    footer->Add(std::move(issued));
    // Lines of 100 between 38 and 1051 fit ten to a page, so 25 rows make 10 + 10 + 5.
    Detail(100);
    AddRows(25);

    const PageModel model = report.Produce();
    ASSERT_EQ(model.pages.size(), 3u);
    for (size_t p = 0; p < model.pages.size(); ++p) {
        const ModelPage &page = model.pages[p];
        EXPECT_EQ(page.Find("QRLabel6")->text, "Página:");
        EXPECT_EQ(page.Find("QRSysData2")->text, QString::number(p + 1));
        // The total is known only after the last row is placed, yet the first page must show it
        // too, so it cannot be the count reached so far.
        EXPECT_EQ(page.Find("PageCount")->text, "de 3");
        EXPECT_EQ(page.Find("QRSysData1")->text, "05/03/2024 14:07:09");
    }
    const PlacedItem *label = model.pages[1].Find("QRLabel6");
    const PlacedItem *value = model.pages[1].Find("QRSysData2");
    EXPECT_EQ(label->rect.top(), value->rect.top());
    EXPECT_GT(value->rect.left(), label->rect.left());
}

// The child's rows print under each master line, only those linked to the master's row.
TEST_F(LayoutTest, SubReportPrintsTheRowsOfTheMastersCurrentRow)
{
    // Order 20 has no requests on purpose, to show what the sub-report leaves under a master line
    // without matches.
    MemoryPipeline orders({{"ORDEM", FieldType::Integer}});
    for (int order : {10, 20, 30})
        orders.AddRow({Variant(order)});
    MemoryPipeline requests({{"ORDEM", FieldType::Integer}, {"SOLICITACAO", FieldType::String}});
    for (auto [order, request] : {std::pair{10, "2024 / 1"}, {10, "2024 / 2"}, {30, "2024 / 7"}})
        requests.AddRow({Variant(order), Variant(request)});

    Report master;
    master.pipeline = &orders;
    ReportBand *detail = master.AddBand(BandKind::Detail, "Detail", 20);
    detail->Add(std::make_unique<ReportDataText>("T_Ordem", "ORDEM"));

    auto child = std::make_unique<Report>();
    child->pipeline = &requests;
    // Without this, order 20 could still print the child's summary although no request belongs to
    // it.
    child->printIfEmpty = false;
    child->AddBand(BandKind::Detail, "SubDetail", 15)
        ->Add(std::make_unique<ReportDataText>("T_Solicitacao", "SOLICITACAO"));
    child->AddBand(BandKind::Summary, "SubSummary", 10)
        ->Add(std::make_unique<ReportLabel>("L_Fim", "fim"));
    // The detail band takes over the child report. The returned pointer is used only to set the
    // links.
    SubReport *sub = detail->AddSubReport(std::move(child));
    // Ties the ORDEM fields of the two tables together, so order 10 selects requests 1 and 2, and
    // order 30 selects only request 7.
    sub->links = {{"ORDEM", "ORDEM"}};

    const PageModel model = master.Produce();
    ASSERT_EQ(model.pages.size(), 1u);
    QStringList sequence;
    for (const PlacedItem &item : model.pages[0].items)
        sequence << item.text;
    // "fim" follows the requests of 10 and of 30, so the child's summary closes each of its runs.
    // Under 20 neither a request nor the summary appears.
    EXPECT_EQ(sequence,
              QStringList({"10", "2024 / 1", "2024 / 2", "fim", "20", "30", "2024 / 7", "fim"}));
    // Band names starting with Sub are the child's and sit one level deep; the master's own bands
    // have depth 0.
    for (const PlacedBand &band : model.pages[0].bands)
        EXPECT_EQ(band.depth, band.name.startsWith("Sub") ? 1 : 0) << band.name.toStdString();
    // Bands follow each other without gaps.
    const auto &bands = model.pages[0].bands;
    for (size_t i = 1; i < bands.size(); ++i)
        EXPECT_EQ(bands[i].rect.top(), bands[i - 1].rect.bottom());
}

// A sub-report switched off while printing leaves nothing under its master line; a hook may also
// change its band's height for the line at hand.
TEST_F(LayoutTest, SubReportHiddenAndBandHeightSetWhilePrinting)
{
    MemoryPipeline children({{"CODIGO", FieldType::Integer}, {"NOME", FieldType::String}});
    children.AddRow({Variant(1), Variant("filho")});
    AddRows(3);
    ReportBand *detail = Detail(20);
    auto child = std::make_unique<Report>();
    child->pipeline = &children;
    child->AddBand(BandKind::Detail, "SubDetail", 15)
        ->Add(std::make_unique<ReportDataText>("T_Filho", "NOME"));
    // No links are set, so the child's one row prints under each master line unless the sub-report
    // is hidden.
    SubReport *sub = detail->AddSubReport(std::move(child));
    // Both settings last beyond the current row, so each call writes them anew. Setting only the
    // exceptions would leave the sub-report hidden after row 2.
    detail->beforePrint = [&](ReportBand &band, bool &) {
        const long long code = rows.Value("CODIGO").AsInteger();
        sub->visible = code != 2;
        band.height = code == 3 ? 30 : 20;
    };

    const PageModel model = report.Produce();
    const ModelPage &page = model.pages.at(0);
    // The child prints under rows 1 and 3 only.
    EXPECT_EQ(page.FindAll("T_Filho").size(), 2u);
    QStringList order;
    for (const PlacedBand &band : page.bands)
        order << band.name + ":" + QString::number(band.rect.height());
    // Nothing stands between the second and third detail lines, and the new height reaches only
    // the third. The sub-report below it keeps its own 15.
    EXPECT_EQ(order, QStringList({"DetailBand1:20", "SubDetail:15", "DetailBand1:20",
                                  "DetailBand1:30", "SubDetail:15"}));
}

// Hooks run while printing, on the current row: before a band (changing what it shows) and
// after it is placed.
TEST_F(LayoutTest, HooksRunOnTheCurrentRowAroundEachBand)
{
    AddRows(2, "A");
    AddRows(1, "B");
    ReportBand *detail = Detail();
    auto dobro = std::make_unique<ReportLabel>("L_Dobro", "");
    // Add takes the item and returns a plain pointer to it, through which the hook below changes
    // the caption before each line.
    ReportLabel *label = detail->Add(std::move(dobro));
    QStringList events;
    // The table already stands on the row about to print, and the new caption is used for that
    // same line: codes 1, 2 and 3 print 2, 4 and 6.
    detail->beforePrint = [&](ReportBand &, bool &) {
        label->caption = QString::number(rows.Value("CODIGO").AsInteger() * 2);
        events << "before " + label->caption;
    };
    detail->afterPrint = [&](ReportBand &) { events << "after"; };
    ReportGroup *group = report.AddGroup("Grupo", "GRUPO");
    // A group header runs its hook with the table on the first row of the new group, so it reads B
    // before code 3 is printed.
    group->header().afterPrint = [&](ReportBand &) {
        events << "header " + rows.Value("GRUPO").AsString();
    };
    report.beforePrint = [&](Report &) { events << "report"; };

    const PageModel model = report.Produce();
    ASSERT_EQ(model.pages.size(), 1u);
    QStringList printed;
    for (const PlacedItem *item : model.pages[0].FindAll("L_Dobro"))
        printed << item->text;
    EXPECT_EQ(printed, QStringList({"2", "4", "6"}));
    // The report's hook comes first and only once. A group header comes before the first detail of
    // its group, and each detail finishes before the next begins.
    EXPECT_EQ(events, QStringList({"report", "header A", "before 2", "after", "before 4", "after",
                                   "header B", "before 6", "after"}));
}

// A memo that grows makes its band taller; the next band starts below it.
TEST_F(LayoutTest, StretchingMemoGrowsItsBand)
{
    rows.AddRow({Variant(1), Variant("A"), Variant(Decimal(1)), Variant(QString("curta"))});
    // About 300 characters in a width of 200 need many lines, far more than the band's 20 can
    // hold.
    rows.AddRow({Variant(2), Variant("A"), Variant(Decimal(2)),
                 Variant(QString("uma observação bem longa ").repeated(12))});
    // An empty memo after the long one checks that the growth does not carry over: this band must
    // be back at 20.
    rows.AddRow({Variant(3), Variant("A"), Variant(Decimal(3)), Variant()});
    ReportBand *detail = Detail(20);
    auto memo = std::make_unique<ReportDataText>("M_Obs", "OBS");
    memo->left = 100;
    memo->width = 200;
    memo->height = 17;
    memo->stretch = true;
    detail->Add(std::move(memo));

    const PageModel model = report.Produce();
    const auto details = model.pages.at(0).BandsOf(BandKind::Detail);
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0]->rect.height(), 20);
    // A loose lower bound, because the exact height depends on the fonts of the machine.
    EXPECT_GT(details[1]->rect.height(), 60);
    EXPECT_EQ(details[2]->rect.height(), 20);
    EXPECT_EQ(details[2]->rect.top(), details[1]->rect.bottom());
    const auto memos = model.pages[0].FindAll("M_Obs");
    ASSERT_EQ(memos.size(), 3u);
    // Only stretch was set on the memo, so the layout has to turn wrapping on itself; without it
    // the text would stay on one line and have nothing to grow by.
    EXPECT_TRUE(memos[1]->wordWrap);
    // The band grows just enough to hold the memo, so both end on the same line.
    EXPECT_EQ(memos[1]->rect.bottom(), details[1]->rect.bottom());
}

// A text that grows pushes what is designed below it down, and the boxes around it grow with it,
// so that nothing prints over its second line; what stands beside it stays.
TEST_F(LayoutTest, GrowingTextMovesWhatIsBelowAndStretchesBoxesAround)
{
    // One long and one short text share the same design, so the second line serves as the measure
    // for the first.
    rows.AddRow({Variant(1), Variant("A"), Variant(Decimal(1)),
                 Variant(QString("um nome de produto que ocupa muitas linhas ").repeated(6))});
    rows.AddRow({Variant(2), Variant("A"), Variant(Decimal(2)), Variant(QString("curto"))});
    ReportBand *detail = Detail(60);
    auto name = std::make_unique<ReportDataText>("M_Nome", "OBS");
    name->left = 100;
    // The name is designed from 2 to 18. The places of the three items below are chosen against
    // this span.
    name->top = 2;
    name->width = 200;
    name->height = 16;
    name->wordWrap = true;
    name->stretch = true;
    detail->Add(std::move(name));
    auto box = std::make_unique<ReportShape>("S_Caixa", ReportShape::Shape::Rectangle);
    box->left = 320;
    // Runs from 1 to 19 and so encloses the name's span in height, though it stands to the right
    // of it. The height alone makes it a box around the text.
    box->top = 1;
    box->width = 60;
    box->height = 18;
    detail->Add(std::move(box));
    auto below = std::make_unique<ReportLabel>("L_Observacao", "Observação:");
    below->left = 100;
    // Starts below the name's designed end at 18, so it has to move down by whatever the name
    // grows.
    below->top = 24;
    detail->Add(std::move(below));
    auto beside = std::make_unique<ReportLabel>("L_Codigo", "código");
    beside->left = 400;
    // Shares the name's top and therefore counts as standing beside it, not below.
    beside->top = 2;
    detail->Add(std::move(beside));

    const PageModel model = report.Produce();
    const ModelPage &page = model.pages.at(0);
    const auto details = page.BandsOf(BandKind::Detail);
    ASSERT_EQ(details.size(), 2u);
    const auto names = page.FindAll("M_Nome");
    const auto labels = page.FindAll("L_Observacao");
    const auto boxes = page.FindAll("S_Caixa");
    const auto codes = page.FindAll("L_Codigo");
    ASSERT_EQ(names.size(), 2u);
    // The long name grows by the lines it takes beyond the one the short name takes.
    const qreal grown = names[0]->rect.height() - names[1]->rect.height();
    // Makes sure the long text really grew; with no growth the comparisons below would hold
    // without proving anything.
    ASSERT_GT(grown, 30);
    EXPECT_GE(labels[0]->rect.top(), names[0]->rect.bottom());
    // The designed distance is kept. If the name grows by 64, the label moves from 24 to 88, the
    // box goes from 18 to 82 high and the band from 60 to 124.
    EXPECT_DOUBLE_EQ(labels[0]->rect.top() - details[0]->rect.top(), 24 + grown);
    EXPECT_DOUBLE_EQ(boxes[0]->rect.height(), 18 + grown);
    EXPECT_DOUBLE_EQ(codes[0]->rect.top() - details[0]->rect.top(), 2);
    EXPECT_DOUBLE_EQ(details[0]->rect.height(), 60 + grown);
    // A text that fits moves nothing.
    EXPECT_DOUBLE_EQ(labels[1]->rect.top() - details[1]->rect.top(), 24);
    EXPECT_DOUBLE_EQ(boxes[1]->rect.height(), 18);
    EXPECT_DOUBLE_EQ(details[1]->rect.height(), 60);
}

// A running count restarts with each group; a sum adds exact decimals.
TEST_F(LayoutTest, CountRestartsWithItsGroupAndSumIsExact)
{
    MemoryPipeline data({{"GRUPO", FieldType::String}, {"VALOR", FieldType::FMTBcd}});
    // Doubles cannot hold 0.1 and 0.2 exactly, so the values are parsed from text as decimals.
    // Group A adds up to 0.3 and group B to 1234.705.
    for (auto [group, value] :
         {std::pair{"A", "0.1"}, {"A", "0.2"}, {"B", "0.7"}, {"B", "1234.005"}})
        data.AddRow({Variant(group), Variant(Decimal::Parse(value))});
    Report r;
    r.pipeline = &data;
    ReportGroup *group = r.AddGroup("Grupo", "GRUPO");
    ReportBand *detail = r.AddBand(BandKind::Detail, "Detail", 20);
    auto seq = std::make_unique<ReportCalc>("C_Seq", ReportCalc::Function::Count);
    // Points to the group that restarts the count, so the group has to be added before this item
    // is set up.
    seq->resetGroup = group;
    detail->Add(std::move(seq));
    auto groupSum = std::make_unique<ReportCalc>("C_SomaGrupo", ReportCalc::Function::Sum, "VALOR");
    groupSum->resetGroup = group;
    groupSum->displayFormat = "#,0.00;-#,0.00";
    group->footer().height = 20;
    // The sum sits in the footer, so it must still hold its group's rows when the footer prints
    // and may restart only afterwards.
    group->footer().Add(std::move(groupSum));
    auto total = std::make_unique<ReportCalc>("C_Total", ReportCalc::Function::Sum, "VALOR");
    // Three decimals show the total without rounding: 0.3 + 1234.705 = 1235.005.
    total->displayFormat = "#,0.000";
    r.AddBand(BandKind::Summary, "Summary", 20)->Add(std::move(total));

    const PageModel model = r.Produce();
    QStringList seqs, sums;
    for (const PlacedItem *item : model.pages.at(0).FindAll("C_Seq"))
        seqs << item->text;
    for (const PlacedItem *item : model.pages[0].FindAll("C_SomaGrupo"))
        sums << item->text;
    // Each group counts 1 and 2 again; a count that ran on would end in 3 and 4.
    EXPECT_EQ(seqs, QStringList({"1", "2", "1", "2"}));
    // The half in 1234.705 rounds up to 1.234,71.
    EXPECT_EQ(sums, QStringList({"0,30", "1.234,71"}));
    // No reset group is set for the total, so it adds up all four rows across the group break.
    EXPECT_EQ(model.pages[0].Find("C_Total")->text, "1.235,005");
}

// A band taller than a whole page is placed once on its own page; the run still ends.
TEST_F(LayoutTest, BandTallerThanThePageDoesNotLoop)
{
    report.AddBand(BandKind::PageFooter, "Footer", 30);
    // Only 1017 units lie between the page's top and the footer, so a band of 2000 fits on no
    // page.
    Detail(2000);
    AddRows(3);
    const PageModel model = report.Produce();
    // A fresh page has to accept the band although it is too tall. Turning the page once more
    // would help nothing and would repeat without end.
    ASSERT_EQ(model.pages.size(), 3u);
    for (size_t p = 0; p < 3; ++p)
        EXPECT_EQ(CodesOn(model.pages[p]), std::vector<int>{int(p) + 1});
}

// Without rows a report prints its frame only when asked to.
TEST_F(LayoutTest, EmptyReportPrintsOnlyWhenAsked)
{
    report.AddBand(BandKind::Title, "Title", 30)
        ->Add(std::make_unique<ReportLabel>("L_Titulo", "Visualização"));
    report.AddBand(BandKind::PageFooter, "Footer", 30);
    Detail();

    // No rows are added in this test, so the flag alone decides between no pages and one.
    report.printIfEmpty = false;
    EXPECT_TRUE(report.Produce().pages.empty());

    report.printIfEmpty = true;
    // The same report is produced a second time, so the first run must leave nothing behind that
    // changes the next.
    const PageModel model = report.Produce();
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_NE(model.pages[0].Find("L_Titulo"), nullptr);
    // Title and footer make up the frame. A detail band needs a row and so stays out.
    EXPECT_TRUE(model.pages[0].BandsOf(BandKind::Detail).empty());
    EXPECT_EQ(model.pages[0].BandsOf(BandKind::PageFooter).size(), 1u);
}

// Page 1: page header, title, column header; later pages: page header and column header again.
// The first page's header and the last page's footer can be switched off.
TEST_F(LayoutTest, TitleOnceColumnHeaderOnEveryPage)
{
    report.AddBand(BandKind::PageHeader, "PageHeader", 40);
    report.AddBand(BandKind::Title, "Title", 30);
    report.AddBand(BandKind::ColumnHeader, "Columns", 18);
    report.AddBand(BandKind::PageFooter, "Footer", 30);
    Detail(100);
    // On the first page the bands above leave room from 126 to 1055, which is nine lines of 100.
    // The other three rows go to the second page.
    AddRows(12);

    // Takes the kinds of the first bands only. A page with fewer bands gives a shorter list, so
    // the comparison fails instead of reading past the end.
    auto kinds = [](const ModelPage &page, size_t count) {
        std::vector<BandKind> k;
        for (size_t i = 0; i < count && i < page.bands.size(); ++i)
            k.push_back(page.bands[i].kind);
        return k;
    };
    PageModel model = report.Produce();
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(kinds(model.pages[0], 4),
              (std::vector<BandKind>{BandKind::PageHeader, BandKind::Title, BandKind::ColumnHeader,
                                     BandKind::Detail}));
    EXPECT_EQ(
        kinds(model.pages[1], 3),
        (std::vector<BandKind>{BandKind::PageHeader, BandKind::ColumnHeader, BandKind::Detail}));
    EXPECT_EQ(model.pages[1].BandsOf(BandKind::Title).size(), 0u);

    report.pageHeaderOnFirstPage = false;
    report.pageFooterOnLastPage = false;
    // The report is laid out again with the two switches changed. Nine lines still fit on the
    // first page, so the page count stays at 2.
    model = report.Produce();
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(model.pages[0].bands.front().kind, BandKind::Title);
    // With the header gone the title moves up to the top margin, so no empty space of 40 remains.
    EXPECT_EQ(model.pages[0].bands.front().rect.top(), kTop);
    // Only the last page loses its footer and only the first page its header; the other page keeps
    // each of them.
    EXPECT_EQ(model.pages[0].BandsOf(BandKind::PageFooter).size(), 1u);
    EXPECT_EQ(model.pages[1].BandsOf(BandKind::PageHeader).size(), 1u);
    EXPECT_EQ(model.pages[1].BandsOf(BandKind::PageFooter).size(), 0u);
}

// Items aligned to the band and sized to their text end where the design says.
TEST_F(LayoutTest, AlignToBandAndAutoSize)
{
    // There is no detail band here; the row keeps the run from counting as an empty report.
    AddRows(1);
    ReportBand *header = report.AddBand(BandKind::PageHeader, "Header", 56);
    auto title = std::make_unique<ReportLabel>("QRLabel1", "Título do Relatório");
    title->alignment = Qt::AlignRight;
    title->alignToBand = true;
    title->autoSize = true;
    header->Add(std::move(title));
    auto left = std::make_unique<ReportLabel>("L_Esquerda", "x");
    // Alignment to the band overrides this position: the item must end up at the left margin, not
    // 300 further in.
    left->left = 300;
    left->alignToBand = true;
    header->Add(std::move(left));

    const PageModel model = report.Produce();
    const PlacedItem *placed = model.pages.at(0).Find("QRLabel1");
    ASSERT_NE(placed, nullptr);
    const qreal bandRight = report.page.LeftMargin() + report.page.ContentWidth();
    EXPECT_DOUBLE_EQ(placed->rect.right(), bandRight);
    // The width follows the text and so depends on the machine's fonts; the limits only exclude an
    // empty width and one that fills the band.
    EXPECT_GT(placed->rect.width(), 50);
    EXPECT_LT(placed->rect.width(), 300);
    EXPECT_EQ(model.pages[0].Find("L_Esquerda")->rect.left(), report.page.LeftMargin());
    EXPECT_EQ(report.page.ContentWidth(), 718);
}

// Data texts print through their display format, or as the pipeline shows the value.
TEST_F(LayoutTest, DataTextsPrintThroughTheirFormats)
{
    MemoryPipeline data({{"VALOR", FieldType::FMTBcd},
                         {"DATA", FieldType::DateTime},
                         {"IE", FieldType::String},
                         {"NULO", FieldType::FMTBcd}});
    data.AddRow({Variant(Decimal::Parse("-1234.5")), Variant(DateTime::EncodeDate(2024, 12, 31)),
                 Variant("123456789012"), Variant()});
    Report r;
    r.pipeline = &data;
    ReportBand *detail = r.AddBand(BandKind::Detail, "Detail", 20);
    struct Case {
        const char *item, *field, *format, *expected;
    };
    // The negative section supplies its own minus sign. Without a format, -1234.5 prints with no
    // thousands separator and no padding, and a date at midnight drops its time. The picture with
    // h:nn prints that midnight as 0:00.
    const Case cases[] = {
        {"valor", "VALOR", "#,0.00;-#,0.00", "-1.234,50"},
        {"valor_sem_formato", "VALOR", "", "-1234,5"},
        {"data", "DATA", "", "31/12/2024"},
        {"data_formatada", "DATA", "dd/mm/yyyy h:nn", "31/12/2024 0:00"},
        {"ie", "IE", "000.000.000.000;0;", "123.456.789.012"},
        {"nulo", "NULO", "#,0.00", ""},
    };
    // The case's label is also the item's name, by which the placed text is found again after the
    // run. The items may overlap in the band, as only their texts are checked.
    for (const Case &c : cases) {
        auto item = std::make_unique<ReportDataText>(c.item, c.field);
        item->displayFormat = c.format;
        detail->Add(std::move(item));
    }
    const PageModel model = r.Produce();
    for (const Case &c : cases) {
        const PlacedItem *item = model.pages.at(0).Find(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->text, QString(c.expected)) << c.item;
    }
    // The placed item keeps the typed value beside its printed text, so the number is still a
    // decimal after formatting.
    EXPECT_EQ(model.pages[0].Find("valor")->value.GetType(), Variant::Type::Decimal);
}

// An image field prints the row's picture; a row without one leaves the area empty.
TEST_F(LayoutTest, ImageFromBlobOrNothing)
{
    // A size of 20 by 10 differs from the item's 146 by 47, so the checks can tell the picture's
    // own size from the area it is printed in.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    // The buffer writes straight into the byte array, which holds the finished PNG once save
    // returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    MemoryPipeline data({{"LOGOTIPO", FieldType::Blob}});
    data.AddRow({Variant::Blob(png)});
    data.AddRow({Variant()});
    Report r;
    r.pipeline = &data;
    auto image = std::make_unique<ReportImage>("QRImage1");
    image->fieldName = "LOGOTIPO";
    image->width = 146;
    image->height = 47;
    image->stretch = true;
    r.AddBand(BandKind::Detail, "Detail", 50)->Add(std::move(image));

    const PageModel model = r.Produce();
    const auto images = model.pages.at(0).FindAll("QRImage1");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->kind, PlacedItem::Kind::Image);
    // The model carries the picture in its own size; stretching affects only the rectangle it is
    // to fill.
    EXPECT_EQ(images[0]->image.size(), QSize(20, 10));
    EXPECT_EQ(images[0]->rect.size(), QSizeF(146, 47));
    // The row without a picture still prints its band, though no image item is placed in it.
    EXPECT_EQ(model.pages[0].BandsOf(BandKind::Detail).size(), 2u);
}

} // namespace
