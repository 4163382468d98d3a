#include "core/reports/colunas_listagem.h"

#include "core/reports/desenho_base.h"

using namespace vex::platform;

namespace {

// The gap the report's add operation leaves after the items already on a band.
constexpr qreal kIntervalo = 10;

} // namespace

void MontaColunas(PecasListagem &pecas, const std::vector<ColunaListagem> &colunas)
{
    Report &relatorio = pecas.relatorio;
    QFont negrito = relatorio.font;
    negrito.setBold(true);

    for (const ColunaListagem &coluna : colunas) {
        auto titulo =
            std::make_unique<ReportLabel>(QStringLiteral("Titulo_") + coluna.campo, coluna.titulo);
        titulo->left = pecas.cabecalhoColunas.RightEdge() + kIntervalo;
        titulo->width = coluna.largura;
        titulo->font = negrito;
        titulo->alignment = coluna.alinhamentoTitulo;
        ReportLabel *rotulo = pecas.cabecalhoColunas.Add(std::move(titulo));

        auto dado =
            std::make_unique<ReportDataText>(QStringLiteral("Campo_") + coluna.campo, coluna.campo);
        dado->left = rotulo->left;
        dado->width = rotulo->width;
        dado->alignment = coluna.alinhamento;
        ReportDataText *texto = pecas.detalhe.Add(std::move(dado));

        const qreal fim = texto->left + texto->width;
        if (fim > relatorio.page.ContentWidth() &&
            relatorio.page.orientation == PageOrientation::Portrait) {
            relatorio.page.orientation = PageOrientation::Landscape;
            for (ReportItem *item : pecas.rodapeMovel)
                item->left += kDeslocamentoPaisagem;
        }
        if (fim > relatorio.page.ContentWidth()) {
            pecas.cabecalhoColunas.Remove(rotulo);
            pecas.detalhe.Remove(texto);
        }
    }
}
