// Winners of the purchase process detail form: the server's determination with its checks, its
// undo, and the buyer's changes of a material's winners.
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/comum/transacao_sessao.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_justificativa.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_vencedores.h"

#include <QScopeGuard>
#include <QToolButton>

using namespace vex::platform;

namespace {

const char *const SqlApurarVencedor = R"(
CALL /*PRG# 7131*/ pkg_cotacao_compra.apurar_vencedor( :id_cotacao_compra, :data_base, :converter )
)";

const char *const SqlCancelarApuracaoVencedor = R"(
CALL /*PRG# 7131*/ pkg_cotacao_compra.cancelar_apuracao_vencedor( :id_cotacao_compra )
)";

// The quotation's materials whose totals add up to 0 over every participant.
const char *const SqlMateriaisSemValor = R"(
SELECT /*PRG# 7131*/ A.CODIGO_MATERIAL, A.NOME
  FROM ORBEQ_MAT.MATERIAL A
  JOIN ORBEQ_MAT.COTACAO_COMPRA_MATERIAL M ON M.CODIGO_MATERIAL = A.CODIGO_MATERIAL
  JOIN ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR F
    ON F.ID_COTACAO_COMPRA_FORNECEDOR = M.ID_COTACAO_COMPRA_FORNECEDOR
 WHERE F.ID_COTACAO_COMPRA = :id_cotacao_compra
 GROUP BY A.CODIGO_MATERIAL, A.NOME
HAVING NVL(SUM(M.VALOR_TOTAL), 0) = 0
 ORDER BY A.NOME
)";

// The highest participant total (each in its own currency) and how many participants have one.
const char *const SqlTotaisParticipantes = R"(
SELECT /*PRG# 7131*/ NVL(MAX(F.VALOR_TOTAL), 0) MAIOR_VALOR, COUNT(F.VALOR_TOTAL) PARTICIPANTES
  FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR F
 WHERE F.ID_COTACAO_COMPRA = :id_cotacao_compra
)";

// The %1 is the number of participants the matched band requires, not how many are still missing.
const QString MensagemFaixa = QStringLiteral(
    "ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver %1 "
    "fornecedores participantes. Por favor, adicione mais participantes ao processo para "
    "prosseguir");

bool EmEdicao(const Dataset *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Null reads as zero, so a value never typed compares like a zero total.
Decimal Dec(const Field *campo)
{
    return campo->IsNull() ? Decimal() : campo->AsDecimal();
}

} // namespace

// Closing the query loses the cursor, so the material code is copied out first and located again
// after the reopening. With the query closed or empty at the start there is nothing to restore,
// and the cursor stays where Open leaves it.
void TF_CotacaoCompraDetalhe::ReabreMaterial()
{
    const Variant material =
        Q_Material->Active() && !Q_Material->IsEmpty()
            ? Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value()
            : Variant();
    Q_Material->Close();
    Q_Material->Open();
    if (!material.IsNull())
        Q_Material->Locate(QStringLiteral("CODIGO_MATERIAL"), material);
}

// Looks at the loaded row of each slot and skips slots whose query is closed or empty. The names
// of all open quotations are collected before the error appears, so the buyer sees them in one
// message. The callers get no result back, so Abort is what stops them.
void TF_CotacaoCompraDetalhe::VerificaParticipantesEncerrados()
{
    QStringList abertos;
    for (auto &[n, s] : slots_) {
        Query *q = s.Q_Fornecedor;
        if (!q->Active() || q->IsEmpty())
            continue;
        if (q->FieldByName(QStringLiteral("ENCERRADA"))->AsInteger() == 0)
            abertos << q->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->AsString();
    }
    if (abertos.isEmpty())
        return;
    Dialogs().Error(QStringLiteral("Os participantes (") +
                    abertos.join(QStringLiteral("; ")).toUpper() +
                    QStringLiteral(") ainda não encerraram a cotação !"));
    Abort();
}

