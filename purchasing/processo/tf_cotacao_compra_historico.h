#pragma once
// The changed dates of a purchase process's quotation, newest first, read-only. The process list
// opens it for its current row.
#include "core/bases/tf_single_form5.h"

namespace vex::platform {
class DataSource;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_CotacaoCompraHistorico : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraHistorico(QWidget *owner = nullptr);

    // components
    vex::platform::Query *Q_Historico;
    vex::platform::DataSource *DS_Historico;
    vex::platform::DBGrid *DBGrid1;
};
