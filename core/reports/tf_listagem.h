#pragma once
// A listing of whatever a list screen's grid shows, built at run time on the first report base:
// one column per visible grid column, titles and values aligned as in the grid.
#include "core/reports/colunas_listagem.h"
#include "core/reports/tf_relatorio_default.h"
#include "platform/report/dataset_pipeline.h"

#include <memory>

namespace vex::platform {
class DBGrid;
}

class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject *owner = nullptr);
    ~TF_Listagem() override;

    vex::platform::ReportBand *ColumnHeaderBand1;
    vex::platform::ReportBand *DetailBand1;

    // Builds the listing from the grid's visible columns; a grid without a dataset gives no column.
    void CriaRelatorio(vex::platform::DBGrid *Grid);

private:
    std::unique_ptr<vex::platform::DatasetPipeline> pipeline_;
};