// A material passes as soon as its totals over the participants add up to something: 0, null and
// 150 give 150 and pass, while only nulls or zeros are refused. The message names just the first
// such material in name order, so the next one appears on the following attempt.
void TF_CotacaoCompraDetalhe::VerificaMateriaisSemValor()
{
    const std::unique_ptr<Query> q = NovaQuerySessao(QString::fromUtf8(SqlMateriaisSemValor));
    q->ParamByName(QStringLiteral("id_cotacao_compra")).SetValue(Processo("ID_COTACAO_COMPRA"));
    q->Open();
    if (q->IsEmpty())
        return;
    Dialogs().Error(QStringLiteral("ATENÇÃO: Não foi digitado valor em nenhuma cotação para o "
                                   "material ") +
                    q->FieldByName(QStringLiteral("NOME"))->AsString() + QStringLiteral("."));
    Abort();
}

// Picks the band by the highest total and compares the participants that have a total with the
// number the band requires. With a band from 1000 to 5000 requiring 3, a highest total of 2500 and
// 2 participants, it throws and shows 3. Without parameters, bands or a matching band nothing is
// demanded.
void TF_CotacaoCompraDetalhe::VerificaFaixasParticipantes()
{
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty())
        return;
    Q_Parametro_Cotacao_Participante->Close();
    Q_Parametro_Cotacao_Participante->ParamByName(QStringLiteral("ID_PARAMETRO_MATERIAIS"))
        .SetValue(Q_Parametros->FieldByName(QStringLiteral("ID_PARAMETRO_MATERIAIS"))->Value());
    Q_Parametro_Cotacao_Participante->Open();
    // The guard closes the band query on every way out, including the throw inside the loop.
    const auto fecha = qScopeGuard([this] { Q_Parametro_Cotacao_Participante->Close(); });
    if (Q_Parametro_Cotacao_Participante->IsEmpty())
        return;
    const std::unique_ptr<Query> totais =
        NovaQuerySessao(QString::fromUtf8(SqlTotaisParticipantes));
    totais->ParamByName(QStringLiteral("id_cotacao_compra"))
        .SetValue(Processo("ID_COTACAO_COMPRA"));
    totais->Open();
    // An aggregate without GROUP BY returns one row even for a process with no participants, so
    // the fields are read without an empty check and the total is then 0.
    const Decimal maior = Dec(totais->FieldByName(QStringLiteral("MAIOR_VALOR")));
    const long long participantes =
        totais->FieldByName(QStringLiteral("PARTICIPANTES"))->AsInteger();
    Query *faixas = Q_Parametro_Cotacao_Participante;
    for (faixas->First(); !faixas->Eof(); faixas->Next()) {
        const Field *inicial = faixas->FieldByName(QStringLiteral("VALOR_INICIAL"));
        const Field *final_ = faixas->FieldByName(QStringLiteral("VALOR_FINAL"));
        // Both limits are inclusive, and a band with a missing limit is never matched.
        if (inicial->IsNull() || final_->IsNull() || maior < Dec(inicial) || Dec(final_) < maior)
            continue;
        const long long exigidos =
            faixas->FieldByName(QStringLiteral("QUANTIDADE_PARTICIPANTE"))->AsInteger();
        if (participantes < exigidos)
            throw vex::platform::Exception(MensagemFaixa.arg(exigidos));
        // The first band that contains the total decides; later ones are not looked at, so the
        // query's order matters if bands share a limit.
        return;
    }
}

