#pragma once
// The supplier credits list. In the purchasing screens it is created to hold one credit in
// Q_Credito for its detail window, which it creates with itself and frees with itself; it is
// not shown.
#include "core/bases/tf_entry_grid2.h"

namespace vex::platform {
class DataSource;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_IdentificacaoCreditoPagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_IdentificacaoCreditoPagar(QWidget *owner = nullptr);

    // components
    vex::platform::Query *Q_Credito;
    vex::platform::DataSource *DS_Credito;
    vex::platform::DBGrid *DBGrid1;

    // handlers
    void FormCreate() override;
    void FormDestroy() override;
};

extern TF_IdentificacaoCreditoPagar *F_IdentificacaoCreditoPagar;
