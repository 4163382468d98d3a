#pragma once
// The first-generation detail form: edits one row of its list's query modally and saves it in a
// transaction. Its popup captions follow the library's language; its questions stay Portuguese.
#include "core/bases/tf_detail_grid_base.h"

class TF_DetailGrid2 : public TF_DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget *owner = nullptr);

    // Asks "Deseja excluir registro?" and on Yes deletes the current row of MTable in a
    // transaction (OnCommit with 1); on failure the row comes back and the error goes on.
    void ExcluiRegistro(vex::platform::Query *&MTable);

    // Leaves the focused control first, then saves.
    void Grava() override;
    // Only a data-aware edit box is left; the focus comes back to it afterwards.
    void ExecutaOnExit() override;

    // handlers
    void FormClose(vex::platform::CloseAction &Action) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void Retranslate() override;
};
