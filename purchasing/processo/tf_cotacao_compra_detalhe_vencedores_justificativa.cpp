/*
 * Collects up to two justifications and writes a material's new winners with them. The flags
 * vencedor and quantidade of the winners form steer it: FormShow shows a memo for each flag that
 * is set, and B_OKClick demands and writes just those texts, so both flags must be right before
 * the form is shown. The same form supplies the before and after texts of the audit row and,
 * through Detalhe(), the process and the material. The rows of ORBEQ.CLAUSULA_IN under keys 0 and
 * 1 must be in place before OK, as nothing here inserts them.
 */
#include "purchasing/processo/tf_cotacao_compra_detalhe_vencedores_justificativa.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/query.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/comum/transacao_sessao.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_vencedores.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QToolButton>

using namespace vex::platform;

TF_CotacaoCompraDetalheVencedoresJustificativa *F_CotacaoCompraDetalheVencedoresJustificativa =
    nullptr;

namespace {

// Only the process, the material and the text are passed; no parameter tells which suppliers win.
const char *const SqlAdicionarVencedor = R"(
CALL /*PRG# 8007*/ pkg_cotacao_compra_material.adicionar_vencedor(:id_cotacao_compra, :codigo_material, :justificativa)
)";

// The justification of the winners of the material (IN-list keys 0 and 1).
const char *const SqlJustificativaQuantidade = R"(
UPDATE  /*PRG# 8007*/ orbeq_mat.cotacao_compra_material
   SET JUSTIFICATIVA_QUANTIDADE = :justificativa,
       DATA_JUSTIFICATIVA_QTD = trunc(sysdate()),
       USUARIO_JUSTIFICATIVA_QTD = TRIM(session_user)
 WHERE ID_COTACAO_COMPRA_FORNECEDOR IN (SELECT NUMERO FROM ORBEQ.CLAUSULA_IN WHERE CHAVE = 0)
   AND CODIGO_MATERIAL IN (SELECT NUMERO FROM ORBEQ.CLAUSULA_IN WHERE CHAVE = 1)
)";

// The memo gets no data field or source, so its text lives in the control alone until B_OKClick
// reads it. The group box is its parent and frees it.
DBMemo *NovoMemo(QGroupBox *grupo, const char *nome)
{
    auto *memo = new DBMemo(grupo);
    memo->setObjectName(QString::fromLatin1(nome));
    memo->SetMaxLength(200);
    memo->setReadOnly(false);
    auto *l = new QVBoxLayout(grupo);
    l->addWidget(memo);
    return memo;
}

} // namespace

TF_CotacaoCompraDetalheVencedoresJustificativa::TF_CotacaoCompraDetalheVencedoresJustificativa(
    TF_CotacaoCompraDetalheVencedores *vencedores)
    : TFilter(vencedores), vencedores_(vencedores)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"));
    setWindowTitle(QStringLiteral("Justificativa"));
    resize(520, 228);
    GroupBox1 = new QGroupBox(
        QStringLiteral("Digite a justificativa por adicionar/remover vencedores na proposta de "
                       "compra"),
        this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Memo1 = NovoMemo(GroupBox1, "Memo1");
    GroupBox2 = new QGroupBox(
        QStringLiteral("Digite a justificativa por informar quantidade maior que a solicitada"),
        this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Memo2 = NovoMemo(GroupBox2, "Memo2");
    // The cast is unchecked: the base form must already have a box layout here. Equal stretch lets
    // two visible groups share the height.
    auto *corpo = static_cast<QBoxLayout *>(layout());
    corpo->addWidget(GroupBox1, 1);
    corpo->addWidget(GroupBox2, 1);
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::FormShow()
{
    TFilter::FormShow();
    GroupBox1->setVisible(vencedores_->vencedor);
    GroupBox2->setVisible(vencedores_->quantidade);
    Memo1->setReadOnly(false);
    Memo2->setReadOnly(false);
    // With the quantity asked for there is no way out without it.
    B_Cancela->setVisible(!vencedores_->quantidade);
    // 228 whenever the quantity text is asked for, even alone; 150 for the winners text alone.
    setFixedHeight(vencedores_->quantidade ? 228 : 150);
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::B_OKClick()
{
    vencedores_->Detalhe()->VerificaDireitoProcesso(ukModify);
    // Trimming serves the test only: three spaces count as empty, but an accepted text is saved
    // with its outer spaces. Returning here leaves the flags and the database untouched.
    if (vencedores_->vencedor && Memo1->toPlainText().trimmed().isEmpty()) {
        Dialogs().Error(QStringLiteral("É necessário informar a justificativa por "
                                       "adicionar/remover vencedores no Processo de Compra!"));
        Memo1->setFocus();
        return;
    }
    if (vencedores_->quantidade && Memo2->toPlainText().trimmed().isEmpty()) {
        Dialogs().Error(QStringLiteral("É necessário informar a justificativa por informar "
                                       "quantidade maior que a solicitada!"));
        Memo2->setFocus();
        return;
    }
    TF_CotacaoCompraDetalhe *detalhe = vencedores_->Detalhe();
    detalhe->VerificaAlteracaoVencedor();
    // Copied once, so that the procedure call and the audit text name the same material.
    const Variant material =
        detalhe->Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    // The winners, their audit row and the quantity justification, all or none; the flags
    // fall only once it is written.
    EmTransacaoSessao(QStringLiteral("adiciona_vencedor"), [&] {
        if (vencedores_->vencedor) {
            const std::unique_ptr<Query> adiciona =
                NovaQuerySessao(QString::fromUtf8(SqlAdicionarVencedor));
            adiciona->ParamByName(QStringLiteral("id_cotacao_compra"))
                .SetValue(detalhe->MainTable->FieldByName(QStringLiteral("ID_COTACAO_COMPRA"))
                              ->Value());
            adiciona->ParamByName(QStringLiteral("codigo_material")).SetValue(material);
            adiciona->ParamByName(QStringLiteral("justificativa"))
                .SetValue(Variant(Memo1->toPlainText()));
            adiciona->ExecSQL();
            GravaLogAuditoria(
                QStringLiteral("(Alteração) Adicionado/Removido Vencedor no Processo de Compra: ") +
                    detalhe->MainTable->FieldByName(QStringLiteral("PROCESSO_COMPRA"))->AsString() +
                    QStringLiteral(" (Material: ") + material.AsString() +
                    QStringLiteral(" - Vencedor(es) Anterior(es): ") +
                    vencedores_->vencedores_anteriores +
                    QStringLiteral(" - Vencedores Atuais: ") + vencedores_->vencedores_atuais +
                    QStringLiteral(")"),
                QStringLiteral("UPDATE"),
                QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"));
        }
        // Independent of the block above, so one OK may run either or both. The rows come from the
        // IN-list: with 10 and 11 under key 0 and 500 under key 1, material 500 of participants 10
        // and 11 gets the text. An empty list updates nothing and raises no error.
        if (vencedores_->quantidade) {
            const std::unique_ptr<Query> justifica =
                NovaQuerySessao(QString::fromUtf8(SqlJustificativaQuantidade));
            justifica->ParamByName(QStringLiteral("justificativa"))
                .SetValue(Variant(Memo2->toPlainText()));
            justifica->ExecSQL();
        }
    });
    vencedores_->vencedor = false;
    vencedores_->quantidade = false;
    // Reloaded after the transaction, so the detail form reads the winners just written.
    detalhe->ReabreMaterial();
    TFilter::B_OKClick();
}
