#pragma once
// The first report base: A4 portrait, 10 mm margins, a page header with the company logo and the
// title, and a footer with the maker's line, the date and time of issue and the page number.
// Printed only when there are rows.
#include "platform/report/report.h"

class TF_Relatorio_Default : public vex::platform::Report {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject *owner = nullptr);

    // page header
    vex::platform::ReportBand *QRBand2;
    vex::platform::ReportImage *QRImage1;
    vex::platform::ReportLabel *QRLabel1;
    vex::platform::ReportShape *QRShape1;
    // page footer
    vex::platform::ReportBand *QRBand4;
    vex::platform::ReportShape *QRShape2;
    vex::platform::ReportLabel *QRLabel4;
    vex::platform::ReportLabel *QRLabel5;
    vex::platform::ReportSystemData *QRSysData1;
    vex::platform::ReportLabel *QRLabel6;
    vex::platform::ReportSystemData *QRSysData2;

    // handlers
    void F_Relatorio_DefaultBeforePrint();

private:
    void CarregaLogotipo();
};