// Needs Q_Material reloaded after the determination, because it reads VENCEDOR from the loaded
// rows. Once the parameter is on and FItensRastreados is above zero, every row must have a winner,
// and the first without one throws. The loop moves the cursor and leaves it past the last row on
// success.
void TF_CotacaoCompraDetalhe::VerificaVencedoresBRC()
{
    const bool brc =
        Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
        Q_Parametros->FieldByName(QStringLiteral("UTILIZA_NORMATIVA_BRC"))->AsInteger() == 1;
    if (!brc || FItensRastreados <= 0)
        return;
    for (Q_Material->First(); !Q_Material->Eof(); Q_Material->Next()) {
        if (Q_Material->FieldByName(QStringLiteral("VENCEDOR"))->AsInteger() > 0)
            continue;
        throw vex::platform::Exception(
            QStringLiteral("ATENÇÃO. Não foi possível obter o Vendedor para o Material (") +
            Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString() +
            QStringLiteral("-") +
            Q_Material->FieldByName(QStringLiteral("NOME_MATERIAL"))->AsString() +
            QStringLiteral(", não há fornecedor(es) informado(s) com homologação BRC Vigente."));
    }
}

// Shared by the determination and its undo. The call runs under the named savepoint, and any
// failure reloads the materials before it goes on to the caller, so code after this method runs
// only on success.
void TF_CotacaoCompraDetalhe::TransacaoComMateriais(const QString &savepoint,
                                                    const std::function<void()> &chamada)
{
    try {
        EmTransacaoSessao(savepoint, chamada);
    } catch (...) {
        // The grid shows what the database holds after the rollback.
        try {
            // An error while reloading is swallowed, so that it cannot take the place of the one
            // that made the call fail.
            MontarAbrirQueryMaterial();
        } catch (...) {
        }
        // The inner handler has ended by now, so the bare throw passes on the original exception.
        throw;
    }
}

// The checks run from the form's own rows to the database, and the procedure is called only after
// they all pass. The closing check comes before the question too, so the buyer is not asked to
// confirm something that would be refused.
void TF_CotacaoCompraDetalhe::ApuraVencedor()
{
    AtualizaDadosMateriais();
    VerificaParticipantesEncerrados();
    if (Dialogs().Confirmation(
            QStringLiteral("Deseja apurar o vencedor deste processo de compra ?")) != mrYes)
        return;
    // Open edits are posted first because the next checks and the procedure work on the tables,
    // not on what is still being typed in a slot.
    for (auto &[n, s] : slots_) {
        if (s.Q_Fornecedor->Active() && EmEdicao(s.Q_Fornecedor))
            s.Q_Fornecedor->Post();
    }
    // Repeated because the rows may have changed since the first check, through the posts just
    // above.
    VerificaParticipantesEncerrados();
    VerificaMateriaisSemValor();
    VerificaFaixasParticipantes();
    const bool conversao = Q_VerificaConversao->Active() && !Q_VerificaConversao->IsEmpty();
    // With the conversion query closed or empty, the procedure is told N.
    const Variant converter =
        conversao ? Q_VerificaConversao->FieldByName(QStringLiteral("converter"))->Value()
                  : Variant(QStringLiteral("N"));
    TransacaoComMateriais(QStringLiteral("apura_vencedor"), [&] {
        const std::unique_ptr<Query> apura = NovaQuerySessao(QString::fromUtf8(SqlApurarVencedor));
        apura->ParamByName(QStringLiteral("id_cotacao_compra"))
            .SetValue(Processo("ID_COTACAO_COMPRA"));
        // Only the date of DATA_ABERTURA is passed; its time of day is cut off.
        apura->ParamByName(QStringLiteral("data_base"))
            .SetAsDate(
                MainTable->FieldByName(QStringLiteral("DATA_ABERTURA"))->AsDateTime().DatePart());
        apura->ParamByName(QStringLiteral("converter")).SetValue(converter);
        apura->ExecSQL();
        // Reload and check stay inside the transaction: the check needs the winners just written,
        // and its exception must come before the transaction ends for the determination to be
        // undone with it.
        MontarAbrirQueryMaterial();
        VerificaVencedoresBRC();
    });
    // The winner check may have left the cursor past the last row.
    Q_Material->First();
    AplicaEstado(Estado::VencedorApurado);
}

