#pragma once
// The choice of the company a rule set is copied to: every company the session may use but the
// set's own.
#include "platform/db/variant.h"
#include "platform/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

namespace vex::platform {
class Query;
} // namespace vex::platform

class TF_Alcadas_Compra_Copia : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TF_Alcadas_Compra_Copia(QWidget *owner = nullptr);

    // components
    QToolButton *b_Copiar;
    QToolButton *B_Sair;
    QGroupBox *GroupBox1;
    QLabel *Label1;
    QComboBox *cbEmpresa;
    vex::platform::Query *qryEmpresa;

    // Lists the companies but `EmpresaDoConjunto` and shows the dialog modally; the chosen
    // company on OK, Null otherwise.
    vex::platform::Variant Executa(const vex::platform::Variant &EmpresaDoConjunto);

    // handlers
    void b_CopiarClick();
    void B_SairClick();
};
