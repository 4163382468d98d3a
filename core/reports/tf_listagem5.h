#pragma once
// A listing of a grid built at run time on the second report base. Which columns it takes and how
// it aligns them depend on the kind of grid: a plain data grid and a table view give every
// column, hidden ones too; a banded view only the visible ones. Alignment follows the field's type.
#include "core/reports/colunas_listagem.h"
#include "core/reports/tf_relatorio_default5.h"
#include "platform/report/dataset_pipeline.h"

#include <memory>

namespace vex::platform {
class DBGrid;
}

// The kind of grid a listing is made from, as the screen's original grid was: a plain data grid,
// a table view or a banded view.
enum class OrigemListagem { GradeDados, VisaoTabela, VisaoBandas };

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject *owner = nullptr);
    ~TF_Listagem5() override;

    vex::platform::ReportBand *ColumnHeaderBand1;
    vex::platform::ReportBand *DetailBand1;

    // Builds the listing from the grid's columns; a grid without a dataset gives no column.
    void CriaRelatorio(vex::platform::DBGrid *Grid,
                       OrigemListagem origem = OrigemListagem::GradeDados);

private:
    std::unique_ptr<vex::platform::DatasetPipeline> pipeline_;
};
