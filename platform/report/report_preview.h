#pragma once
// The report's own preview window: the pages zoomed to fit, page by page, printed from here or
// saved to a file (PDF by default, or a spreadsheet).
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace vex::platform {

class Report;
class ReportViewer;

class ReportPreview : public Form {
    Q_OBJECT
public:
    ReportPreview(Report &report, QWidget *owner);

    ReportViewer *Viewer;
    QToolButton *B_Primeira;
    QToolButton *B_Anterior;
    QToolButton *B_Proxima;
    QToolButton *B_Ultima;
    QComboBox *CB_Zoom;
    QToolButton *B_Imprime;
    QToolButton *B_Salva;
    QToolButton *B_Fecha;
    QLabel *L_Status;

    void FormShow() override;
    void B_ImprimeClick();
    void B_SalvaClick();
    void CB_ZoomChange();

    // Writes the pages to a file, a spreadsheet when its name ends in ".xlsx", else a PDF.
    void SaveTo(const QString &fileName);

private:
    Report &report_;
};

} // namespace vex::platform
