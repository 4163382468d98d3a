#pragma once
// The second report base: as the first, with its own measures, printed also without rows, and
// with the logo loaded by the page header as well as by the report.
#include "platform/report/report.h"

class TF_Relatorio_Default5 : public vex::platform::Report {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject *owner = nullptr);

    // page header
    vex::platform::ReportBand *QRBand2;
    vex::platform::ReportImage *QRImage1;
    vex::platform::ReportLabel *QRLabel1;
    vex::platform::ReportShape *QRShape2;
    // page footer
    vex::platform::ReportBand *QRBand4;
    vex::platform::ReportShape *ShapeRodape;
    vex::platform::ReportLabel *QRLabel4;
    vex::platform::ReportLabel *QRLabel5;
    vex::platform::ReportSystemData *QRSysData1;
    vex::platform::ReportLabel *QRLabel6;
    vex::platform::ReportSystemData *QRSysData2;

    // handlers
    void QuickRepBeforePrint();
    void QRBand2BeforePrint();

private:
    void CarregaLogotipo();
};
