/*
 * Gives a report its page header and footer and fills in the company logo when printing begins.
 * MontaBase creates the items from the measures given here, and the constructor keeps pointers to
 * them so that derived reports can move or hide them. At print time beforePrint leads through
 * F_Relatorio_DefaultBeforePrint to CarregaLogotipo.
 */
#include "core/reports/tf_relatorio_default.h"

#include "core/reports/desenho_base.h"
#include "core/reports/logotipo_relatorio.h"

using namespace vex::platform;

TF_Relatorio_Default::TF_Relatorio_Default(QObject *owner) : Report(owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default"));
    // The footer positions leave room for each other: the date starts at 484 and is 120 wide, so
    // it ends at 604, before the page label at 632.
    const ItensBase itens =
        MontaBase(*this, DesenhoBase{
                             .alturaCabecalho = 56,
                             .logotipo = QRectF(2, 2, 146, 47),
                             .fonteTitulo = QStringLiteral("Tahoma"),
                             .topoTitulo = 16,
                             .nomeLinhaCabecalho = QStringLiteral("QRShape1"),
                             .alturaRodape = 34,
                             .nomeLinhaRodape = QStringLiteral("QRShape2"),
                             .fabricante = QStringLiteral("ORBEQ - Sistemas Corporativos"),
                             .fabricanteNaBanda = false,
                             .topoRodape = 12,
                             .emissao = 425,
                             .dataHora = 484,
                             .larguraDataHora = 120,
                             .pagina = 632,
                             .numeroPagina = 688,
                         });
    QRBand2 = itens.cabecalho;
    QRImage1 = itens.logotipo;
    QRLabel1 = itens.titulo;
    QRShape1 = itens.linhaCabecalho;
    QRBand4 = itens.rodape;
    QRShape2 = itens.linhaRodape;
    QRLabel4 = itens.fabricante;
    QRLabel5 = itens.emissao;
    QRSysData1 = itens.dataHora;
    QRLabel6 = itens.pagina;
    QRSysData2 = itens.numeroPagina;
    printIfEmpty = false;

    // A derived report that assigns its own beforePrint replaces this one and must call
    // F_Relatorio_DefaultBeforePrint itself, or the logo is not loaded.
    beforePrint = [this](Report &) { F_Relatorio_DefaultBeforePrint(); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint()
{
    CarregaLogotipo();
}

void TF_Relatorio_Default::CarregaLogotipo()
{
    CarregaLogotipoEmpresa(*QRImage1);
}
