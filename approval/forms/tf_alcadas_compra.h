#pragma once
// The approval rule sets of the companies the session may use: apply a set to the purchase
// workflow, copy it to another company, switch it on or off, delete it.
#include "core_xe/bases/tcf_entry_grid_xe.h"

#include <functional>

class QToolButton;

namespace vex::platform {
class DBGrid;
} // namespace vex::platform

class TF_Alcadas_Compra : public TCF_EntryGridXE {
    Q_OBJECT
public:
    explicit TF_Alcadas_Compra(QWidget *owner = nullptr);

    // components
    QToolButton *btnCopiar;
    QToolButton *btnAplicar;
    QToolButton *btnDesativar;
    vex::platform::DBGrid *cxGrid1DBTableView1;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void MainTableNewRecord();
    void MainTableAfterScroll();
    void btnNovoClick();
    void btnAlteraClick();
    void btnExcluiClick();
    void btnLocalizaClick();
    void btnAplicarClick();
    void btnCopiarClick();
    void btnDesativarClick();

private:
    // Closes and opens the list again, back on the set `idAlcada` when it is still listed.
    void Atualiza(const vex::platform::Variant &idAlcada);
    vex::platform::Variant SetAtual() const;
    // Runs `passos` (server calls and the set row's new values) and writes the row, all in one
    // transaction; on failure everything is undone and the list is read again.
    void GravaConjunto(const vex::platform::Variant &idAlcada, const std::function<void()> &passos);
    void EstadoDosBotoes();
};

extern TF_Alcadas_Compra *F_Alcadas_Compra;