// Any answer but yes changes nothing. The form returns to the quoting state only after the
// transaction has ended without an exception, so a failed undo keeps the current state.
void TF_CotacaoCompraDetalhe::CancelaApuracaoVencedor()
{
    if (Dialogs().Confirmation(QStringLiteral("Deseja cancelar o processo de apuração do vencedor "
                                              "deste processo de compra ?")) != mrYes)
        return;
    TransacaoComMateriais(QStringLiteral("cancela_apuracao"), [&] {
        const std::unique_ptr<Query> cancela =
            NovaQuerySessao(QString::fromUtf8(SqlCancelarApuracaoVencedor));
        cancela->ParamByName(QStringLiteral("id_cotacao_compra"))
            .SetValue(Processo("ID_COTACAO_COMPRA"));
        cancela->ExecSQL();
        MontarAbrirQueryMaterial();
    });
    AplicaEstado(Estado::Cotando);
}

// Only prepares the change of winner for the current material; the justification dialog takes over
// from there. An unknown slot or an empty material list ends it silently.
void TF_CotacaoCompraDetalhe::AlterarVencedor(int slot)
{
    VerificaDireitoProcesso(ukModify);
    SlotFornecedor *s = Slot(slot);
    if (!s || !Q_Material->Active() || Q_Material->IsEmpty())
        return;
    AtualizaDadosMateriais();
    VerificaAlteracaoVencedor();
    F_CotacaoCompraDetalheJustificativa =
        CreateForm<TF_CotacaoCompraDetalheJustificativa>(this, this);
    // Covers the early return below as well as the normal end and exceptions. The global is tested
    // first in case it was already cleared, and is reset so that no pointer to a freed form
    // remains.
    const auto libera = qScopeGuard([] {
        if (F_CotacaoCompraDetalheJustificativa)
            F_CotacaoCompraDetalheJustificativa->Free();
        F_CotacaoCompraDetalheJustificativa = nullptr;
    });
    // Slot 3 reads VALOR_TOTAL_3 of the current material. A null total counts as zero through Dec,
    // so it is refused like a typed zero.
    if (!(Dec(Q_Material->FieldByName(QStringLiteral("VALOR_TOTAL_%1").arg(slot))) > Decimal())) {
        Dialogs().Error(QStringLiteral("Este fornecedor não poderá ser o vencedor, pois não foram "
                                       "digitados os valores para o mesmo !"));
        return;
    }
    // The supplier query and the flag must be set before ShowModal, which returns only when the
    // dialog closes.
    F_CotacaoCompraDetalheJustificativa->QueryFornecedor = s->Q_Fornecedor;
    F_CotacaoCompraDetalheJustificativa->vencedor = true;
    F_CotacaoCompraDetalheJustificativa->ShowModal();
}

// The slot is only checked for existence and is not passed on, since the dialog lists the
// participants of the current material itself. Unless PERMITE_VARIOS_VENCEDORES is 1, the method
// returns without a message.
void TF_CotacaoCompraDetalhe::AdicionarRemoverVencedor(int slot)
{
    VerificaDireitoProcesso(ukModify);
    if (!Slot(slot) || !Q_Material->Active() || Q_Material->IsEmpty())
        return;
    AtualizaDadosMateriais();
    const bool varios =
        Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
        Q_Parametros->FieldByName(QStringLiteral("PERMITE_VARIOS_VENCEDORES"))->AsInteger() == 1;
    if (!varios)
        return;
    VerificaAlteracaoVencedor();
    F_CotacaoCompraDetalheVencedores = CreateForm<TF_CotacaoCompraDetalheVencedores>(this);
    const auto libera = qScopeGuard([] {
        if (F_CotacaoCompraDetalheVencedores)
            F_CotacaoCompraDetalheVencedores->Free();
        F_CotacaoCompraDetalheVencedores = nullptr;
    });
    F_CotacaoCompraDetalheVencedores->vencedor = true;
    F_CotacaoCompraDetalheVencedores->ShowModal();
}
