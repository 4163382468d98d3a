/*
 * Turns a grid into a printed listing in two stages. The constructor moves the inherited header
 * and footer items and adds the column and detail bands. CriaRelatorio then ties the report to the
 * grid's dataset, gathers the visible columns and hands them with those bands to MontaColunas.
 */
#include "core/reports/tf_listagem.h"

#include "core/reports/desenho_base.h"
#include "platform/ui/db_grid.h"

using namespace vex::platform;

TF_Listagem::TF_Listagem(QObject *owner) : TF_Relatorio_Default(owner)
{
    setObjectName(QStringLiteral("F_Listagem"));
    QRBand2->height = 49;
    QRImage1->height = 41;
    QRShape1->visible = false;
    QRShape2->visible = false;
    QRLabel4->left = -2;
    QRLabel5->left = 435;
    QRSysData1->left = 496;
    QRLabel6->left = 624;
    QRSysData2->left = 676;
    QRSysData2->width = 42;
    QRSysData2->alignToBand = false;

    ColumnHeaderBand1 = AddBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 18);
    ColumnHeaderBand1->background = QColor(0xc0, 0xc0, 0xc0);
    DetailBand1 = AddBand(BandKind::Detail, QStringLiteral("DetailBand1"), 14);
    DetailBand1->font = FonteRelatorio(QStringLiteral("Arial"), 9);
}

TF_Listagem::~TF_Listagem() = default;

void TF_Listagem::CriaRelatorio(DBGrid *Grid)
{
    // The pipeline is a member, so what it holds lasts as long as the report and not just for this
    // call.
    if (!AssociaDataset(*this, pipeline_, Grid))
        return;
    std::vector<ColunaListagem> tomadas;
    for (const ColunaGrade &coluna : LeColunasGrade(*Grid)) {
        if (coluna.visivel)
            tomadas.push_back({coluna.titulo, coluna.campo, coluna.largura,
                               coluna.alinhamentoTitulo, coluna.alinhamento});
    }
    PecasListagem pecas{
        *this, *ColumnHeaderBand1, *DetailBand1, {QRLabel5, QRSysData1, QRLabel6, QRSysData2}};
    MontaColunas(pecas, tomadas);
}
