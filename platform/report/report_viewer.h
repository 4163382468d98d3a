#pragma once
// Shows a report's pages on screen, one page at a time, scrolled inside the window: page
// navigation, zoom to the page width, the whole page or a percentage, and a status text.
#include "platform/report/page_model.h"

#include <QPointer>
#include <QScrollArea>

namespace vex::platform {

class Report;

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    // The report Generate() lays out (not owned).
    void SetReport(Report *report);
    Report *report() const { return report_; }
    // Lays the report out into the viewer and shows its first page.
    void Generate();
    // Shows pages laid out elsewhere.
    void SetModel(PageModel model);
    const PageModel &Model() const { return model_; }

    int PageCount() const { return int(model_.pages.size()); }
    // 1-based; 0 while there is no page.
    int AbsolutePageNo() const { return page_; }
    // Goes to a page (kept within the first and the last) and shows its top.
    void GotoPage(int page);
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(page_ - 1); }
    void NextPage() { GotoPage(page_ + 1); }
    void LastPage() { GotoPage(PageCount()); }

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void SetZoomSetting(ZoomSetting setting);
    int ZoomPercentage() const { return zoomPercentage_; }
    // Sets the zoom setting to a percentage.
    void SetZoomPercentage(int percentage);
    // Screen pixels per report unit as now shown.
    qreal Scale() const;

    // The grey space around the page, in pixels.
    int DeadSpace() const { return deadSpace_; }
    void SetDeadSpace(int pixels);
    // The step of one arrow key.
    int ScrollIncrement() const;

    QString StatusText() const { return status_; }

    // Prints the pages through the print dialog; false when the user cancels.
    bool Print();

signals:
    void pageChanged(int page);
    void statusChanged(const QString &text);
    // The pages went to the printer (the print dialog was accepted).
    void printed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class PageCanvas;
    void Relayout();
    void SetStatus(const QString &text);

    QPointer<Report> report_;
    PageModel model_;
    PageCanvas *canvas_;
    int page_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    int deadSpace_ = 30;
    QString status_;
};

} // namespace vex::platform
