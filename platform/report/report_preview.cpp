/*
 * Builds a window with a row of buttons, a page viewer and a status line around one report, and
 * has the viewer lay the report out when the form is shown. Navigation, zoom and printing are
 * passed on to the viewer, which holds the finished pages. Printing and saving both use those held
 * pages, so neither produces the report again. Status text flows the other way, from the viewer's
 * signal to the label.
 */
#include "platform/report/report_preview.h"

#include "platform/report/pdf_device.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/report/spreadsheet_device.h"
#include "platform/ui/connect.h"
#include "platform/ui/dialog_service.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vex::platform {
namespace {

QToolButton *Button(QWidget *parent, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

} // namespace

ReportPreview::ReportPreview(Report &report, QWidget *owner) : Form(owner), report_(report)
{
    setWindowTitle(report.title.isEmpty() ? tr("Visualização") : report.title);
    setWindowState(Qt::WindowMaximized);

    auto *bar = new QHBoxLayout;
    B_Primeira = Button(this, tr("|<"), tr("Primeira página"));
    B_Anterior = Button(this, tr("<"), tr("Página anterior"));
    B_Proxima = Button(this, tr(">"), tr("Próxima página"));
    B_Ultima = Button(this, tr(">|"), tr("Última página"));
    CB_Zoom = new QComboBox(this);
    // CB_ZoomChange switches on these positions, so reordering the entries means reordering its
    // cases.
    CB_Zoom->addItems({tr("Página Inteira"), tr("Largura da Página"), tr("100%")});
    B_Imprime = Button(this, tr("&Imprime"), tr("Imprime o relatório"));
    B_Salva = Button(this, tr("&Salva"), tr("Salva o relatório em arquivo"));
    B_Fecha = Button(this, tr("&Fecha"), tr("Fecha a visualização"));
    for (QWidget *w : std::initializer_list<QWidget *>{B_Primeira, B_Anterior, B_Proxima, B_Ultima,
                                                       CB_Zoom, B_Imprime, B_Salva, B_Fecha})
        bar->addWidget(w);
    bar->addStretch();

    Viewer = new ReportViewer(this);
    Viewer->SetReport(&report);
    // Matches the combo's first entry, which is current from the start; the viewer's own default
    // is page width.
    Viewer->SetZoomSetting(ReportViewer::ZoomSetting::WholePage);
    L_Status = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(Viewer, 1);
    layout->addWidget(L_Status);

    Connect(B_Primeira, &QToolButton::clicked, Viewer, [this] { Viewer->FirstPage(); });
    Connect(B_Anterior, &QToolButton::clicked, Viewer, [this] { Viewer->PriorPage(); });
    Connect(B_Proxima, &QToolButton::clicked, Viewer, [this] { Viewer->NextPage(); });
    Connect(B_Ultima, &QToolButton::clicked, Viewer, [this] { Viewer->LastPage(); });
    // Connected after the entries are added, so filling the combo does not trigger a zoom change.
    Connect(CB_Zoom, &QComboBox::currentIndexChanged, this, &ReportPreview::CB_ZoomChange);
    Connect(B_Imprime, &QToolButton::clicked, this, &ReportPreview::B_ImprimeClick);
    Connect(B_Salva, &QToolButton::clicked, this, &ReportPreview::B_SalvaClick);
    Connect(B_Fecha, &QToolButton::clicked, this, &ReportPreview::Close);
    connect(Viewer, &ReportViewer::statusChanged, L_Status, &QLabel::setText);
}

void ReportPreview::FormShow()
{
    Viewer->Generate();
}

void ReportPreview::B_ImprimeClick()
{
    Viewer->Print();
}

void ReportPreview::B_SalvaClick()
{
    const QString fileName = Dialogs().SaveFileName(
        tr("Salvar relatório"), tr("Arquivo PDF (*.pdf);;Planilha (*.xlsx)"), QString());
    // An empty name leaves without writing anything.
    if (!fileName.isEmpty())
        SaveTo(fileName);
}

void ReportPreview::CB_ZoomChange()
{
    switch (CB_Zoom->currentIndex()) {
    case 0:
        Viewer->SetZoomSetting(ReportViewer::ZoomSetting::WholePage);
        break;
    case 1:
        Viewer->SetZoomSetting(ReportViewer::ZoomSetting::PageWidth);
        break;
    // Index 2, the 100% entry, lands here, as would -1 for no selection.
    default:
        Viewer->SetZoomPercentage(100);
        break;
    }
}

void ReportPreview::SaveTo(const QString &fileName)
{
    // Only the text after the last dot counts, in either case: vendas.XLSX becomes a spreadsheet,
    // while vendas.xlsx.pdf and a name without a suffix become PDFs. The filter picked in the save
    // dialog plays no part.
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0)
        WriteSpreadsheet(Viewer->Model(), fileName);
    else
        WritePdf(Viewer->Model(), fileName);
}

} // namespace vex::platform
