/*
 * Takes a typed reason and writes it to the database with the change it explains, along one of
 * three paths that B_OKClick picks from two flags. The caller builds the form, then sets the flags
 * and QueryFornecedor before showing it, because FormShow chooses the caption from vencedor and
 * the statements read the participant's ids from that query. The material comes from the row on
 * which the detail form's Q_Material stands, so that row must not move while the dialog is open.
 * Both kinds of write pass TextoValido first.
 */
#include "purchasing/processo/tf_cotacao_compra_detalhe_justificativa.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/query.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/comum/transacao_sessao.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

TF_CotacaoCompraDetalheJustificativa *F_CotacaoCompraDetalheJustificativa = nullptr;

namespace {

// The winner is moved by the database procedure; this code updates no winner column itself.
const char *const SqlMudarVencedor = R"(
CALL /*PRG#7126*/ pkg_cotacao_compra_material.mudar_vencedor(:id_cotacao_compra, :id_cotacao_compra_fornecedor, :codigo_material, :justificativa)
)";

// The date, without its time of day, and the user are taken from the database session and not from
// the workstation. Participant and material together pick the row, so the same material quoted by
// another participant keeps its own text.
const char *const SqlJustificativaQuantidade = R"(
UPDATE  /*PRG#7126*/ orbeq_mat.cotacao_compra_material
   SET JUSTIFICATIVA_QUANTIDADE = :justificativa,
       DATA_JUSTIFICATIVA_QTD = trunc(sysdate()),
       USUARIO_JUSTIFICATIVA_QTD = TRIM(session_user)
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
   AND CODIGO_MATERIAL = :codigo_material
)";

const QString RotuloVencedor =
    QStringLiteral("Digite a justificativa para mudar o vencedor da proposta de compra");
const QString RotuloQuantidade =
    QStringLiteral("Digite a justificativa para informar quantidade diferente da solicitada");
const QString MensagemSemJustificativa = QStringLiteral("É necessário informar a justificativa!");

} // namespace

TF_CotacaoCompraDetalheJustificativa::TF_CotacaoCompraDetalheJustificativa(
    QWidget *owner, TF_CotacaoCompraDetalhe *detalhe)
    : TFilter(owner), detalhe_(detalhe)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheJustificativa"));
    setWindowTitle(QStringLiteral("Justificativa"));
    resize(520, 220);
    B_OK->setToolTip(QStringLiteral("Grava e fecha a tela"));
    B_Cancela->setToolTip(QStringLiteral("Fechar a tela sem gravar"));
    auto *corpo = new QVBoxLayout();
    Label1 = new QLabel(RotuloVencedor, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Memo1 = new DBMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->SetMaxLength(500);
    corpo->addWidget(Label1);
    corpo->addWidget(Memo1, 1);
    static_cast<QBoxLayout *>(layout())->addLayout(corpo, 1);

    // Winner mode is the start state. A caller that wants a quantity reason must clear vencedor
    // after construction, since these assignments would overwrite anything earlier.
    vencedor = true;
    alteracaoJustificativa = false;
    Memo1->clear();
    detalhe_->v_informouJustificativa = false;
}

void TF_CotacaoCompraDetalheJustificativa::FormShow()
{
    // The base class runs first, so the memo and Cancel settings below have the last word.
    TFilter::FormShow();
    Memo1->setEnabled(true);
    Memo1->setReadOnly(false);
    B_Cancela->setVisible(true);
    if (vencedor) {
        Label1->setText(RotuloVencedor);
        // palette() gives a copy, so the new base colour counts only once setPalette hands it
        // back.
        QPalette p = Memo1->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Base));
        Memo1->setPalette(p);
    } else {
        Label1->setText(RotuloQuantidade);
    }
}

// `minimo` is the message for a text that is too short, not a number. The length is taken after
// trimming: "  troca de preço  " has 18 characters but counts as 14 and is refused. The writers
// store the memo's text as typed, outer spaces included.
bool TF_CotacaoCompraDetalheJustificativa::TextoValido(const QString &minimo)
{
    const QString texto = Memo1->toPlainText().trimmed();
    if (texto.isEmpty()) {
        Dialogs().Error(MensagemSemJustificativa);
        return false;
    }
    if (texto.size() < 15) {
        Dialogs().Error(minimo);
        return false;
    }
    return true;
}

