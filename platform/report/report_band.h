#pragma once
// A band: a horizontal strip of items that the layout prints at its place in the report (title,
// page header, column header, group header and footer, detail, summary, page footer), with its
// condition, its hooks, and the sub-reports that print under it.
#include "platform/report/report_items.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vex::platform {

class Report;

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

class SubReport;

class ReportBand {
public:
    ReportBand(BandKind kind, QString name, qreal height);
    ~ReportBand();
    ReportBand(const ReportBand &) = delete;
    ReportBand &operator=(const ReportBand &) = delete;

    BandKind kind() const { return kind_; }
    const QString &name() const { return name_; }

    qreal height;
    bool visible = true;
    QColor background; // invalid: none
    std::optional<QFont> font;

    // Checked each time the band is due; false leaves it out, taking no space.
    std::function<bool()> printWhen;
    // Runs each time the band is due, before its condition; may change items, clear `printBand`
    // to leave the band out, or change its height.
    std::function<void(ReportBand &band, bool &printBand)> beforePrint;
    // Runs after the band has been placed on a page.
    std::function<void(ReportBand &band)> afterPrint;

    template <typename T> T *Add(std::unique_ptr<T> item)
    {
        T *raw = item.get();
        items_.push_back(std::move(item));
        return raw;
    }
    // Removes and destroys an item of this band.
    void Remove(ReportItem *item);
    ReportItem *Find(const QString &name) const;
    const std::vector<std::unique_ptr<ReportItem>> &items() const { return items_; }
    // The rightmost edge of the items on the band (0 when empty).
    qreal RightEdge() const;

    // A sub-report prints its rows right under this band each time the band prints.
    SubReport *AddSubReport(std::unique_ptr<Report> child);
    const std::vector<std::unique_ptr<SubReport>> &subReports() const { return subReports_; }

private:
    BandKind kind_;
    QString name_;
    std::vector<std::unique_ptr<ReportItem>> items_;
    std::vector<std::unique_ptr<SubReport>> subReports_;
};

// A child report printed inline under a band of its master. Linked fields keep to the child's
// rows whose detail fields equal the master's current values; the child's page header and footer
// are not used (the master's pages carry on).
class SubReport {
public:
    explicit SubReport(std::unique_ptr<Report> report);
    ~SubReport();

    Report &report() const { return *report_; }
    bool visible = true;
    std::vector<std::pair<QString, QString>> links; // (master field, detail field)

private:
    std::unique_ptr<Report> report_;
};

} // namespace vex::platform
