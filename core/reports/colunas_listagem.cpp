/*
 * Reads a grid's columns and lays chosen ones out as titles and values on a report. LeColunasGrade
 * describes the grid, AssociaDataset ties the report to the grid's data source, and MontaColunas
 * places one title and one data text per column. The placement keeps no running position of its
 * own: each column starts from the right edge of the title band, so the order of the list is the
 * order on paper.
 */
#include "core/reports/colunas_listagem.h"

#include "platform/db/data_source.h"
#include "platform/ui/db_grid.h"

using namespace vex::platform;

namespace {

// The gap the report's add operation leaves after the items already on a band.
constexpr qreal kIntervalo = 10;

// Drops the vertical flags, leaving the horizontal part alone.
Qt::Alignment Horizontal(const QVariant &alinhamento)
{
    return alinhamento.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
}

} // namespace

std::vector<ColunaGrade> LeColunasGrade(const DBGrid &grade)
{
    std::vector<ColunaGrade> colunas;
    DBGridModel *modelo = grade.Model();
    for (int i = 0; i < grade.ColumnCount(); ++i) {
        const GridColumn &coluna = grade.Column(i);
        // May be null for a column without a field; the values then stay left unless the column
        // sets an alignment, and the type is Unknown.
        const Field *campo = modelo->FieldOf(i);
        // Values take the column's alignment, else their field's, as the grid draws them.
        Qt::Alignment valores = Qt::AlignLeft;
        if (coluna.Alignment())
            valores = *coluna.Alignment() & Qt::AlignHorizontal_Mask;
        else if (campo && campo->GetAlignment() == Alignment::Right)
            valores = Qt::AlignRight;
        else if (campo && campo->GetAlignment() == Alignment::Center)
            valores = Qt::AlignHCenter;
        const QVariant titulo = modelo->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole);
        colunas.push_back({coluna.Caption(), coluna.FieldName(), qreal(coluna.Width()),
                           coluna.Visible(), Horizontal(titulo), valores,
                           campo ? campo->DataType() : FieldType::Unknown});
    }
    return colunas;
}

bool AssociaDataset(Report &relatorio, std::unique_ptr<DatasetPipeline> &pipeline,
                    const DBGrid *grade)
{
    DataSource *fonte = grade ? grade->GetDataSource() : nullptr;
    if (!fonte || !fonte->DataSet()) {
        // The report lets go of the pipeline before it is destroyed, so it is not left with a
        // dangling pointer.
        relatorio.pipeline = nullptr;
        pipeline.reset();
        return false;
    }
    pipeline = std::make_unique<DatasetPipeline>(fonte);
    // The report only borrows the pipeline; the caller's unique_ptr owns it and must keep it while
    // the report uses it.
    relatorio.pipeline = pipeline.get();
    return true;
}

void MontaColunas(PecasListagem &pecas, const std::vector<ColunaListagem> &colunas)
{
    Report &relatorio = pecas.relatorio;
    QFont negrito = relatorio.font;
    negrito.setBold(true);

    for (const ColunaListagem &coluna : colunas) {
        auto titulo =
            std::make_unique<ReportLabel>(QStringLiteral("Titulo_") + coluna.campo, coluna.titulo);
        // Read before the title joins the band. With a right edge of 100 and a width of 80, the
        // column runs from 110 to 190.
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
        // The portrait test makes the turn, and the footer shift with it, happen at most once.
        if (fim > relatorio.page.ContentWidth() &&
            relatorio.page.orientation == PageOrientation::Portrait) {
            relatorio.page.orientation = PageOrientation::Landscape;
            for (ReportItem *item : pecas.rodapeMovel)
                item->left += kDeslocamentoPaisagem;
        }
        // ContentWidth is read again, so a column that caused the turn is now measured against the
        // landscape width. Title and value leave together, to keep the two bands matched.
        if (fim > relatorio.page.ContentWidth()) {
            pecas.cabecalhoColunas.Remove(rotulo);
            pecas.detalhe.Remove(texto);
        }
    }
}
