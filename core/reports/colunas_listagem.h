#pragma once
// Turning a grid's columns into a listing: a bold title on the column-header band and a data text
// on the detail band per column, placed left to right with a gap of 10. The first column that does
// not fit a portrait page turns the page to landscape (once) and moves the footer's right-hand
// items along; a column that still does not fit is left out, and later ones are still tried.
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"

#include <QString>

#include <memory>
#include <vector>

namespace vex::platform {
class DBGrid;
}

// A grid column as the listings read it: its title, field, width, whether it shows, the
// alignments the grid draws its title and values with, and its field's type.
struct ColunaGrade {
    QString titulo;
    QString campo;
    qreal largura;
    bool visivel;
    Qt::Alignment alinhamentoTitulo;
    Qt::Alignment alinhamento;
    vex::platform::FieldType tipo;
};

// Every column of the grid in order, hidden ones too.
std::vector<ColunaGrade> LeColunasGrade(const vex::platform::DBGrid &grade);

// Makes the grid's dataset the listing's: the pipeline follows the grid's data source. False,
// and no dataset on the report, when the grid has none.
bool AssociaDataset(vex::platform::Report &relatorio,
                    std::unique_ptr<vex::platform::DatasetPipeline> &pipeline,
                    const vex::platform::DBGrid *grade);

// A column as it goes on the listing.
struct ColunaListagem {
    QString titulo;
    QString campo;
    qreal largura;
    Qt::Alignment alinhamentoTitulo;
    Qt::Alignment alinhamento;
};

struct PecasListagem {
    vex::platform::Report &relatorio;
    vex::platform::ReportBand &cabecalhoColunas;
    vex::platform::ReportBand &detalhe;
    // The footer items that move right when the page turns to landscape.
    std::vector<vex::platform::ReportItem *> rodapeMovel;
};

// How far the footer items move when the page turns to landscape.
constexpr qreal kDeslocamentoPaisagem = 328;

void MontaColunas(PecasListagem &pecas, const std::vector<ColunaListagem> &colunas);
