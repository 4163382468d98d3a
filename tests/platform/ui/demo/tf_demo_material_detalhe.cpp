/*
 * Edits a row of a query lent by the list. The entry methods put it in insert or edit, Mostra
 * binds the controls and runs the window, and Grava posts, applies and commits, clearing the
 * pending changes last. Grava needs MainTable, which Mostra sets; deleting works on the query
 * passed in and opens no window. Failures leave as exceptions, which skip the steps after them.
 */
#include "tests/platform/ui/demo/tf_demo_material_detalhe.h"

#include "platform/ui/connect.h"
#include "platform/ui/dialog_service.h"

#include <QFormLayout>

using namespace vex::platform;

TF_DemoMaterialDetalhe::TF_DemoMaterialDetalhe(QWidget *owner)
    : Form(owner), B_Grava(new QPushButton("&Grava", this)), B_Sair(new QPushButton("&Sair", this)),
      DBE_Codigo(new DBEdit(this)), DBE_Nome(new DBEdit(this)),
      DBE_Quantidade(new DBNumericEdit(this)), DS_Material(new DataSource(this))
{
    setWindowTitle("Material");
    SetKeyPreview(true);
    SetEnterAsTab(true);
    auto *layout = new QFormLayout(this);
    layout->addRow(B_Grava, B_Sair);
    layout->addRow("Código", DBE_Codigo);
    layout->addRow("Nome", DBE_Nome);
    layout->addRow("Quantidade", DBE_Quantidade);
    DBE_Codigo->SetDataSource(DS_Material);
    DBE_Codigo->SetDataField("CODIGO");
    DBE_Nome->SetDataSource(DS_Material);
    DBE_Nome->SetDataField("NOME");
    DBE_Quantidade->SetDataSource(DS_Material);
    DBE_Quantidade->SetDataField("QUANTIDADE");
    // Clicking a button leaves the focus in the edit being typed in, which is why FormClose clears
    // the focus itself.
    B_Grava->setFocusPolicy(Qt::NoFocus);
    B_Sair->setFocusPolicy(Qt::NoFocus);
    Connect(B_Grava, &QPushButton::clicked, this, &TF_DemoMaterialDetalhe::B_GravaClick);
    Connect(B_Sair, &QPushButton::clicked, this, &TF_DemoMaterialDetalhe::B_SairClick);
}

void TF_DemoMaterialDetalhe::Mostra(Query &table)
{
    MainTable = &table;
    MainTable->BeforePost = [this](Dataset &dataset) { MainTableBeforePost(dataset); };
    DS_Material->SetDataSet(MainTable);
    ShowModal();
    // Whatever was left unsaved goes when the window closes.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        MainTable->Cancel();
}

void TF_DemoMaterialDetalhe::NovoRegistro(Query &table)
{
    table.Insert();
    Mostra(table);
}

void TF_DemoMaterialDetalhe::AlteraRegistro(Query &table)
{
    table.Edit();
    Mostra(table);
}

void TF_DemoMaterialDetalhe::ExcluiRegistro(Query &table)
{
    if (Dialogs().Confirmation("Deseja excluir registro?") != mrYes)
        return;
    Database *db = table.GetDatabase();
    if (!db->InTransaction())
        db->StartTransaction();
    try {
        table.Delete();
        // Delete alone only changes the cached rows; this sends the statement, and on failure
        // CancelUpdates brings the row back.
        table.ApplyUpdates();
        db->Commit();
    } catch (...) {
        db->Rollback();
        table.CancelUpdates();
        throw;
    }
    table.CommitUpdates();
}

void TF_DemoMaterialDetalhe::Grava()
{
    Database *db = MainTable->GetDatabase();
    if (!db->InTransaction())
        db->StartTransaction();
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        db->Commit();
    } catch (...) {
        db->Rollback();
        // Post had succeeded and the server refused the row, so it is reopened for correction: a
        // new row with code 1, already taken, can be changed to 6 and saved again. A row refused
        // by Post is still in insert or edit and stays so.
        if (MainTable->State() == dsBrowse)
            MainTable->Edit();
        throw;
    }
    // Only after the commit, since a failed save needs the change still pending for the next try.
    MainTable->CommitUpdates();
}

void TF_DemoMaterialDetalhe::MainTableBeforePost(Dataset &dataset)
{
    // A material without a name cannot be told from the others in the lists.
    if (dataset.FieldByName("NOME")->AsString().trimmed().isEmpty()) {
        Dialogs().Warning("Informe o nome do material!");
        Abort();
    }
}

void TF_DemoMaterialDetalhe::B_GravaClick()
{
    Grava();
    Close();
}

void TF_DemoMaterialDetalhe::B_SairClick()
{
    Close();
}

void TF_DemoMaterialDetalhe::FormClose(CloseAction &action)
{
    if (!MainTable || !MainTable->CachedUpdates())
        return;
    // What is being typed counts: the focus leaves the control so that it reaches its field.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Modified covers the row being typed, UpdatesPending one that was posted but not yet saved.
    if (!MainTable->Modified() && !MainTable->UpdatesPending())
        return;
    switch (Dialogs().Confirmation("Dados alterados. Deseja gravar o registro?",
                                   Buttons::YesNoCancel)) {
    case mrYes:
        Grava();
        break;
    case mrNo:
        // Cancel drops only the edit under way; after a failed save the posted row is also pending
        // and needs CancelUpdates.
        MainTable->Cancel();
        MainTable->CancelUpdates();
        break;
    default:
        action = CloseAction::caNone;
        break;
    }
}
