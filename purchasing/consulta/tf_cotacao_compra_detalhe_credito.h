#pragma once
// The credits of a participant's supplier not yet identified against payables (from returned
// goods), with their pending values; "Detalhes" shows one of them, read-only, with the payments
// identified against it. The caller opens Q_Credito with the supplier's code, shows the view
// modally and frees it.
#include "core/bases/tf_single_form.h"

class QToolButton;

namespace vex::platform {
class DataSource;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_CotacaoCompraDetalheCredito : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheCredito(QWidget *owner = nullptr);

    // components
    QToolButton *b_detalhes;
    vex::platform::DBGrid *DBGrid1;
    vex::platform::Query *Q_Credito;
    vex::platform::DataSource *DS_Credito;

    // handlers
    void b_detalhesClick();
};

extern TF_CotacaoCompraDetalheCredito *F_CotacaoCompraDetalheCredito;
