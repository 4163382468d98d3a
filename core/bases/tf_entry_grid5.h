#pragma once
// The second-generation list form: owns its query (with cached updates, its update object and
// data source), enables its buttons by the rows it has and the session's rights, keeps the filter
// criteria between filters while it is open, and follows the library's language in its captions.
#include "core/bases/dialogo_filtro.h"
#include "core/bases/tf_entry_grid_base.h"

#include <memory>

namespace vex::platform {
class DataSource;
class Dataset;
class UpdateSQL;
} // namespace vex::platform

class TF_EntryGrid5 : public TF_EntryGridBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *owner = nullptr);

    // components
    QToolButton *B_Localiza;
    QToolButton *B_Pesquisa_Principal;
    vex::platform::UpdateSQL *UPD_MainTable;
    vex::platform::DataSource *DS_MainTable;
    // The saved filter criteria, held in memory only.
    vex::platform::Query *Q_Criterio_Filtro2;

    // handlers
    void FormShow() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void B_FiltroClick() override;
    void B_PrintClick() override;
    virtual void B_LocalizaClick();
    // A derived form binds its grid's title click to it: sorts the grid's dataset ascending by
    // the column's field.
    void CliqueTitulo(vex::platform::DBGrid &Grid, int Column);
    virtual void MainTableAfterOpen(vex::platform::Dataset &DataSet);
    virtual void MainTableAfterPost(vex::platform::Dataset &DataSet);
    virtual void MainTableAfterDelete(vex::platform::Dataset &DataSet);
    // Novo by the insert right; Altera, Exclui (by the delete right) and Imprime by whether the
    // list has a row; a button a derived form hid is left alone; the menu items follow.
    void Ativa_Desativa_Botoes();
    void Retranslate() override;

protected:
    // The criteria dialog of this generation; none while it is not available.
    virtual std::unique_ptr<DialogoFiltroGlobal2> CriaFiltroGlobal2();
};
