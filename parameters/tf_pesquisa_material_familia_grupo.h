#pragma once
// Several materials ticked at once, found by family, group and code. The ticked materials are
// handed back through the IN-list under key 1, which the dialog keeps equal to the ticks. Only
// materials that no company has on its barcode-exit list are offered. The dialog is made for one
// use: closing it frees it.
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace vex::platform {
class DataSource;
class DBGroupedGrid;
class Query;
} // namespace vex::platform

class TF_PesquisaMaterialFamiliaGrupo : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaMaterialFamiliaGrupo(QWidget *owner = nullptr);

    // components
    QWidget *ToolBar1;
    QToolButton *B_Ok;
    QToolButton *B_Cancelar;
    QToolButton *B_Localiza;
    QLineEdit *edtFamilia;
    QToolButton *btnFamilia;
    QLabel *lblFamilia;
    QLineEdit *edtGrupo;
    QToolButton *btnGrupo;
    QLabel *lblGrupo;
    QLineEdit *edtMaterial;
    QToolButton *btnMaterial;
    QLabel *lblMaterial;
    vex::platform::DBGroupedGrid *grdMaterial;
    QToolButton *btnSelecionarTodos;
    QToolButton *btnDesmarcarTodos;
    QToolButton *btnInverterSelecao;
    QToolButton *btnExpandir;
    QToolButton *btnRetrair;
    vex::platform::Query *Q_Material;
    vex::platform::DataSource *DS_Material;

    // handlers
    void FormShow() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void B_OkClick();
    void B_CancelarClick();
    void B_LocalizaClick();
    void edtFamiliaExit();
    void edtGrupoExit();
    void edtMaterialExit();
    void btnFamiliaClick();
    void btnGrupoClick();
    void btnMaterialClick();
    void grdMaterialCheckClick(int Row, bool Checked);
    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();
    void btnExpandirClick();
    void btnRetrairClick();

private:
    void CriaFiltros();
    void CriaGrade();
    // A filter edit's value: its text as a whole number, 0 when it is not one.
    static long long Codigo(const QLineEdit *Edit);
    // Ticks or unticks the current row of Q_Material.
    void Marca(bool Marcado);
    // Runs `acao` on every row without repainting, then returns to the row that was current.
    void ParaCadaLinha(const std::function<void()> &acao);
};
