/*
 * Builds the frame that reports start from: an A4 portrait page, a header band with logo, title
 * and rule, and a footer band with rule, maker's text, issue time and page number. MontaBase takes
 * what varies between designs from DesenhoBase and returns pointers to the bands and items in
 * ItensBase, so the caller can still adjust them. Adiciona creates the items and hands them to
 * their band.
 */
#include "core/reports/desenho_base.h"

#include "core/reports/logotipo_relatorio.h"

using namespace vex::platform;

namespace {

// Sets the geometry, then moves the item into the band; the returned pointer only borrows it. The
// remaining arguments go on to the constructor of T.
template <typename T, typename... Args>
T *Adiciona(ReportBand *band, qreal left, qreal top, qreal width, qreal height, Args &&...args)
{
    auto item = std::make_unique<T>(std::forward<Args>(args)...);
    item->left = left;
    item->top = top;
    item->width = width;
    item->height = height;
    return band->Add(std::move(item));
}

// Labels and system data size themselves to their text, as on the design.
template <typename T, typename... Args>
T *AdicionaTexto(ReportBand *band, qreal left, qreal top, qreal width, Args &&...args)
{
    T *item = Adiciona<T>(band, left, top, width, 17, std::forward<Args>(args)...);
    item->autoSize = true;
    return item;
}

} // namespace

QFont FonteRelatorio(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    // Takes fractional sizes; Qt refuses a size of 0 or less and keeps the previous one.
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

ItensBase MontaBase(Report &relatorio, const DesenhoBase &d)
{
    relatorio.page = PageSetup::A4(PageOrientation::Portrait, 10);
    relatorio.font = FonteRelatorio(QStringLiteral("Arial"), 10);
    // Read after the page is set, since both rules and the page number take their width from it.
    const qreal largura = relatorio.page.ContentWidth();
    ItensBase i;

    i.cabecalho =
        relatorio.AddBand(BandKind::PageHeader, QStringLiteral("QRBand2"), d.alturaCabecalho);
    i.logotipo =
        Adiciona<ReportImage>(i.cabecalho, d.logotipo.left(), d.logotipo.top(), d.logotipo.width(),
                              d.logotipo.height(), QStringLiteral("QRImage1"));
    i.logotipo->stretch = true;
    i.logotipo->picture = LogotipoDesenho();
    i.titulo =
        AdicionaTexto<ReportLabel>(i.cabecalho, 400, d.topoTitulo, 318, QStringLiteral("QRLabel1"),
                                   QStringLiteral("Título do Relatório"));
    // Replaces the report's 10 point font for this item, and the next line raises the helper's
    // height of 17 to suit the larger text.
    i.titulo->font = FonteRelatorio(d.fonteTitulo, 14);
    i.titulo->height = 23;
    i.titulo->alignment = Qt::AlignRight;
    i.titulo->alignToBand = true;
    // The rule fills the last 6 units of the band: in a header 100 high it starts at 94. A change
    // of the header height therefore moves it along.
    i.linhaCabecalho =
        Adiciona<ReportShape>(i.cabecalho, 0, d.alturaCabecalho - 6, largura, 6,
                              d.nomeLinhaCabecalho, ReportShape::Shape::HorizontalLine);

    i.rodape = relatorio.AddBand(BandKind::PageFooter, QStringLiteral("QRBand4"), d.alturaRodape);
    // Sits at the top edge of the footer and is 6 high; the texts below share topoRodape, which
    // keeps them on one line.
    i.linhaRodape = Adiciona<ReportShape>(i.rodape, 0, 0, largura, 6, d.nomeLinhaRodape,
                                          ReportShape::Shape::HorizontalLine);
    i.fabricante = AdicionaTexto<ReportLabel>(i.rodape, 2, d.topoRodape, 200,
                                              QStringLiteral("QRLabel4"), d.fabricante);
    i.fabricante->alignToBand = d.fabricanteNaBanda;
    i.emissao = AdicionaTexto<ReportLabel>(i.rodape, d.emissao, d.topoRodape, 55,
                                           QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"));
    i.dataHora = AdicionaTexto<ReportSystemData>(i.rodape, d.dataHora, d.topoRodape,
                                                 d.larguraDataHora, QStringLiteral("QRSysData1"),
                                                 ReportSystemData::Data::DateTime);
    i.pagina = AdicionaTexto<ReportLabel>(i.rodape, d.pagina, d.topoRodape, 50,
                                          QStringLiteral("QRLabel6"), QStringLiteral("Página:"));
    // The width is whatever remains to the right of its start, so the item ends at the content
    // edge wherever the design puts it: with a content width of 700 and a start of 660 it gets 40.
    i.numeroPagina = AdicionaTexto<ReportSystemData>(
        i.rodape, d.numeroPagina, d.topoRodape, largura - d.numeroPagina,
        QStringLiteral("QRSysData2"), ReportSystemData::Data::PageNumber);
    i.numeroPagina->alignment = Qt::AlignRight;
    i.numeroPagina->alignToBand = true;
    return i;
}
