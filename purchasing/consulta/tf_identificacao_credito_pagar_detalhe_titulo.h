#pragma once
// One payment identified against a supplier credit: its title, dates and amounts. The credit
// detail window creates it with itself and frees it with itself.
#include "core/bases/tf_detail_grid2.h"

namespace vex::platform {
class DataSource;
class DBEdit;
} // namespace vex::platform

class TF_IdentificacaoCreditoPagarDetalheTitulo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_IdentificacaoCreditoPagarDetalheTitulo(QWidget *owner = nullptr);

    // components: bound to the payments of the credit detail window
    vex::platform::DataSource *DS_Titulo = nullptr;
    vex::platform::DBEdit *DBEChave;
    vex::platform::DBEdit *DBETitulo;
    vex::platform::DBEdit *DBEEspecie;
    vex::platform::DBEdit *DBEData;
    vex::platform::DBEdit *DBEBruto;
    vex::platform::DBEdit *DBEAcrescimos;
    vex::platform::DBEdit *DBEDescontos;
    vex::platform::DBEdit *DBELiquido;

    // Binds the fields to the payments' data source.
    void LigaTitulos(vex::platform::DataSource *titulos);

    // handlers
    void FormCreate() override;
};
