#pragma once
// The purchase payment conditions register: the conditions of one group (the global ones, or
// those of one supplier), each edited with its instalments in the detail form.
#include "core/bases/tf_entry_grid5.h"

class QComboBox;
class QLabel;
class TF_CondicaoPagamentoCompraDetalhe;

namespace vex::platform {
class DataSource;
class Dataset;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_CondicaoPagamentoCompra : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_CondicaoPagamentoCompra(QWidget *owner = nullptr);

    // components
    QLabel *Label1;
    // The group choice: 0 "Globais", then each supplier that has conditions.
    QComboBox *DBLookupComboBox1;
    vex::platform::Query *Q_Grupo;
    vex::platform::DataSource *DS_Grupo;
    vex::platform::DBGrid *cxGrid1DBTableView1;
    TF_CondicaoPagamentoCompraDetalhe *F_CondicaoPagamentoCompraDetalhe = nullptr;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void DBLookupComboBox1CloseUp(int Index);
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void cxGrid1DBTableView1DblClick();
    void MainTableAfterOpen(vex::platform::Dataset &DataSet) override;
    void MainTableAfterInsert(vex::platform::Dataset &DataSet);

private:
    void CriaGrupo();
    void CriaGrade();
    // Reads the groups again and shows the current one in the choice.
    void AbreGrupos();
    // Lists the conditions of a group.
    void AbreLista(const vex::platform::Variant &CodigoGrupo);
};

// The register while its caller shows it.
extern TF_CondicaoPagamentoCompra *F_CondicaoPagamentoCompra;
