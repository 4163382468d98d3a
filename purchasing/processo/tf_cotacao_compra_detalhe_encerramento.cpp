// Closing in the purchase process detail form: a participant's quotation closed or reopened, and
// the process closed into purchase orders (or its orders shown again).
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_tela.h"
#include "purchasing/processo/tf_cotacao_compra.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>

using namespace vex::platform;

namespace {

// The participant's rows with a value.
const char *const SqlItensComValor = R"(
SELECT /*PRG# 7131*/ COUNT(1) itens
  FROM ORBEQ_MAT.COTACAO_COMPRA_MATERIAL
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
   AND VALOR_TOTAL > 0
)";

// Gets only the process's key, so whatever the orders are to take from the form must be stored
// before the call.
const char *const SqlGerarOrdemCompra = R"(
CALL /*PRG# 7131*/ pkg_cotacao_compra.gerar_ordem_compra( :ano_processo, :numero_processo )
)";

// Status code of the processes released for approval, in the list's status filter.
constexpr int ChaveSituacoes = 99;
constexpr int SituacaoLiberadoAprovacao = 2;

// A row being inserted counts too: it holds unsaved values just as an edited one does.
bool EmEdicao(const Dataset *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

} // namespace

// Switches ENCERRADA between 1 and 0, the direction coming from the value the row holds. Either
// way the flag is set only after the re-read for that direction has passed, and a single Post
// saves the row.
void TF_CotacaoCompraDetalhe::EncerrarCotacao(int slot)
{
    VerificaDireitoProcesso(ukModify);
    SlotFornecedor *s = Slot(slot);
    if (!s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    Query *q = s->Q_Fornecedor;
    // The prices are counted in the database further down, so one still in edit would be missed if
    // it were not written first.
    AtualizaDadosMateriais();
    // Asked in both directions: a participant lacking the payment condition or the delivery term
    // can be neither closed nor reopened.
    if (q->FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))->IsNull() ||
        q->FieldByName(QStringLiteral("PRAZO_ENTREGA"))->IsNull()) {
        Dialogs().Error(QStringLiteral("É necessário informar os Prazos! "));
        return;
    }
    if (!EmEdicao(q))
        q->Edit();
    Field *encerrada = q->FieldByName(QStringLiteral("ENCERRADA"));
    if (encerrada->AsInteger() == 1) {
        VerificaDesfazerEncerramentoFornecedor(slot);
        encerrada->SetValue(Variant(0));
    } else {
        // One item with a value is enough: with 1 priced material out of 10 the count is 1 and the
        // closing goes on; only a count of 0 refuses it.
        const std::unique_ptr<Query> itens = NovaQuerySessao(QString::fromUtf8(SqlItensComValor));
        itens->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
            .SetValue(q->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))->Value());
        itens->Open();
        if (itens->FieldByName(QStringLiteral("itens"))->AsInteger() == 0) {
            // No later save may carry a half-made change.
            q->Cancel();
            Dialogs().Error(QStringLiteral("É necessário digitar os valores dos materiais !"));
            Abort();
        }
        VerificaEncerramentoFornecedor(slot);
        // Worked out while the row is in edit and before the flag goes to 1, ahead of the Post
        // that saves the row.
        ValorTotalFornecedor(q);
        encerrada->SetValue(Variant(1));
    }
    q->Post();
    // Closing and opening the query replaces the form's copy with the stored row; the freight
    // controls and the winner button are set after that, from the new state.
    q->Close();
    q->Open();
    rdgFretePorContaClick(slot);
    HabilitaDesabilitaBotaoVencedor();
}

QStringList TF_CotacaoCompraDetalhe::OrdensCompra()
{
    QStringList ordens;
    // Besides answering, this call leaves Q_ExisteOrdemCompra on the orders it read; the loop
    // below walks those rows without opening the query itself.
    if (!ExisteOrdemCompra())
        return ordens;
    for (Q_ExisteOrdemCompra->First(); !Q_ExisteOrdemCompra->Eof(); Q_ExisteOrdemCompra->Next())
        ordens << Q_ExisteOrdemCompra->FieldByName(QStringLiteral("ordem_compra"))->AsString();
    return ordens;
}

