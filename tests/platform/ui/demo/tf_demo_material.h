#pragma once
// The list of the demo pair: the materials in a grid, with Novo, Altera and Exclui going through
// its detail form, which it creates once and frees with itself.
#include "platform/db/db.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"

#include <QPushButton>

class TF_DemoMaterialDetalhe;

class TF_DemoMaterial : public vex::platform::Form {
public:
    explicit TF_DemoMaterial(vex::platform::Database &database);

    // components
    QPushButton *B_Novo;
    QPushButton *B_Altera;
    QPushButton *B_Exclui;
    vex::platform::DBGrid *Grid;
    vex::platform::Query *MainTable;
    vex::platform::UpdateSQL *UPD_MainTable;
    vex::platform::DataSource *DS_MainTable;
    TF_DemoMaterialDetalhe *F_Detalhe = nullptr;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void B_NovoClick();
    void B_AlteraClick();
    void B_ExcluiClick();
};
