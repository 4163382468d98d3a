#pragma once
// The other pending purchase requests of a material, with the quantity each still asks for and
// their total, shown while a request is entered or viewed.
#include "core/bases/tf_consult_form5.h"
#include "platform/db/variant.h"

namespace vex::platform {
class DataSource;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_SolicitacoesPendentes : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_SolicitacoesPendentes(QWidget *owner = nullptr);

    // components
    vex::platform::Query *Q_SolicitacoesPendentes;
    vex::platform::DataSource *DS_SolicitacoesPendentes;
    vex::platform::DBGrid *DBGrid1;

    // Lists the pending requests of the material for the request given (number, year, date;
    // only its day counts), the warehouse and the company (0: all of them).
    void atualiza_Grid(const vex::platform::Variant &NumeroSolicitacao,
                       const vex::platform::Variant &AnoSolicitacao,
                       const vex::platform::Variant &Data,
                       const vex::platform::Variant &CodigoAlmoxarifado,
                       const vex::platform::Variant &CodigoEmpresa,
                       const vex::platform::Variant &CodigoMaterial);
};

// The view while it is shown.
extern TF_SolicitacoesPendentes *F_SolicitacoesPendentes;
