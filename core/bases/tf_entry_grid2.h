#pragma once
// The first-generation list form: shows the rows of its query, reads the session's rights when
// shown, re-sorts by a clicked column title, filters through the filter dialog and prints a
// listing of its grid. A derived form sets MainTable and its grid in its creation handler, creates
// its detail form once, and binds B_Novo, B_Altera and B_Exclui to the detail form's protocol.
#include "core/bases/dialogo_filtro.h"
#include "core/bases/filtro_lista.h"
#include "core/bases/tf_entry_grid_base.h"

#include <memory>

// The filter's query is MainTable unless set otherwise before the form is shown.
class TF_EntryGrid2 : public TF_EntryGridBase, public FiltroLista {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget *owner = nullptr);

    // components
    QAction *Permisses1;

    void SetMaintableFiltro(vex::platform::Query *Query) { MainTableFiltro = Query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    // A derived form binds its grid's title click to it: sorts the column's dataset by the
    // column's field, ascending, then descending on the next click of the same title.
    void OnCliqueTitulo(vex::platform::DBGrid &Grid, int Column);

    // Opens the query; MainTableFiltro holding a user's criterion is read read-only, within the
    // time limit of the read-only runs, as the filter that wrote the criterion read it.
    void AbreConsulta(vex::platform::Query &Query);

    // Reads the current row of MainTable again from the database, found by the unique key field
    // pChaveUnica, without re-opening the query: the grid keeps its position, and only this row's
    // values and pending state change. Nothing is written. A key that finds no row leaves the row
    // as it was.
    void AtualizaValueFields(const QString &pChaveUnica);

    // handlers
    void FormShow() override;
    void B_FiltroClick() override;
    void B_PrintClick() override;

protected:
    // The filter dialog of this generation; none while it is not available.
    virtual std::unique_ptr<DialogoFiltroGlobal> CriaFiltroGlobal();
};

// Sorts the dataset of a grid column ascending by its field (the routine of the list unit).
void OrdenaColuna(vex::platform::DBGrid &Grid, int Column);
