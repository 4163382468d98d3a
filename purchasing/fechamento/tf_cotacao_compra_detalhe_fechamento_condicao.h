#pragma once
// One instalment of an order's supplier on the closing form: its due date and value, edited on
// the closing form's instalments and saved through them (the due-date rule runs as they post).
#include "core/bases/tf_detail_grid5.h"
#include "platform/db/datetime.h"

namespace vex::platform {
class DataSource;
class DBDateEdit;
class DBEdit;
} // namespace vex::platform

class TF_CotacaoCompraDetalheFechamentoCondicao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // `parcelas` is the closing form's source of its instalments.
    TF_CotacaoCompraDetalheFechamentoCondicao(QWidget *owner, vex::platform::DataSource *parcelas);

    // components
    vex::platform::DBDateEdit *DBE_Vencimento;
    vex::platform::DBEdit *DBE_ValorParcela;
    vex::platform::DBEdit *DBE_Descricao;

    // The due date of the instalment as it was when the form was last shown.
    vex::platform::DateTime vDataOld;

    // handlers
    void FormCreate() override;
    void FormShow() override;
};