void TF_CotacaoCompraDetalhe::b_FecharCotacaoClick()
{
    // Closing makes the orders and hands the requests over to them; reopening only shows the
    // orders again, in a form that checks what it writes.
    if (EstadoAtual() != Estado::Fechada) {
        VerificaDireito(ukModify);
        VerificaDireitoProcesso(ukInsert);
    }
    // An edit under way is stored before the orders are made, then the row goes back into edit.
    if (EmEdicao(MainTable)) {
        Grava();
        MainTable->Edit();
    }
    // Runs on every way out, a declined question or an abort included, and reads the state at that
    // moment: after a successful closing the box ends up disabled.
    const auto redespacho = qScopeGuard(
        [this] { DBCkbRedespacho->setEnabled(EstadoAtual() != Estado::Fechada); });
    // Serves only to word the question; whether orders have to be made is asked again inside the
    // transaction.
    const bool temOrdens = ExisteOrdemCompra();
    VerificaEstadoFechamento();
    if (Dialogs().Confirmation(temOrdens ? QStringLiteral("Deseja reabrir a compra?")
                                         : QStringLiteral("Deseja fechar a compra?")) != mrYes)
        return;
    VerificaParticipantesEncerrados();
    // A closed process skips this check, since reopening makes no orders.
    if (EstadoAtual() != Estado::Fechada && (!Q_Material->Active() || Q_Material->IsEmpty())) {
        Dialogs().Error(QStringLiteral(
            "! Atenção! Não é possível fechar a compra sem os itens informados! "));
        Abort();
    }
    // The orders and the grid that shows them, all or nothing.
    TransacaoComMateriais(QStringLiteral("gera_ordem_compra"), [&] {
        // Asked again because time passed while the question was open: orders that exist by now
        // are kept and shown, not generated a second time.
        if (!ExisteOrdemCompra()) {
            const std::unique_ptr<Query> gera =
                NovaQuerySessao(QString::fromUtf8(SqlGerarOrdemCompra));
            gera->ParamByName(QStringLiteral("ano_processo")).SetValue(Processo("ANO_PROCESSO"));
            gera->ParamByName(QStringLiteral("numero_processo"))
                .SetValue(Processo("NUMERO_PROCESSO"));
            gera->ExecSQL();
        }
        MontarAbrirQueryMaterial();
    });
    // Read once the transaction is through. Two orders 2024/15 and 2024/16 are stored in the one
    // column as "2024/15; 2024/16".
    const QStringList ordens = OrdensCompra();
    if (!ordens.isEmpty()) {
        if (!EmEdicao(MainTable))
            MainTable->Edit();
        MainTable->FieldByName(QStringLiteral("ORDEM_COMPRA"))
            ->SetValue(Variant(ordens.join(QStringLiteral("; "))));
        AplicaEstado(Estado::Fechada);
        AbreFechamento(ordens);
    }
    MostraProcessoNaLista();
}

void TF_CotacaoCompraDetalhe::AbreFechamento(const QStringList &ordens)
{
    // One tab per order, in number order; the closing form reads the process through this form.
    QTabBar *abas = F_CotacaoCompraDetalheFechamento->tabOC;
    // The closing form is reused, so the tabs of its last showing go first. Removing tab 0 moves
    // the others down, which is why the index stays 0.
    while (abas->count() > 0)
        abas->removeTab(0);
    for (const QString &ordem : ordens)
        abas->addTab(ordem);
    // Returns when the user closes the form, so the list is refreshed only afterwards.
    F_CotacaoCompraDetalheFechamento->ShowModal();
}

void TF_CotacaoCompraDetalhe::MostraProcessoNaLista()
{
    auto *lista = qobject_cast<TF_CotacaoCompra *>(parentWidget());
    if (!lista)
        return;
    {
        // The box is ticked without its signals; the filter value is put in by the call below.
        const QSignalBlocker bloqueio(lista->ckbLiberadoAprovacao);
        lista->ckbLiberadoAprovacao->setChecked(true);
    }
    InsereClausulaIn(ChaveSituacoes, Variant(SituacaoLiberadoAprovacao));
    // The key is copied before the list is closed, because the process is read from the list's
    // current row and that position is lost on reopening.
    const std::vector<Variant> chave{Processo("NUMERO_PROCESSO"), Processo("ANO_PROCESSO")};
    if (EmEdicao(lista->Q_Maintable))
        lista->Q_Maintable->Cancel();
    lista->Q_Maintable->Close();
    lista->Q_Maintable->Open();
    // Only the process just found goes into edit. When the filter leaves it out, the list stays in
    // browse, so that no other process is edited in its place.
    if (lista->Q_Maintable->Locate(QStringLiteral("NUMERO_PROCESSO;ANO_PROCESSO"), chave))
        lista->Q_Maintable->Edit();
}
