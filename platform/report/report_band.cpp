/*
 * Holds a band's items and sub-reports as their owner; the raw pointers it returns stay valid
 * while the band keeps the object, whatever else is added.
 */
#include "platform/report/report_band.h"

#include "platform/report/report.h"

#include <algorithm>

namespace vex::platform {

ReportBand::ReportBand(BandKind kind, QString name, qreal height)
    : height(height), kind_(kind), name_(std::move(name))
{
}

ReportBand::~ReportBand() = default;

void ReportBand::Remove(ReportItem *item)
{
    std::erase_if(items_, [item](const std::unique_ptr<ReportItem> &i) { return i.get() == item; });
}

ReportItem *ReportBand::Find(const QString &name) const
{
    for (const auto &item : items_) {
        if (item->name == name)
            return item.get();
    }
    return nullptr;
}

qreal ReportBand::RightEdge() const
{
    // Starting at 0 keeps the result from going negative; hidden items count as well.
    qreal edge = 0;
    for (const auto &item : items_)
        edge = std::max(edge, item->left + item->width);
    return edge;
}

SubReport *ReportBand::AddSubReport(std::unique_ptr<Report> child)
{
    subReports_.push_back(std::make_unique<SubReport>(std::move(child)));
    return subReports_.back().get();
}

SubReport::SubReport(std::unique_ptr<Report> report) : report_(std::move(report)) {}

// Defined here because destroying the child needs the full Report type, which the header only
// declares.
SubReport::~SubReport() = default;

} // namespace vex::platform
