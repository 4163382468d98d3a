#pragma once
// The page header and footer the two report bases share, drawn from the measures of each: the
// logo and title on top, under them a line, and at the foot a line, the maker's line, the date
// and time of issue and the page number.
#include "platform/report/report.h"

#include <QRectF>
#include <QString>

struct DesenhoBase {
    qreal alturaCabecalho;
    QRectF logotipo;
    QString fonteTitulo;
    qreal topoTitulo;
    QString nomeLinhaCabecalho;
    qreal alturaRodape;
    QString nomeLinhaRodape;
    QString fabricante;
    bool fabricanteNaBanda; // aligned to the band's left edge
    qreal topoRodape;
    qreal emissao;
    qreal dataHora;
    qreal larguraDataHora;
    qreal pagina;
    qreal numeroPagina;
};

struct ItensBase {
    vex::platform::ReportBand *cabecalho;
    vex::platform::ReportImage *logotipo;
    vex::platform::ReportLabel *titulo;
    vex::platform::ReportShape *linhaCabecalho;
    vex::platform::ReportBand *rodape;
    vex::platform::ReportShape *linhaRodape;
    vex::platform::ReportLabel *fabricante;
    vex::platform::ReportLabel *emissao;
    vex::platform::ReportSystemData *dataHora;
    vex::platform::ReportLabel *pagina;
    vex::platform::ReportSystemData *numeroPagina;
};

// Sets the report up as a base (A4 portrait, 10 mm margins, Arial 10) and adds its header and
// footer.
ItensBase MontaBase(vex::platform::Report &relatorio, const DesenhoBase &desenho);

QFont FonteRelatorio(const QString &family, qreal points, bool bold = false);
