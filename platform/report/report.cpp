/*
 * Builds up a report's bands and groups, owns them, and hands the whole to a fresh ReportLayout
 * each time pages are produced. The layout fetches bands by kind and takes groups in the order of
 * addition.
 */
#include "platform/report/report.h"

#include "platform/report/report_layout.h"

#include <stdexcept>

namespace vex::platform {

// `name_` is declared before both bands and so is initialised first; they must read it, as `name`
// has been moved from. A group "City" gets "CityHeader" and "CityFooter".
ReportGroup::ReportGroup(QString name, QString fieldName)
    : fieldName(std::move(fieldName)), name_(std::move(name)),
      header_(BandKind::GroupHeader, name_ + QStringLiteral("Header"), 0),
      footer_(BandKind::GroupFooter, name_ + QStringLiteral("Footer"), 0)
{
}

Report::Report(QObject *owner) : QObject(owner)
{
    font = QFont(QStringLiteral("Arial"));
    font.setPointSizeF(10);
}

Report::~Report() = default;

ReportBand *Report::AddBand(BandKind kind, const QString &name, qreal height)
{
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter)
        throw std::invalid_argument("group bands belong to their group");
    // Destroys the earlier band of this kind with its items, so pointers to them end here.
    std::erase_if(bands_,
                  [kind](const std::unique_ptr<ReportBand> &b) { return b->kind() == kind; });
    bands_.push_back(std::make_unique<ReportBand>(kind, name, height));
    return bands_.back().get();
}

ReportBand *Report::band(BandKind kind) const
{
    for (const auto &b : bands_) {
        if (b->kind() == kind)
            return b.get();
    }
    return nullptr;
}

ReportGroup *Report::AddGroup(const QString &name, const QString &fieldName)
{
    groups_.push_back(std::make_unique<ReportGroup>(name, fieldName));
    return groups_.back().get();
}

DateTime Report::PrintTime() const
{
    return printTime_ ? *printTime_ : DateTime::Now();
}

PageModel Report::Produce()
{
    return ReportLayout(*this).Run();
}

} // namespace vex::platform
