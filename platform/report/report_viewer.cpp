/*
 * Keeps a laid-out page model and draws one page of it on a canvas inside a scroll area. Generate
 * hands its result to SetModel, and new pages, zoom, margin and size changes end in Relayout,
 * which sizes the canvas by Scale; the canvas paints with the same scale and margin. The page
 * number is 1-based, with 0 standing for an empty model.
 */
#include "platform/report/report_viewer.h"

#include "platform/report/page_painter.h"
#include "platform/report/print_job.h"
#include "platform/report/report.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace vex::platform {

namespace {
constexpr int kScrollIncrement = 20;
}

// The page as drawn: grey dead space around a white sheet.
class ReportViewer::PageCanvas : public QWidget {
public:
    explicit PageCanvas(ReportViewer *viewer) : QWidget(viewer), viewer_(viewer) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Mid));
        const int page = viewer_->page_;
        // With no pages only the grey is drawn, since there is no entry to index.
        if (page < 1)
            return;
        const ModelPage &model = viewer_->model_.pages[page - 1];
        const qreal scale = viewer_->Scale();
        const QRectF sheet(viewer_->deadSpace_, viewer_->deadSpace_, model.size.width() * scale,
                           model.size.height() * scale);
        painter.fillRect(sheet, palette().color(QPalette::Base));
        // Moving before scaling keeps the margin in pixels; the other order would multiply it by
        // the zoom.
        painter.translate(sheet.topLeft());
        painter.scale(scale, scale);
        PaintPage(painter, model);
    }

private:
    ReportViewer *viewer_;
};

ReportViewer::ReportViewer(QWidget *parent) : QScrollArea(parent), canvas_(new PageCanvas(this))
{
    setWidget(canvas_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    verticalScrollBar()->setSingleStep(kScrollIncrement);
    horizontalScrollBar()->setSingleStep(kScrollIncrement);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::SetReport(Report *report)
{
    report_ = report;
}

void ReportViewer::Generate()
{
    // The pointer is guarded, so this also covers a report already destroyed.
    if (!report_)
        return;
    SetStatus(tr("Gerando o relatório..."));
    SetModel(report_->Produce());
}

void ReportViewer::SetModel(PageModel model)
{
    model_ = std::move(model);
    // Set before Relayout, which indexes with it: an old page 7 would run past a new model of 2
    // pages.
    page_ = model_.pages.empty() ? 0 : 1;
    Relayout();
    verticalScrollBar()->setValue(0);
    emit pageChanged(page_);
    SetStatus(page_ == 0 ? tr("Nenhuma página")
                         : tr("Página %1 de %2").arg(page_).arg(PageCount()));
}

void ReportViewer::GotoPage(int page)
{
    if (model_.pages.empty())
        return;
    // The check above keeps the upper bound at 1 or more, as clamp needs. PriorPage on page 1 asks
    // for 0 and stays on 1, scrolled to the top, with no pageChanged.
    page = std::clamp(page, 1, PageCount());
    const bool moved = page != page_;
    page_ = page;
    Relayout();
    verticalScrollBar()->setValue(0);
    canvas_->update();
    if (moved) {
        emit pageChanged(page_);
        SetStatus(tr("Página %1 de %2").arg(page_).arg(PageCount()));
    }
}

void ReportViewer::SetZoomSetting(ZoomSetting setting)
{
    zoomSetting_ = setting;
    Relayout();
}

void ReportViewer::SetZoomPercentage(int percentage)
{
    zoomPercentage_ = std::max(percentage, 1);
    zoomSetting_ = ZoomSetting::Percentage;
    Relayout();
}

qreal ReportViewer::Scale() const
{
    const QSizeF page = model_.pages.empty()
                            ? QSizeF(model_.setup.PageWidth(), model_.setup.PageHeight())
                            : model_.pages[std::max(page_, 1) - 1].size;
    // The margin is taken off both sides: a viewport 860 wide with 30 of dead space leaves 800, so
    // a page 400 units wide gets scale 2 by width. The floors of 1 keep the scale positive in a
    // tiny window.
    const QSize room = viewport()->size() - QSize(2 * deadSpace_, 2 * deadSpace_);
    const qreal byWidth = std::max<qreal>(room.width(), 1) / page.width();
    switch (zoomSetting_) {
    case ZoomSetting::PageWidth:
        return byWidth;
    case ZoomSetting::WholePage:
        return std::min(byWidth, std::max<qreal>(room.height(), 1) / page.height());
    case ZoomSetting::Percentage:
        break;
    }
    return zoomPercentage_ / 100.0;
}

void ReportViewer::SetDeadSpace(int pixels)
{
    deadSpace_ = std::max(pixels, 0);
    Relayout();
}

int ReportViewer::ScrollIncrement() const
{
    return verticalScrollBar()->singleStep();
}

bool ReportViewer::Print()
{
    const auto request = AskPrintOptions(PageCount());
    if (!request)
        return false;
    PrintPages(model_, *request);
    emit printed();
    return true;
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The fitted zooms depend on the viewport's size.
    Relayout();
}

void ReportViewer::Relayout()
{
    const QSizeF page = page_ > 0 ? model_.pages[page_ - 1].size : QSizeF();
    const qreal scale = Scale();
    canvas_->resize(int(page.width() * scale) + 2 * deadSpace_,
                    int(page.height() * scale) + 2 * deadSpace_);
    // A page of the same size leaves resize with nothing to do, so the repaint is asked for here.
    canvas_->update();
}

void ReportViewer::SetStatus(const QString &text)
{
    status_ = text;
    emit statusChanged(status_);
}

} // namespace vex::platform
