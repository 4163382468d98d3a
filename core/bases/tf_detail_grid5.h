#pragma once
// The second-generation detail form: the protocol of the first generation, with its buttons,
// popup captions and both questions in the library's language, a delete that may be answered in
// advance, and leaving the focused control (whatever it is) before a save or the close question.
#include "core/bases/tf_detail_grid_base.h"

class TF_DetailGrid5 : public TF_DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *owner = nullptr);

    // With Pergunta, asks "Deseja excluir registro?" (in the active language); otherwise takes
    // Retorno as the answer. On Yes (mrYes, 6) deletes the current row of MTable in a transaction
    // (OnCommit with 1); on failure the row comes back and the error goes on.
    void ExcluiRegistro(vex::platform::Query *&MTable, bool Pergunta, int Retorno);

    // Saves without leaving the focused control (the buttons leave it first).
    void Grava() override;
    // Leaves the focused control, whatever its kind; the focus comes back to it afterwards.
    void ExecutaOnExit() override;

    // handlers
    void FormCreate() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void Retranslate() override;
};
