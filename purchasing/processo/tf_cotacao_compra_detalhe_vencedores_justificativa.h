#pragma once
// Why the winners of a material were added or removed and, when the winners' quantity exceeds
// the requested one, why that is: both are written with the new winners, all or nothing.
#include "core/bases/tfilter.h"

class QGroupBox;
class TF_CotacaoCompraDetalheVencedores;

namespace vex::platform {
class DBMemo;
}

class TF_CotacaoCompraDetalheVencedoresJustificativa : public TFilter {
    Q_OBJECT
public:
    // The owner is the winners choice whose flags, texts and IN-list it writes.
    explicit TF_CotacaoCompraDetalheVencedoresJustificativa(
        TF_CotacaoCompraDetalheVencedores *vencedores);

    // components
    QGroupBox *GroupBox1;
    vex::platform::DBMemo *Memo1;
    QGroupBox *GroupBox2;
    vex::platform::DBMemo *Memo2;

    // handlers
    void FormShow() override;
    void B_OKClick() override;

private:
    TF_CotacaoCompraDetalheVencedores *vencedores_;
};

extern TF_CotacaoCompraDetalheVencedoresJustificativa *F_CotacaoCompraDetalheVencedoresJustificativa;
