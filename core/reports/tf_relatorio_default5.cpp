/*
 * Builds a page frame from its own measures and asks for the logo at two moments, the start of the
 * report and the page header. The constructor has MontaBase create the items, keeps pointers to
 * them for derived reports and sets the two print handlers. Both handlers end in CarregaLogotipo,
 * where the image's tag stops a second load.
 */
#include "core/reports/tf_relatorio_default5.h"

#include "core/reports/desenho_base.h"
#include "core/reports/logotipo_relatorio.h"

using namespace vex::platform;

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *owner) : Report(owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    const ItensBase itens =
        MontaBase(*this, DesenhoBase{
                             .alturaCabecalho = 56,
                             .logotipo = QRectF(4, 2, 145, 47),
                             .fonteTitulo = QStringLiteral("Arial"),
                             .topoTitulo = 16,
                             .nomeLinhaCabecalho = QStringLiteral("QRShape2"),
                             .alturaRodape = 33,
                             .nomeLinhaRodape = QStringLiteral("ShapeRodape"),
                             .fabricante = QStringLiteral(" ORBEQ - Sistemas Corporativos"),
                             .fabricanteNaBanda = true,
                             .topoRodape = 12,
                             .emissao = 388,
                             .dataHora = 446,
                             .larguraDataHora = 68,
                             .pagina = 624,
                             .numeroPagina = 672,
                         });
    QRBand2 = itens.cabecalho;
    QRImage1 = itens.logotipo;
    QRLabel1 = itens.titulo;
    // QRShape2 is the header's line here; in TF_Relatorio_Default the same name is the footer's
    // line, so code moved between the bases would change the wrong one.
    QRShape2 = itens.linhaCabecalho;
    QRBand4 = itens.rodape;
    ShapeRodape = itens.linhaRodape;
    QRLabel4 = itens.fabricante;
    QRLabel5 = itens.emissao;
    QRSysData1 = itens.dataHora;
    QRLabel6 = itens.pagina;
    QRSysData2 = itens.numeroPagina;
    title = QStringLiteral("Visualização");
    printIfEmpty = true;

    beforePrint = [this](Report &) { QuickRepBeforePrint(); };
    QRBand2->beforePrint = [this](ReportBand &, bool &) { QRBand2BeforePrint(); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    // Does nothing after a load at the report's start. If the image was hidden then, its tag is
    // still 0 and the logo can load here once the image is visible.
    CarregaLogotipo();
}

void TF_Relatorio_Default5::CarregaLogotipo()
{
    CarregaLogotipoEmpresa(*QRImage1);
}
