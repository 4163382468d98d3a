#pragma once
// Lays a report out into pages: walks the pipeline, breaks groups, runs the band hooks, places
// the bands top to bottom and turns the page when the next band does not fit above the footer.
#include "platform/db/datetime.h"
#include "platform/db/decimal.h"
#include "platform/report/page_model.h"

#include <map>
#include <vector>

namespace vex::platform {

class Report;
class ReportBand;
class ReportCalc;
class ReportGroup;
class ReportItem;
class ReportPipeline;
class SubReport;

class ReportLayout {
public:
    explicit ReportLayout(Report &report);
    PageModel Run();

private:
    struct BuiltBand {
        std::vector<PlacedItem> items;
        std::vector<size_t> pageCountItems;
        qreal height = 0;
    };
    struct CalcState {
        long long count = 0;
        Decimal sum;
    };

    void RunReport(Report &report, int depth, const SubReport *link, Report *master);
    void RunRows(Report &report, int depth, const SubReport *link, Report *master);
    bool PrintBand(Report &report, ReportBand &band, int depth);
    BuiltBand BuildBand(Report &report, ReportBand &band) const;
    void PlaceBand(const ReportBand &band, BuiltBand built, int depth);

    void StartPage();
    void FinishPage(bool last);
    void NewPage();
    bool IsPageBand(const ReportBand &band) const;

    void ResetCalcs(Report &report, const ReportGroup *group);
    void AccumulateCalcs(Report &report);
    Variant CalcValue(const ReportCalc &calc) const;

    bool Matches(ReportPipeline &child, const SubReport *link, Report *master) const;
    bool FirstMatching(ReportPipeline &pipeline, const SubReport *link, Report *master) const;
    int NextMatching(ReportPipeline &pipeline, const SubReport *link, Report *master) const;

    Report &main_;
    PageModel model_;
    DateTime printTime_;
    qreal y_ = 0;
    qreal bodyTop_ = 0;
    qreal bodyBottom_ = 0;
    bool bodyPrinted_ = false;
    std::vector<std::pair<size_t, size_t>> pageCountItems_; // (page, item)
    std::map<const ReportCalc *, CalcState> calcs_;
};

} // namespace vex::platform
