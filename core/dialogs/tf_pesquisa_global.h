#pragma once
// The oldest search dialog: the caller fills its query, with the parameter :WordSearch where the
// typed text applies, and says which column to return and whether to offer the search panel.
// Also home of OrdenaGrid, which sorts any plain data grid by a clicked column title.
#include "core/dialogs/pesquisa_global_base.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vex::platform {
class DBGrid;
} // namespace vex::platform

class TF_PesquisaGlobal : public TPesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *owner = nullptr);

    // components
    QLineEdit *Word_Search;
    QLabel *Label1;
    QToolButton *B_Pesquisa;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;

    // Set by the caller before Open (besides the query's SQL and parameters).
    int ResultField = 1;
    bool WordSearch = false;

    // The value of column ResultField of the confirmed row, or Null when cancelled.
    vex::platform::Variant Open();

    // handlers
    void FormShow() override;
    void B_PesquisaClick();
    void Pesquisar() override;
    void DBGrid1TitleClick(int Column) override;

private:
    void DefineWordSearch();
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;

// Sorts the grid's query by the field of the clicked column: ascending, then descending on a
// second click of the same column; the main condition and the parameters stay. A grid over
// anything but a query is left alone. When the sorted query fails to open, "Erro no filtro!" is
// shown and the query goes back to its SQL.
void OrdenaGrid(vex::platform::DBGrid &Grid, int Column);
