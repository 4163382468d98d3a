#pragma once
// The search dialog that takes the caller's SQL and builds the search condition itself.
#include "core/dialogs/pesquisa_global_campos.h"

class TF_PesquisaGlobal2 : public TPesquisaGlobalCampos {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *owner = nullptr);

    // components
    QToolButton *B_Pesquisa;

    // The value of column ResultField of the confirmed row, or Null when cancelled. DefaultField
    // and DefaultOperator choose the field and operator offered first (positions from 1).
    vex::platform::Variant Open(const QString &SQL, int ResultField, int DefaultField,
                                int DefaultOperator, pgStyle Style);

    // handlers
    void B_PesquisaClick();
    void Pesquisar() override;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
