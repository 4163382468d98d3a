#pragma once
// The materials parameters of each company the session may use: the list of the rows, and the one
// dataset of the row that the editor binds to. The list owns the row's life: the defaults of a new
// row, the rule book every save goes through, the purchase-monitoring job after every post, and
// deletion.
#include "core/bases/tf_entry_grid2.h"

#include <memory>

class AgendaJobsParametros;
class EditorParametros;
class MonitoramentoCompras;
class TF_Parametros_Materiais_Detalhe;

namespace vex::platform {
class DataSource;
class Dataset;
class DBGrid;
class Query;
class UpdateSQL;
} // namespace vex::platform

class TF_Parametros_Materiais : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Parametros_Materiais(QWidget *owner = nullptr);
    ~TF_Parametros_Materiais() override;

    // components
    vex::platform::DBGrid *DBGrid1;
    vex::platform::Query *Q_Parametros;
    vex::platform::UpdateSQL *Upd_Parametros;
    vex::platform::DataSource *DS_Parametros;

    // The editor of the row, created with the list and freed with it; the list opens and deletes
    // rows through it.
    TF_Parametros_Materiais_Detalhe *Detalhe = nullptr;
    // What the rule book reads of the editor showing the row (the editor, unless replaced).
    EditorParametros *Editor = nullptr;
    // Schedules the row's server jobs while it is posted, and settles a deleted row's jobs.
    AgendaJobsParametros *Agenda;

    // handlers
    void FormCreate() override;
    void FormDestroy() override;
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void DBGrid1DblClick();
    void Q_ParametrosAfterOpen(vex::platform::Dataset &DataSet);
    void Q_ParametrosAfterInsert(vex::platform::Dataset &DataSet);
    void Q_ParametrosBeforePost(vex::platform::Dataset &DataSet);
    void Q_ParametrosAfterPost(vex::platform::Dataset &DataSet);

private:
    void CriaDatasets();
    void CriaGrade();
    // True, after telling the user, when the row's company has write-off users.
    bool EmpresaPossuiUsuarios();

    MonitoramentoCompras *Monitoramento;
};

// The list while it is open.
extern TF_Parametros_Materiais *F_Parametros_Materiais;
