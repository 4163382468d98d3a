/*
 * Turns a grid's columns into plain records for a listing to lay itself out from, one per column
 * in grid order. Alignment has two sources: the column's own setting, or else the field it shows,
 * looked up through the grid's dataset.
 */
#include "core/bases/colunas_grade.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/db_grid.h"

using namespace vex::platform;

namespace {

Qt::Alignment AlinhamentoDoCampo(const DBGrid &grade, const QString &campo)
{
    const Dataset *dados = grade.DataSet();
    const Field *field = dados ? dados->FindField(campo) : nullptr;
    // A grid without a dataset, or a column whose name matches no field, ends up left-aligned.
    if (!field)
        return Qt::AlignLeft;
    switch (field->GetAlignment()) {
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

std::vector<ColunaGrade> ColunasDaGrade(const DBGrid &grade)
{
    std::vector<ColunaGrade> colunas;
    for (int i = 0; i < grade.ColumnCount(); ++i) {
        const GridColumn &coluna = grade.Column(i);
        ColunaGrade tomada;
        tomada.titulo = coluna.Caption();
        tomada.campo = coluna.FieldName();
        tomada.largura = coluna.Width();
        tomada.visivel = coluna.Visible();
        // The argument of value_or is worked out even when the column has its own alignment, so
        // the lookup has to cope with every column.
        tomada.alinhamento =
            coluna.Alignment().value_or(AlinhamentoDoCampo(grade, coluna.FieldName()));
        tomada.alinhamentoTitulo = tomada.alinhamento;
        colunas.push_back(tomada);
    }
    return colunas;
}