// Writes straight to the participant's row for the current material. The flag is raised only after
// ExecSQL has returned, so a statement that throws leaves it as it was.
bool TF_CotacaoCompraDetalheJustificativa::GravaJustificativaQuantidade()
{
    if (!TextoValido(QStringLiteral("A justificativa deve ter no mínimo 15 caracteres")))
        return false;
    const std::unique_ptr<Query> grava =
        NovaQuerySessao(QString::fromUtf8(SqlJustificativaQuantidade));
    grava->ParamByName(QStringLiteral("justificativa")).SetValue(Variant(Memo1->toPlainText()));
    grava->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .SetValue(QueryFornecedor->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
                      ->Value());
    grava->ParamByName(QStringLiteral("codigo_material"))
        .SetValue(detalhe_->Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    grava->ExecSQL();
    detalhe_->v_informouJustificativa = true;
    return true;
}

// Changes the winner through the procedure and logs it. A refused text returns before the base
// B_OKClick is reached, so the dialog stays open with what was typed.
void TF_CotacaoCompraDetalheJustificativa::ConfirmaVencedor()
{
    Query *material = detalhe_->Q_Material;
    const QString nome = material->FieldByName(QStringLiteral("NOME_MATERIAL"))->AsString();
    if (Dialogs().Confirmation(QStringLiteral("Deseja mudar o vencedor do material ") + nome +
                               QStringLiteral(" ?")) == mrYes) {
        if (!TextoValido(QStringLiteral("A justificativa deve ter no minimo 15 caracteres")))
            return;
        // Runs before anything is written, so an exception raised here stops the change.
        detalhe_->VerificaAlteracaoVencedor();
        // A material whose winners were all removed has no previous winner.
        QString anterior;
        // VENCEDOR holds the winner's slot number, which is also the suffix of that participant's
        // query: 3 leads to Q_Fornecedor_3 and its supplier code. It is read before the change,
        // while it still names the old winner. With slot 0 `anterior` stays empty and the audit
        // text shows no code there.
        const long long slot = material->FieldByName(QStringLiteral("VENCEDOR"))->AsInteger();
        if (auto *q = qobject_cast<Query *>(
                detalhe_->BuscaComponenteFornecedor(QStringLiteral("Q_Fornecedor_%1").arg(slot)));
            q && slot > 0 && q->Active() && !q->IsEmpty())
            anterior = q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString();
        const Variant codigo = material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
        // The change and its audit row, all or none.
        EmTransacaoSessao(QStringLiteral("muda_vencedor"), [&] {
            const std::unique_ptr<Query> muda = NovaQuerySessao(QString::fromUtf8(SqlMudarVencedor));
            muda->ParamByName(QStringLiteral("id_cotacao_compra"))
                .SetValue(QueryFornecedor->FieldByName(QStringLiteral("ID_COTACAO_COMPRA"))->Value());
            muda->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
                .SetValue(
                    QueryFornecedor->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
                        ->Value());
            muda->ParamByName(QStringLiteral("codigo_material")).SetValue(codigo);
            muda->ParamByName(QStringLiteral("justificativa"))
                .SetValue(Variant(Memo1->toPlainText()));
            muda->ExecSQL();
            GravaLogAuditoria(
                QStringLiteral("(Alteração) Alterado o Vencedor do Processo de Compra: ") +
                    detalhe_->MainTable->FieldByName(QStringLiteral("PROCESSO_COMPRA"))->AsString() +
                    QStringLiteral(" (Material: ") + codigo.AsString() +
                    QStringLiteral(" - Vencedor Anterior: ") + anterior +
                    QStringLiteral(" - Vencedor Atual: ") +
                    QueryFornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString() +
                    QStringLiteral(")"),
                QStringLiteral("UPDATE"), QStringLiteral("F_CotacaoCompraDetalheJustificativa"));
        });
    }
    // Comes after the transaction block, so the reading sees the finished change.
    detalhe_->ReabreMaterial();
    detalhe_->v_informouJustificativa = true;
    TFilter::B_OKClick();
}

void TF_CotacaoCompraDetalheJustificativa::B_OKClick()
{
    // The right to modify is checked first, whichever of the three modes is active.
    detalhe_->VerificaDireitoProcesso(ukModify);
    if (vencedor) {
        ConfirmaVencedor();
        return;
    }
    // A quantity reason given again needs no question; only a refused text keeps the dialog open.
    if (alteracaoJustificativa) {
        if (GravaJustificativaQuantidade())
            TFilter::B_OKClick();
        return;
    }
    // The && decides three outcomes. No ends the test at once: nothing is written and the dialog
    // closes. Yes with an accepted text writes it and closes. Yes with a refused text returns, so
    // the user can go on typing.
    if (Dialogs().Confirmation(
            QStringLiteral("Deseja realmente informar uma quantidade diferente da solicitada do "
                           "material ") +
            detalhe_->Q_Material->FieldByName(QStringLiteral("NOME_MATERIAL"))->AsString() +
            QStringLiteral(" ?")) == mrYes &&
        !GravaJustificativaQuantidade())
        return;
    TFilter::B_OKClick();
}
