#pragma once
// Why the buyer overrides the server's winner of a material, or buys a quantity other than the
// requested one: the text is written with the change. Three modes: the winner of the current
// material moves to the given participant; a quantity difference justified again; a new quantity
// difference, after a confirmation. The detail form learns the outcome through
// v_informouJustificativa.
#include "core/bases/tfilter.h"

class QLabel;
class TF_CotacaoCompraDetalhe;

namespace vex::platform {
class DBMemo;
class Query;
} // namespace vex::platform

class TF_CotacaoCompraDetalheJustificativa : public TFilter {
    Q_OBJECT
public:
    // `detalhe` is the process detail form whose current material the dialog works on.
    TF_CotacaoCompraDetalheJustificativa(QWidget *owner, TF_CotacaoCompraDetalhe *detalhe);

    // components
    QLabel *Label1;
    vex::platform::DBMemo *Memo1;

    // Set by the caller before showing.
    bool vencedor = true;
    bool alteracaoJustificativa = false;
    // The participant concerned (ID_COTACAO_COMPRA, ID_COTACAO_COMPRA_FORNECEDOR,
    // CODIGO_FORNECEDOR).
    vex::platform::Query *QueryFornecedor = nullptr;

    // handlers
    void FormShow() override;
    void B_OKClick() override;

private:
    void ConfirmaVencedor();
    // The quantity justification of the participant and the current material; false when the
    // text is refused.
    bool GravaJustificativaQuantidade();
    // The text, checked: false after saying why it is refused.
    bool TextoValido(const QString &minimo);

    TF_CotacaoCompraDetalhe *detalhe_;
};

extern TF_CotacaoCompraDetalheJustificativa *F_CotacaoCompraDetalheJustificativa;
