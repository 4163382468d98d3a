#pragma once
// The detail of the demo pair: edits one material of the list's query in a modal window and
// saves it in a transaction, as the system's detail screens do.
#include "platform/db/db.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_numeric_edit.h"
#include "platform/ui/form.h"

#include <QPushButton>

class TF_DemoMaterialDetalhe : public vex::platform::Form {
public:
    explicit TF_DemoMaterialDetalhe(QWidget *owner);

    // components
    QPushButton *B_Grava;
    QPushButton *B_Sair;
    vex::platform::DBEdit *DBE_Codigo;
    vex::platform::DBEdit *DBE_Nome;
    vex::platform::DBNumericEdit *DBE_Quantidade;
    vex::platform::DataSource *DS_Material;
    vex::platform::Query *MainTable = nullptr;

    // protocol of the list
    void NovoRegistro(vex::platform::Query &table);
    void AlteraRegistro(vex::platform::Query &table);
    void ExcluiRegistro(vex::platform::Query &table);
    void Grava();

    // handlers
    void FormClose(vex::platform::CloseAction &action) override;
    void B_GravaClick();
    void B_SairClick();
    void MainTableBeforePost(vex::platform::Dataset &dataset);

private:
    void Mostra(vex::platform::Query &table);
};
