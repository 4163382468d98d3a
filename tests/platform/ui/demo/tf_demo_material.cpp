/*
 * Builds a list window in code: a query feeds a read-only grid through a data source, and the
 * buttons hand that same query to the detail form. The detail thus works on the list's current
 * row, and the grid follows without a reload. FormCreate has to run before a button is clicked
 * because it sets F_Detalhe, and the rows load when the form is shown.
 */
#include "tests/platform/ui/demo/tf_demo_material.h"

#include "platform/ui/connect.h"
#include "tests/platform/ui/demo/tf_demo_material_detalhe.h"

#include <QVBoxLayout>

using namespace vex::platform;

TF_DemoMaterial::TF_DemoMaterial(Database &database)
    : Form(nullptr), B_Novo(new QPushButton("&Novo", this)),
      B_Altera(new QPushButton("&Altera", this)), B_Exclui(new QPushButton("&Exclui", this)),
      Grid(new DBGrid(this)), MainTable(new Query(this)), UPD_MainTable(new UpdateSQL(this)),
      DS_MainTable(new DataSource(this))
{
    setWindowTitle("Materiais");
    auto *layout = new QVBoxLayout(this);
    for (QWidget *button : {B_Novo, B_Altera, B_Exclui})
        layout->addWidget(button);
    layout->addWidget(Grid);

    MainTable->SetDatabase(&database);
    MainTable->SQL.SetText(R"(
SELECT M.CODIGO, M.NOME, M.QUANTIDADE
  FROM UIT.MATERIAL M
/* Clausula WHERE */
/* Clausula ORDER BY */
 ORDER BY M.CODIGO
)");
    // Posted rows wait in the query until ApplyUpdates sends them through the statements below, so
    // the detail can save inside one transaction.
    MainTable->SetCachedUpdates(true);
    UPD_MainTable->InsertSQL.SetText(
        "INSERT INTO UIT.MATERIAL (CODIGO, NOME, QUANTIDADE) VALUES (:CODIGO, :NOME, :QUANTIDADE)");
    // The key can be edited too, so the row is found by its former value: changing 4 to 7 sets
    // CODIGO = 7 where CODIGO = 4.
    UPD_MainTable->ModifySQL.SetText("UPDATE UIT.MATERIAL SET CODIGO = :CODIGO, NOME = :NOME, "
                                     "QUANTIDADE = :QUANTIDADE WHERE CODIGO = :OLD_CODIGO");
    UPD_MainTable->DeleteSQL.SetText("DELETE FROM UIT.MATERIAL WHERE CODIGO = :OLD_CODIGO");
    MainTable->SetUpdateObject(UPD_MainTable);
    DS_MainTable->SetDataSet(MainTable);

    Grid->AddColumn("CODIGO", "Código", 60);
    Grid->AddColumn("NOME", "Nome", 200);
    Grid->AddColumn("QUANTIDADE", "Quantidade", 80).SetFooter(Summary::Sum, ",0.00");
    Grid->SetReadOnly(true);
    Grid->SetDataSource(DS_MainTable);

    Connect(B_Novo, &QPushButton::clicked, this, &TF_DemoMaterial::B_NovoClick);
    Connect(B_Altera, &QPushButton::clicked, this, &TF_DemoMaterial::B_AlteraClick);
    Connect(B_Exclui, &QPushButton::clicked, this, &TF_DemoMaterial::B_ExcluiClick);
}

void TF_DemoMaterial::FormCreate()
{
    F_Detalhe = CreateForm<TF_DemoMaterialDetalhe>(this);
}

void TF_DemoMaterial::FormShow()
{
    MainTable->Open();
}

void TF_DemoMaterial::B_NovoClick()
{
    F_Detalhe->NovoRegistro(*MainTable);
}

void TF_DemoMaterial::B_AlteraClick()
{
    F_Detalhe->AlteraRegistro(*MainTable);
}

void TF_DemoMaterial::B_ExcluiClick()
{
    F_Detalhe->ExcluiRegistro(*MainTable);
}
