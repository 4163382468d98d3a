/*
 * Builds a listing whose columns and alignment depend on the kind of grid it comes from. The
 * constructor rearranges the inherited header and footer and adds the two bands used later.
 * CriaRelatorio filters the grid's columns by origin, takes each one's alignment from its field
 * type, and leaves the placing to MontaColunas.
 */
#include "core/reports/tf_listagem5.h"

#include "core/reports/desenho_base.h"
#include "platform/ui/db_grid.h"

using namespace vex::platform;

namespace {

// Right-justified: numbers in every kind of grid; texts and date-times too in the views.
Qt::Alignment AlinhamentoPorTipo(FieldType tipo, OrigemListagem origem)
{
    switch (tipo) {
    case FieldType::Integer:
    case FieldType::Largeint:
    case FieldType::Float:
    case FieldType::FMTBcd:
        return Qt::AlignRight;
    case FieldType::String:
    case FieldType::DateTime:
        // A DateTime column goes left from GradeDados but right from VisaoTabela or VisaoBandas,
        // while an Integer column goes right from all three.
        return origem == OrigemListagem::GradeDados ? Qt::AlignLeft : Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

TF_Listagem5::TF_Listagem5(QObject *owner) : TF_Relatorio_Default5(owner)
{
    setObjectName(QStringLiteral("F_Listagem5"));
    QRBand2->height = 66;
    QRImage1->height = 61;
    QRLabel1->top = 40;
    QRShape2->visible = false;
    ShapeRodape->visible = false;
    QRLabel5->left = 393;
    QRSysData1->left = 451;
    // The casts give the braced list one element type, which it needs because labels and system
    // data are different classes.
    for (ReportItem *item :
         {static_cast<ReportItem *>(QRLabel4), static_cast<ReportItem *>(QRLabel5),
          static_cast<ReportItem *>(QRSysData1), static_cast<ReportItem *>(QRLabel6),
          static_cast<ReportItem *>(QRSysData2)})
        item->top = 4;

    ColumnHeaderBand1 = AddBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    ColumnHeaderBand1->background = QColor(0xc0, 0xc0, 0xc0);
    DetailBand1 = AddBand(BandKind::Detail, QStringLiteral("DetailBand1"), 17);
    DetailBand1->font = FonteRelatorio(QStringLiteral("Arial"), 9);
}

TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::CriaRelatorio(DBGrid *Grid, OrigemListagem origem)
{
    if (!AssociaDataset(*this, pipeline_, Grid))
        return;
    std::vector<ColunaListagem> tomadas;
    for (const ColunaGrade &coluna : LeColunasGrade(*Grid)) {
        if (origem == OrigemListagem::VisaoBandas && !coluna.visivel)
            continue;
        const Qt::Alignment alinhamento = AlinhamentoPorTipo(coluna.tipo, origem);
        // The grid's own alignments are not used here: title and value both get the one worked out
        // from the type.
        tomadas.push_back({coluna.titulo, coluna.campo, coluna.largura, alinhamento, alinhamento});
    }
    PecasListagem pecas{
        *this, *ColumnHeaderBand1, *DetailBand1, {QRLabel5, QRSysData1, QRLabel6, QRSysData2}};
    MontaColunas(pecas, tomadas);
}
