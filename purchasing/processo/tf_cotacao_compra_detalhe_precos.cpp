// Prices, totals and terms of the purchase process detail form: the item totals of the material
// row being edited, its checks before saving, its write-back to every participant, and each
// participant's terms and total.
#include "core/dialogs/tf_pesquisa_global2.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/search_key.h"
#include "purchasing/comum/transacao_sessao.h"
#include "purchasing/condicao_pagamento/tf_condicao_pagamento_compra.h"
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_justificativa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

using namespace vex::platform;

namespace {

const QString MensagemTipoImposto =
    QStringLiteral("Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !");
const QString MensagemRastreados = QStringLiteral(
    "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
    "rastreado. Por favor verifique.");
const QString MensagemNaoRastreados = QStringLiteral(
    "ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item "
    "rastreado. Por favor verifique.");
const QString MensagemContrato = QStringLiteral(
    "Não é possivel alterar o valor do item, pois o mesmo é de origem de um contrato!");
const QString MensagemPrazoPagamento =
    QStringLiteral("Prazo Pagamento não localizado para o Fornecedor!");
const QString MensagemValidade =
    QStringLiteral("A Data de Validade deve ser maior ou igual a data atual! ");

// Only whether a row comes back matters. Q_MaterialBeforePost takes an empty result to mean that
// the purchase unit is not registered for the material.
const char *const SqlUnidadeConversao = R"(
SELECT /*PRG# 7131*/ 1
  FROM ORBEQ_MAT.V_CONVERSAO_UNIDADE
 WHERE CODIGO_MATERIAL = :codigo_material
   AND UNIDADE_MEDIDA_CONVERSAO = :unidade_medida
)";

// Brings a purchase quantity to the unit of the request, so that it can be compared with
// QUANTIDADE_SOLICITACAO. A factor of 1 leaves the quantity as it is and any other factor
// multiplies it, so 3 with a factor of 12 gives 36. The result has two decimals in both cases.
const char *const SqlQuantidadeConvertida = R"(
SELECT /*PRG# 7131*/ ROUND(CASE WHEN ORBEQ_MAT.F_FATOR_CONVERSAO_COMPRA(:codigo_material, :unidade_medida) = 1
                                THEN CAST(:quantidade AS numeric)
                                ELSE CAST(:quantidade AS numeric) * ORBEQ_MAT.F_FATOR_CONVERSAO_COMPRA(:codigo_material, :unidade_medida)
                           END, 2) quantidade
  FROM DUAL
)";

// Clears the quantity justification of one material for one participant; the other participants'
// rows of the same material are left alone.
const char *const SqlLimpaJustificativa = R"(
UPDATE /*PRG# 7131*/ ORBEQ_MAT.COTACAO_COMPRA_MATERIAL
   SET JUSTIFICATIVA_QUANTIDADE = NULL,
       DATA_JUSTIFICATIVA_QTD = NULL,
       USUARIO_JUSTIFICATIVA_QTD = NULL
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
   AND CODIGO_MATERIAL = :codigo_material
)";

// The participant's own quotation row of the material, when its price comes from a contract of
// the process's company.
const char *const SqlItemContrato = R"(
SELECT /*PRG# 7131*/ 1
  FROM ORBEQ_MAT.COTACAO_COMPRA_MATERIAL M
  JOIN ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR F ON F.ID_COTACAO_COMPRA_FORNECEDOR = M.ID_COTACAO_COMPRA_FORNECEDOR
  JOIN ORBEQ_MAT.CONTRATO_FORNECEDOR_ITEM C ON C.ID_CONTRATO_FORNECEDOR_ITEM = M.ID_CONTRATO_FORNECEDOR_ITEM
  JOIN ORBEQ_MAT.CONTRATO_FORNECEDOR CF ON CF.ID_CONTRATO_FORNECEDOR = C.ID_CONTRATO_FORNECEDOR
 WHERE CF.CODIGO_EMPRESA = :codigo_empresa
   AND M.CODIGO_MATERIAL = :codigo_material
   AND F.CODIGO_FORNECEDOR = :codigo_fornecedor
   AND M.ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
)";

// One participant's row of one material. The converted total, the lowest value and the percentages
// of the grid are not stored: they exist only in Q_Material.
const char *const SqlGravaMaterial = R"(
UPDATE /*PRG# 7131*/ ORBEQ_MAT.COTACAO_COMPRA_MATERIAL
   SET QUANTIDADE = :quantidade,
       QUANTIDADE_COMPRA = :quantidade_compra,
       VALOR_UNITARIO = :valor_unitario,
       CODIGO_UNIDADE_MEDIDA = :codigo_unidade_medida,
       VALOR_IMPOSTO = :valor_imposto,
       PERCENTUAL_ICMS = :percentual_icms,
       TIPO_IMPOSTO = :tipo_imposto,
       VALOR_TOTAL = :valor_total,
       PRAZO_ENTREGA = :prazo_entrega,
       MARCA = :marca,
       VALOR_ACRESCIMO = :valor_acrescimo,
       VALOR_DESCONTO = :valor_desconto,
       VALOR_ICMS_ST = :valor_icms_st
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
   AND CODIGO_MATERIAL = :codigo_material
)";

// The SUM has no GROUP BY, so it gives one row even for a participant without items. Its total is
// then null, which Dec reads as zero.
const char *const SqlTotalItens = R"(
SELECT /*PRG# 7131*/ SUM(VALOR_TOTAL) total
  FROM ORBEQ_MAT.COTACAO_COMPRA_MATERIAL
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
)";

const char *const SqlPesquisaMoeda =
    R"(SELECT  /*PRG#7131*/ codigo_indice "Código", descricao "Descrição" FROM ORBEQ_FIN.INDICE)";
const char *const SqlPesquisaLocal =
    R"(SELECT sequencial_local_entrega "Código", descricao_local "Descrição" FROM ORBEQ_MAT.LOCAL_ENTREGA )";

const char *const SqlMoeda = R"(
SELECT /*PRG# 7131*/ DESCRICAO, CIFRA FROM ORBEQ_FIN.INDICE WHERE CODIGO_INDICE = :codigo_indice
)";

// A condition without a supplier is open to every participant; one with a supplier is found only
// for that supplier. An empty result therefore also covers a condition that exists but belongs to
// someone else.
const char *const SqlCondicaoFornecedor = R"(
SELECT /*PRG# 7131*/ ID_CONDICAO_PAGAMENTO_COMPRA, DESCRICAO, DESCONTO
  FROM ORBEQ_MAT.CONDICAO_PAGAMENTO_COMPRA
 WHERE ID_CONDICAO_PAGAMENTO_COMPRA = :id_condicao_pagamento_compra
   AND (CODIGO_FORNECEDOR IS NULL OR CODIGO_FORNECEDOR = :codigo_fornecedor)
)";

// The distinct currencies of the quotation with this participant's current one in place of its
// stored one.
const char *const SqlMoedasDistintas = R"(
SELECT /*PRG# 7131*/ COUNT(DISTINCT X.MOEDA) moedas
  FROM (SELECT CF.CODIGO_MOEDA MOEDA
          FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
         WHERE CF.ID_COTACAO_COMPRA = :id_cotacao_compra
           AND CF.ID_COTACAO_COMPRA_FORNECEDOR <> :id_cotacao_compra_fornecedor
        UNION ALL
        SELECT CAST(:codigo_moeda AS numeric) FROM DUAL) X
)";

// Builds the name of a participant's column in the materials row: Campo("VALOR_TOTAL", 2) gives
// "VALOR_TOTAL_2". Loops over the participants count n up from 1 and stop at the first name
// FindField does not know, so the numbering must have no gaps.
QString Campo(const char *nome, int n)
{
    return QString::fromLatin1(nome) + u'_' + QString::number(n);
}

bool EmEdicao(const Dataset *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Reads null as zero so that sums and products can use fields not filled in yet. Where null and
// zero must differ, test the field itself.
Decimal Dec(const Field *campo)
{
    return campo->IsNull() ? Decimal() : campo->AsDecimal();
}

// 0.01, so that percentages are applied exactly.
const Decimal Centesimo = Decimal::FromParts(1, 2);

// Compares the value before the pending change with the current one. It tells something only while
// the old value is still kept, so it has to be asked before the updates are committed.
bool Mudou(const Field *campo)
{
    return campo->OldValue() != campo->Value();
}

} // namespace

// The slot number is carried by the component's name: mid(1) drops the first character of the
// suffix and the rest is read as a number, so "_3" gives 3. A suffix that is not a number gives 0.
int TF_CotacaoCompraDetalhe::SlotDe(const QObject *componente) const
{
    return SufixoNomeComponente(componente->objectName()).mid(1).toInt();
}

// Connects the controls of one participant's terms panel to the handlers that take a slot number.
// Freight, discount, surcharge and their types only affect the total, so they share one handler;
// currency, place of delivery and payment condition also have a description to look up.
void TF_CotacaoCompraDetalhe::LigaTermos(SlotFornecedor &s)
{
    // The lambdas keep the number and not the reference s, and the handlers look the slot up again
    // on each call.
    const int n = s.n;
    const auto recalcula = [this, n](QObject *) { RecalculaTotalFornecedor(n); };
    s.edtValorFrete->OnExit = recalcula;
    s.edtDesconto->OnExit = recalcula;
    s.edtAcrescimo->OnExit = recalcula;
    s.edtTipoDesconto->OnExit = recalcula;
    s.edtTipoAcrescimo->OnExit = recalcula;
    s.edtMoeda->OnExit = [this, n](QObject *) { edtMoedaExit(n); };
    s.edtLocalEntrega->OnExit = [this, n](QObject *) { edtLocalEntregaExit(n); };
    s.cmbPrazoPagamento->OnEnter = [this, n](QObject *) { cmbPrazoPagamentoEnter(n); };
    s.cmbPrazoPagamento->OnExit = [this, n](QObject *) { cmbPrazoPagamentoExit(n); };
    Connect(s.btnMoeda, &QAbstractButton::clicked, this, [this, n] { btnMoedaClick(n); });
    Connect(s.btnLocalEntrega, &QAbstractButton::clicked, this,
            [this, n] { btnLocalEntregaFornecedorClick(n); });
    Connect(s.btnCadastroPrazoPagamento, &QAbstractButton::clicked, this,
            [this, n] { btnCadastroPrazoPagamentoClick(n); });
    QPushButton *moeda = s.btnMoeda;
    // The search key acts as a click on the button beside the field, so it obeys the button's
    // enabled state; a disabled button blocks the key too.
    OnSearchKey(s.edtMoeda, [moeda] {
        if (moeda->isEnabled())
            moeda->click();
    });
    QPushButton *local = s.btnLocalEntrega;
    OnSearchKey(s.edtLocalEntrega, [local] {
        if (local->isEnabled())
            local->click();
    });
    // Leaving the terms panel saves the participant's terms.
    QFrame *painel = s.PanelFornecedorCotacao;
    // The application-wide signal is used because focus moves among the panel's child controls. A
    // move between two children of the panel is ignored; one that starts inside and ends outside,
    // or on no widget at all, counts as leaving.
    Connect(qApp, &QApplication::focusChanged, this,
            [this, n, painel](QWidget *antes, QWidget *agora) {
                if (antes && painel->isAncestorOf(antes) && !(agora && painel->isAncestorOf(agora)))
                    PanelFornecedorCotacaoExit(n);
            });
}

// ---------------------------------------------------------------------------------------------
// Item totals

void TF_CotacaoCompraDetalhe::RecalculaTotalItem()
{
    // Works in two passes over the participants: first each one's total and converted total, then
    // the lowest value of the row and each one's distance from it. The second pass needs all the
    // converted totals, so the passes cannot be merged. Outside dsEdit the fields cannot be
    // written here and nothing is done.
    if (Q_Material->State() != dsEdit)
        return;
    const auto campo = [this](const char *nome, int n) {
        return Q_Material->FieldByName(Campo(nome, n));
    };
    // Currencies are converted at the index of the process's opening date, without its time, so
    // recalculating a row on a later day still asks for the same date.
    const Variant dataBase =
        Variant(MainTable->FieldByName(QStringLiteral("DATA_ABERTURA"))->AsDateTime().DatePart());
    std::vector<int> ocupados;
    for (int n = 1; Q_Material->FindField(Campo("VALOR_TOTAL", n)); ++n)
        ocupados.push_back(n);
    for (int n : ocupados) {
        SlotFornecedor *s = SlotCriado(n);
        // A participant whose slot is not created, or whose data is closed or empty, gets an index
        // of 1: its converted total equals its total.
        Decimal indice(1);
        if (s && s->Q_Fornecedor->Active() && !s->Q_Fornecedor->IsEmpty()) {
            Q_ValorIndice->Close();
            // Uses the same "converter" value the materials query has, so that a recalculated row
            // follows the same conversion choice as the rows the query returned.
            // Q_FornecedorBeforePost is what sets it.
            Q_ValorIndice->ParamByName(QStringLiteral("converter"))
                .SetValue(Q_Material->ParamByName(QStringLiteral("converter")).Value());
            Q_ValorIndice->ParamByName(QStringLiteral("codigo_moeda"))
                .SetValue(s->Q_Fornecedor->FieldByName(QStringLiteral("CODIGO_MOEDA"))->Value());
            Q_ValorIndice->ParamByName(QStringLiteral("data_base"))
                .SetAsDate(dataBase.AsDateTime());
            Q_ValorIndice->Open();
            // A null index becomes zero, which makes the converted total zero and takes the
            // participant out of the lowest value comparison below.
            indice = Dec(Q_ValorIndice->FieldByName(QStringLiteral("valor_indice")));
        }
        const Decimal quantidade = Dec(campo("QUANTIDADE_COMPRA", n));
        const Decimal unitario = Dec(campo("VALOR_UNITARIO", n));
        const Decimal ipi = Dec(campo("VALOR_IMPOSTO", n));
        const Decimal icms = Dec(campo("PERCENTUAL_ICMS", n));
        // With "%" the two rates are added and applied to the goods value: 10 units at 5.00 with
        // 10 and 8 give 50 * 0.18 = 9. With any other type, null included, the same fields are
        // amounts for the whole line, so 10 and 8 simply add 18.
        const Decimal imposto = campo("TIPO_IMPOSTO", n)->AsString() == QStringLiteral("%")
                                    ? quantidade * unitario * ((ipi + icms) * Centesimo)
                                    : icms + ipi;
        // Discount and surcharge are amounts for the whole line and do not change the tax base.
        // Continuing the example, 9 of tax + 50 of goods + 2 of ICMS ST - 3 of discount + 1 of
        // surcharge give 59.
        const Decimal total = imposto + quantidade * unitario + Dec(campo("VALOR_ICMS_ST", n)) -
                              Dec(campo("VALOR_DESCONTO", n)) + Dec(campo("VALOR_ACRESCIMO", n));
        campo("VALOR_TOTAL", n)->SetAsDecimal(total);
        campo("VALOR_TOTAL_CONVERTIDO", n)->SetAsDecimal(indice * total);
    }

    QStringList argumentos;
    std::vector<std::pair<QString, Decimal>> valores;
    for (int n : ocupados) {
        // A zero total means there is no price to compare. Passing it to LEAST would make it the
        // lowest value of the row.
        const Decimal convertido = Dec(campo("VALOR_TOTAL_CONVERTIDO", n));
        if (convertido.IsZero())
            continue;
        // The server types a parameter only LEAST decides as text, which would compare as text.
        argumentos << QStringLiteral("CAST(:valor_%1 AS numeric)").arg(n);
        valores.emplace_back(QStringLiteral("valor_%1").arg(n), convertido);
    }
    // When no participant has a nonzero total, this field and TOTAL_MENOR_VALOR keep the values
    // they had.
    Field *menorValor = Q_Material->FieldByName(QStringLiteral("MENOR_VALOR"));
    if (!argumentos.isEmpty()) {
        const std::unique_ptr<Query> menor =
            NovaQuerySessao(QStringLiteral("select  LEAST(") + argumentos.join(u',') +
                            QStringLiteral(") menor_valor from dual"));
        // The parameter names were built from the slot numbers above, so names and values stay
        // paired even when some slots were skipped.
        for (const auto &[nome, valor] : valores)
            menor->ParamByName(nome).SetValue(Variant(valor));
        menor->Open();
        const Decimal novo = Dec(menor->FieldByName(QStringLiteral("menor_valor")));
        Field *total = Q_Material->FieldByName(QStringLiteral("TOTAL_MENOR_VALOR"));
        // The grand total is adjusted by the change in this row instead of being summed again:
        // with 500 in total, an old lowest value of 59 and a new one of 55, it becomes 496. It
        // must come before the next line, which overwrites the old lowest value used here.
        total->SetAsDecimal(Dec(total) - Dec(menorValor) + novo);
        menorValor->SetAsDecimal(novo);
    }
    const Decimal menor = Dec(menorValor);
    for (int n : ocupados) {
        const Decimal convertido = Dec(campo("VALOR_TOTAL_CONVERTIDO", n));
        Field *percentual = campo("PERCENTUAL_MENOR_VALOR", n);
        // Null means there is nothing to compare and 0 marks the lowest offer. Otherwise the
        // result is the distance in percent: 120 against 100 gives (20 * 100) / 100 = 20. The test
        // for a zero lowest value stands before both divisions because it would be their divisor.
        if (convertido.IsZero())
            percentual->SetValue(Variant());
        else if (convertido == menor)
            percentual->SetValue(Variant(0));
        else if (menor.IsZero())
            percentual->SetValue(Variant());
        else if (convertido > menor)
            percentual->SetAsDecimal(((convertido - menor) * Decimal(100)).Divide(menor));
        else
            percentual->SetAsDecimal(-(Decimal(100) - (convertido * Decimal(100)).Divide(menor)));
    }
}

// ---------------------------------------------------------------------------------------------
// Checks before a material row is saved

void TF_CotacaoCompraDetalhe::Q_MaterialBeforePost(Dataset &)
{
    // The row is written by statements of its own, which no dataset check sees.
    VerificaDireitoProcesso(ukModify);
    // The steps below have an order: checks that refuse the row with Abort, checks that may put an
    // old value back, and then the totals, which need the final values. An Abort keeps the row in
    // edit with what was typed, and Q_MaterialAfterPost does not run.
    const Variant material = Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    const QString unidadeCotacao =
        Q_Material->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString();
    for (int n = 1; Q_Material->FindField(Campo("TIPO_IMPOSTO", n)); ++n) {
        const Field *tipo = Q_Material->FieldByName(Campo("TIPO_IMPOSTO", n));
        // A null type is accepted; the totals and GravaMaterial both treat it as an amount.
        if (!tipo->IsNull() && tipo->AsString() != QStringLiteral("%") &&
            tipo->AsString() != QStringLiteral("$")) {
            Dialogs().Error(MensagemTipoImposto);
            Abort();
        }
        const Field *unidade = Q_Material->FieldByName(Campo("UNIDADE_COMPRA", n));
        // A purchase unit that is empty or equal to the quotation's unit needs no conversion, so
        // the database is asked only for a different one.
        if (!unidade->IsNull() && unidade->AsString() != unidadeCotacao) {
            const std::unique_ptr<Query> conversao =
                NovaQuerySessao(QString::fromUtf8(SqlUnidadeConversao));
            conversao->ParamByName(QStringLiteral("codigo_material")).SetValue(material);
            conversao->ParamByName(QStringLiteral("unidade_medida")).SetValue(unidade->Value());
            conversao->Open();
            if (conversao->IsEmpty()) {
                Dialogs().Error(
                    QStringLiteral("A unidade de medida informada não está cadastrada para o "
                                   "material ") +
                    material.AsString() +
                    QStringLiteral("!\rPor favor informe uma unidade válida ou cadastre-a no "
                                   "Cadastro de Materiais, aba Compras , grupo Conversão de "
                                   "Unidades!"));
                // Takes the user to the grid of the participant whose unit was refused, since the
                // loop may have stopped at any slot.
                if (SlotFornecedor *s = Slot(n))
                    s->cxGrid->View()->setFocus();
                Abort();
            }
        }
    }
    ValidaMaterialBRC();
    // The two checks compare old and new values, so they run only for a row being edited. They put
    // a refused value back and let the post go on.
    if (Q_Material->State() == dsEdit) {
        ValidaQuantidadeItem();
        ValidaValorItem();
    }
    // Has to follow the quantity and price checks: totals computed earlier would be based on
    // values those checks may have taken back.
    RecalculaTotalItem();
    VerificaCotacaoEncerrada();
}

// Keeps tracked and untracked materials from being mixed in one process. It applies only when the
// parameters are loaded and UTILIZA_NORMATIVA_BRC is exactly 1.
void TF_CotacaoCompraDetalhe::ValidaMaterialBRC()
{
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty() ||
        Q_Parametros->FieldByName(QStringLiteral("UTILIZA_NORMATIVA_BRC"))->AsInteger() != 1)
        return;
    // A material counts as tracked when its ID_TIPO_MATERIAL_BRC is greater than zero.
    const bool rastreado =
        Q_Material->FieldByName(QStringLiteral("ID_TIPO_MATERIAL_BRC"))->AsInteger() > 0;
    // FItensRastreados above zero refuses an untracked material and exactly zero refuses a tracked
    // one. A negative value matches neither test, so the material passes.
    if (FItensRastreados > 0 && !rastreado) {
        Dialogs().Error(MensagemRastreados);
        Abort();
    }
    if (FItensRastreados == 0 && rastreado) {
        Dialogs().Error(MensagemNaoRastreados);
        Abort();
    }
}

// Opens the justification form for one participant and waits for it to close. It returns nothing:
// ValidaQuantidadeItem reads v_informouJustificativa afterwards to learn whether a justification
// was given.
void TF_CotacaoCompraDetalhe::JustificaQuantidade(int slot)
{
    SlotFornecedor *s = Slot(slot);
    if (!s)
        return;
    F_CotacaoCompraDetalheJustificativa =
        CreateForm<TF_CotacaoCompraDetalheJustificativa>(this, this);
    // Frees the form and clears the global pointer even when ShowModal throws. The pointer is
    // tested first because it may already be null by then.
    const auto libera = qScopeGuard([] {
        if (F_CotacaoCompraDetalheJustificativa)
            F_CotacaoCompraDetalheJustificativa->Free();
        F_CotacaoCompraDetalheJustificativa = nullptr;
    });
    // The form works on the participant's own dataset, so this has to be set before it is shown.
    F_CotacaoCompraDetalheJustificativa->QueryFornecedor = s->Q_Fornecedor;
    F_CotacaoCompraDetalheJustificativa->vencedor = false;
    F_CotacaoCompraDetalheJustificativa->ShowModal();
}

// For each participant whose quantity changed, compares it in the request's unit with the
// requested quantity. A difference needs a justification and a match removes the one recorded
// earlier.
void TF_CotacaoCompraDetalhe::ValidaQuantidadeItem()
{
    const Variant material = Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    for (int n = 1; Q_Material->FindField(Campo("QUANTIDADE_COMPRA", n)); ++n) {
        Field *quantidade = Q_Material->FieldByName(Campo("QUANTIDADE_COMPRA", n));
        SlotFornecedor *s = SlotCriado(n);
        // Unchanged quantities are skipped so that posting another column does not ask again for a
        // justification. A slot without loaded data has no participant to justify for.
        if (!Mudou(quantidade) || !s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
            continue;
        const std::unique_ptr<Query> convertida =
            NovaQuerySessao(QString::fromUtf8(SqlQuantidadeConvertida));
        convertida->ParamByName(QStringLiteral("codigo_material")).SetValue(material);
        convertida->ParamByName(QStringLiteral("unidade_medida"))
            .SetValue(Q_Material->FieldByName(Campo("UNIDADE_COMPRA", n))->Value());
        convertida->ParamByName(QStringLiteral("quantidade")).SetValue(quantidade->Value());
        convertida->Open();
        const Decimal valor = Dec(convertida->FieldByName(QStringLiteral("quantidade")));
        // With 36 requested and a factor of 12, a purchase quantity of 3 converts to 36 and
        // matches, while 2 converts to 24 and opens the justification form.
        if (Dec(Q_Material->FieldByName(QStringLiteral("QUANTIDADE_SOLICITACAO"))) != valor) {
            JustificaQuantidade(n);
            // Without a justification only this quantity goes back to its old value; the post
            // continues with the other changes.
            if (!v_informouJustificativa)
                quantidade->SetValue(quantidade->OldValue());
        } else {
            const std::unique_ptr<Query> limpa =
                NovaQuerySessao(QString::fromUtf8(SqlLimpaJustificativa));
            limpa->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
                .SetValue(
                    s->Q_Fornecedor->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
                        ->Value());
            limpa->ParamByName(QStringLiteral("codigo_material")).SetValue(material);
            limpa->ExecSQL();
        }
    }
}

// Keeps the unit price of items that come from a contract. Each changed price is looked up
// separately because the same material may be under contract for one participant and not for
// another.
void TF_CotacaoCompraDetalhe::ValidaValorItem()
{
    const Variant material = Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    for (int n = 1; Q_Material->FindField(Campo("VALOR_UNITARIO", n)); ++n) {
        Field *unitario = Q_Material->FieldByName(Campo("VALOR_UNITARIO", n));
        SlotFornecedor *s = SlotCriado(n);
        if (!Mudou(unitario) || !s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
            continue;
        const std::unique_ptr<Query> contrato = NovaQuerySessao(QString::fromUtf8(SqlItemContrato));
        contrato->ParamByName(QStringLiteral("codigo_empresa"))
            .SetValue(Processo("CODIGO_EMPRESA"));
        contrato->ParamByName(QStringLiteral("codigo_material")).SetValue(material);
        contrato->ParamByName(QStringLiteral("codigo_fornecedor"))
            .SetValue(s->Q_Fornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
        contrato->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
            .SetValue(s->Q_Fornecedor->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
                          ->Value());
        contrato->Open();
        if (!contrato->IsEmpty()) {
            Dialogs().Error(MensagemContrato);
            // Only the price is put back. There is no Abort, so the rest of the row is still saved
            // and the remaining participants are still checked.
            unitario->SetValue(unitario->OldValue());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Writing a material row back

void TF_CotacaoCompraDetalhe::Q_MaterialAfterPost(Dataset &)
{
    // Posting changes only the dataset's own copy of the row; this call writes it to the database.
    // The totals it writes were computed in Q_MaterialBeforePost.
    GravaMaterial();
}

// Splits the single materials row into one UPDATE per participant. If the transaction throws,
// CommitRecord is not reached and the row stays marked as modified, which is how
// Q_MaterialBeforeScroll and GravaMateriaisPendentes find it for another try.
void TF_CotacaoCompraDetalhe::GravaMaterial()
{
    const Variant material = Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    std::vector<SlotFornecedor *> participantes;
    for (int n = 1; Q_Material->FindField(Campo("VALOR_TOTAL", n)); ++n) {
        SlotFornecedor *s = SlotCriado(n);
        // Each UPDATE needs the participant's ID_COTACAO_COMPRA_FORNECEDOR, so slots without a
        // loaded participant are left out.
        if (s && s->Q_Fornecedor->Active() && !s->Q_Fornecedor->IsEmpty())
            participantes.push_back(s);
    }
    // Every participant's row or none: a failure leaves the row pending with what was typed.
    EmTransacaoSessao(QStringLiteral("grava_material"), [&] {
        for (SlotFornecedor *s : participantes) {
            const int n = s->n;
            const auto valor = [&](const char *nome) {
                return Q_Material->FieldByName(Campo(nome, n))->Value();
            };
            const std::unique_ptr<Query> grava =
                NovaQuerySessao(QString::fromUtf8(SqlGravaMaterial));
            grava->ParamByName(QStringLiteral("quantidade")).SetValue(valor("QUANTIDADE"));
            grava->ParamByName(QStringLiteral("quantidade_compra"))
                .SetValue(valor("QUANTIDADE_COMPRA"));
            grava->ParamByName(QStringLiteral("valor_unitario")).SetValue(valor("VALOR_UNITARIO"));
            // The unit written is the quotation's, common to all participants, and not the
            // participant's UNIDADE_COMPRA column.
            grava->ParamByName(QStringLiteral("codigo_unidade_medida"))
                .SetValue(
                    Q_Material->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->Value());
            grava->ParamByName(QStringLiteral("valor_imposto")).SetValue(valor("VALOR_IMPOSTO"));
            grava->ParamByName(QStringLiteral("percentual_icms"))
                .SetValue(valor("PERCENTUAL_ICMS"));
            // The grid shows the type as a symbol and the table stores a letter: "%" becomes P,
            // and everything else, null included, becomes V.
            grava->ParamByName(QStringLiteral("tipo_imposto"))
                .SetValue(Variant(valor("TIPO_IMPOSTO").AsString() == QStringLiteral("%")
                                      ? QStringLiteral("P")
                                      : QStringLiteral("V")));
            grava->ParamByName(QStringLiteral("valor_total")).SetValue(valor("VALOR_TOTAL"));
            grava->ParamByName(QStringLiteral("prazo_entrega")).SetValue(valor("PRAZO_ENTREGA"));
            grava->ParamByName(QStringLiteral("marca")).SetValue(valor("MARCA"));
            grava->ParamByName(QStringLiteral("valor_acrescimo"))
                .SetValue(valor("VALOR_ACRESCIMO"));
            grava->ParamByName(QStringLiteral("valor_desconto")).SetValue(valor("VALOR_DESCONTO"));
            grava->ParamByName(QStringLiteral("valor_icms_st")).SetValue(valor("VALOR_ICMS_ST"));
            grava->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
                .SetValue(
                    s->Q_Fornecedor->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
                        ->Value());
            grava->ParamByName(QStringLiteral("codigo_material")).SetValue(material);
            grava->ExecSQL();
        }
    });
    // Only this row is now what the database holds: other rows whose write failed stay pending.
    Q_Material->CommitRecord();
    // ValorTotalFornecedor sums the items from the database, so it must run after the rows are
    // written. It leaves each participant's dataset in edit, to be posted later.
    for (SlotFornecedor *s : participantes)
        ValorTotalFornecedor(s->Q_Fornecedor);
}

// Writes a row again without a Post, so Q_MaterialBeforePost does not run and its right and
// closing checks are repeated here. The totals are not recalculated: the row already holds those
// of its earlier post.
void TF_CotacaoCompraDetalhe::RegravaMaterial()
{
    VerificaDireitoProcesso(ukModify);
    VerificaCotacaoEncerrada();
    GravaMaterial();
}

// regravando_ is set while GravaMateriaisPendentes moves through the rows itself; without that
// test its own moves would start a second write from here.
void TF_CotacaoCompraDetalhe::Q_MaterialBeforeScroll(Dataset &)
{
    // Leaving a row whose write failed writes it again; while it fails the row stays current.
    if (!regravando_ && Q_Material->State() == dsBrowse &&
        Q_Material->GetUpdateStatus() == usModified)
        RegravaMaterial();
}

// Writes every row still marked as modified after a failed write. It expects no row in edit, so
// AtualizaDadosMateriais posts the current one first.
void TF_CotacaoCompraDetalhe::GravaMateriaisPendentes()
{
    if (!Q_Material->Active() || !Q_Material->UpdatesPending())
        return;
    regravando_ = true;
    // Resets the flag on every way out; left set after a failure, it would stop
    // Q_MaterialBeforeScroll from writing pending rows again.
    const auto fim = qScopeGuard([this] { regravando_ = false; });
    const Bookmark volta = Q_Material->GetBookmark();
    // The status is read by position, so the cursor moves only to rows that need writing.
    for (int linha = 0; linha < Q_Material->RecordCount(); ++linha) {
        if (Q_Material->UpdateStatusAt(linha) != usModified)
            continue;
        // A failure leaves the grid on the row that could not be written.
        Q_Material->MoveTo(linha);
        RegravaMaterial();
    }
    Q_Material->GotoBookmark(volta);
}

void TF_CotacaoCompraDetalhe::Q_MaterialAfterInsert(Dataset &)
{
    // The grids never add materials.
    Q_Material->Cancel();
}

// ---------------------------------------------------------------------------------------------
// Participant totals and terms

void TF_CotacaoCompraDetalhe::ValorTotalFornecedor(Query *Fornecedor)
{
    // Recalculates a participant's total from the stored items and its terms. The dataset is put
    // in edit when needed and stays there: AtualizaDadosFornecedor does the posting.
    if (!Fornecedor->Active() || Fornecedor->IsEmpty())
        return;
    if (!EmEdicao(Fornecedor))
        Fornecedor->Edit();
    const auto campo = [Fornecedor](const char *nome) {
        return Fornecedor->FieldByName(QString::fromLatin1(nome));
    };
    const std::unique_ptr<Query> itens = NovaQuerySessao(QString::fromUtf8(SqlTotalItens));
    itens->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .SetValue(campo("ID_COTACAO_COMPRA_FORNECEDOR")->Value());
    itens->Open();
    const Decimal totalItens = Dec(itens->FieldByName(QStringLiteral("total")));
    // Turns a discount or surcharge into an amount. With "%" it is a share of the items total, so
    // 10 on 200 gives 20; with any other type the 10 is taken as it stands.
    const auto aplica = [&](const char *valor, const char *tipo) {
        const Decimal v = Dec(campo(valor));
        if (v.IsZero())
            return Decimal();
        return campo(tipo)->AsString() == QStringLiteral("%") ? v * Centesimo * totalItens : v;
    };
    const Decimal desconto = aplica("DESCONTO", "DESCRICAO_TIPO_DESCONTO");
    const Decimal acrescimo = aplica("ACRESCIMO", "DESCRICAO_TIPO_ACRESCIMO");
    // Both percentages are based on the items total alone, not on freight or on each other. With
    // items of 200, freight of 15, a surcharge of 5 and a discount of 20, the total is 200.
    campo("VALOR_TOTAL")
        ->SetAsDecimal(Dec(campo("VALOR_FRETE")) + totalItens + acrescimo - desconto);
}

// Saves all the material changes: posting the current row runs its checks and write-back, then
// rows left over from earlier failures are written. An exception from the post skips the second
// step and reaches the caller, so what the caller meant to do next does not happen.
void TF_CotacaoCompraDetalhe::AtualizaDadosMateriais()
{
    if (Q_Material->Active() && Q_Material->State() == dsEdit)
        Q_Material->Post();
    GravaMateriaisPendentes();
}

// Slot 0 posts every participant in edit, another number only that one. Participants in browse
// have nothing to save and are skipped.
void TF_CotacaoCompraDetalhe::AtualizaDadosFornecedor(int slot)
{
    for (auto &[n, s] : slots_) {
        if ((slot == 0 || slot == n) && s.Q_Fornecedor->Active() && EmEdicao(s.Q_Fornecedor))
            s.Q_Fornecedor->Post();
    }
}

void TF_CotacaoCompraDetalhe::PanelFornecedorCotacaoExit(int slot)
{
    AtualizaDadosFornecedor(slot);
}

// Acts only when the participant is already in edit, so passing through a field without changing
// it does not open an edit that would then have to be saved.
void TF_CotacaoCompraDetalhe::RecalculaTotalFornecedor(int slot)
{
    SlotFornecedor *s = SlotCriado(slot);
    if (s && s->Q_Fornecedor->Active() && EmEdicao(s->Q_Fornecedor))
        ValorTotalFornecedor(s->Q_Fornecedor);
}

// Common part of the currency and place of delivery searches: saves the materials, runs the
// search, stores the chosen code in the field named by campo and runs the field's exit handler
// through saida.
void TF_CotacaoCompraDetalhe::PesquisaTermo(SlotFornecedor &s, QWidget *codigo, const char *sql,
                                            const char *campo, const std::function<void()> &saida)
{
    // A pending materials row is saved before the search takes the focus away.
    AtualizaDadosMateriais();
    codigo->setFocus();
    const Variant escolhido =
        F_PesquisaGlobal2->Open(QString::fromUtf8(sql), 1, 2, 3, pgWordSearch);
    // A search closed without a choice leaves the participant as it was and does not put it in
    // edit.
    if (escolhido.IsNullOrEmpty())
        return;
    if (!EmEdicao(s.Q_Fornecedor))
        s.Q_Fornecedor->Edit();
    s.Q_Fornecedor->FieldByName(QString::fromLatin1(campo))->SetValue(escolhido);
    // The code is set by program and not typed, so the exit handler is called here to fill the
    // description. It must come after SetValue, since it reads the code from the field.
    saida();
}

void TF_CotacaoCompraDetalhe::btnMoedaClick(int slot)
{
    if (SlotFornecedor *s = Slot(slot))
        PesquisaTermo(*s, s->edtMoeda, SqlPesquisaMoeda, "CODIGO_MOEDA",
                      [this, slot] { edtMoedaExit(slot); });
}

// Fills the currency's description and symbol from its code. An unknown or empty code clears both,
// so that those of the previous currency do not remain beside it.
void TF_CotacaoCompraDetalhe::edtMoedaExit(int slot)
{
    SlotFornecedor *s = Slot(slot);
    if (!s || !EmEdicao(s->Q_Fornecedor))
        return;
    const std::unique_ptr<Query> moeda = NovaQuerySessao(QString::fromUtf8(SqlMoeda));
    moeda->ParamByName(QStringLiteral("codigo_indice"))
        .SetValue(s->Q_Fornecedor->FieldByName(QStringLiteral("CODIGO_MOEDA"))->Value());
    moeda->Open();
    s->Q_Fornecedor->FieldByName(QStringLiteral("DESCRICAO_MOEDA"))
        ->SetValue(moeda->IsEmpty() ? Variant()
                                    : moeda->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    s->Q_Fornecedor->FieldByName(QStringLiteral("CIFRA_MOEDA"))
        ->SetValue(moeda->IsEmpty() ? Variant()
                                    : moeda->FieldByName(QStringLiteral("CIFRA"))->Value());
}

void TF_CotacaoCompraDetalhe::btnLocalEntregaFornecedorClick(int slot)
{
    if (SlotFornecedor *s = Slot(slot))
        PesquisaTermo(*s, s->edtLocalEntrega, SqlPesquisaLocal, "SEQUENCIAL_LOCAL_ENTREGA",
                      [this, slot] { edtLocalEntregaExit(slot); });
}

void TF_CotacaoCompraDetalhe::edtLocalEntregaExit(int slot)
{
    SlotFornecedor *s = Slot(slot);
    // Outside edit the code has not changed and its description could not be written.
    if (!s || !EmEdicao(s->Q_Fornecedor))
        return;
    s->Q_Fornecedor->FieldByName(QStringLiteral("DESCRICAO_LOCAL"))
        ->SetValue(BuscaValor(
            QStringLiteral("orbeq_mat.local_entrega"), QStringLiteral("descricao_local"),
            QStringLiteral("sequencial_local_entrega"), QString(),
            s->Q_Fornecedor->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->Value()));
}

// Keeps the condition found on entering, so that the exit can tell a new choice from a mere pass
// through the box. One variable serves all slots, since only one box has the focus at a time.
void TF_CotacaoCompraDetalhe::cmbPrazoPagamentoEnter(int slot)
{
    if (SlotFornecedor *s = Slot(slot))
        oldCondicaoPagamento =
            s->Q_Fornecedor->FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))->Value();
}

// Checks the chosen condition against the participant's supplier, copies its description and
// discount, and recalculates the total.
void TF_CotacaoCompraDetalhe::cmbPrazoPagamentoExit(int slot)
{
    SlotFornecedor *s = Slot(slot);
    if (!s || !EmEdicao(s->Q_Fornecedor))
        return;
    Query *q = s->Q_Fornecedor;
    const Variant chave = q->FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))->Value();
    Field *descricao = q->FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"));
    // Null and 0 both mean that no condition is chosen. Only the description is cleared; a
    // discount already in the terms stays.
    if (chave.IsNull() || chave.AsInteger() == 0) {
        descricao->SetValue(Variant());
    } else {
        const std::unique_ptr<Query> condicao =
            NovaQuerySessao(QString::fromUtf8(SqlCondicaoFornecedor));
        condicao->ParamByName(QStringLiteral("id_condicao_pagamento_compra")).SetValue(chave);
        condicao->ParamByName(QStringLiteral("codigo_fornecedor"))
            .SetValue(q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
        condicao->Open();
        // No row means that the condition does not exist or belongs to another supplier. The focus
        // returns to the box, and Abort ends the exit before the description, the remembered
        // condition or the total is touched.
        if (condicao->IsEmpty()) {
            Dialogs().Error(MensagemPrazoPagamento);
            s->cmbPrazoPagamento->setFocus();
            Abort();
        }
        descricao->SetValue(condicao->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        const Decimal desconto = Dec(condicao->FieldByName(QStringLiteral("DESCONTO")));
        // A condition's discount is taken once, when the condition is chosen.
        if (chave != oldCondicaoPagamento && desconto > Decimal()) {
            // Replaces the participant's discount, whatever it was. The type is set along with it
            // because a condition's discount is a percentage: 5 has to be read as 5% of the items,
            // not as an amount of 5.
            q->FieldByName(QStringLiteral("DESCONTO"))->SetAsDecimal(desconto);
            q->FieldByName(QStringLiteral("DESCRICAO_TIPO_DESCONTO"))
                ->SetValue(Variant(QStringLiteral("%")));
        }
    }
    // Remembers the condition just handled, so that another exit without a new choice does not
    // overwrite a discount the user has changed by hand since.
    oldCondicaoPagamento = chave;
    ValorTotalFornecedor(q);
}

void TF_CotacaoCompraDetalhe::btnCadastroPrazoPagamentoClick(int slot)
{
    AtualizaDadosMateriais();
    F_CondicaoPagamentoCompra = CreateForm<TF_CondicaoPagamentoCompra>(this);
    // Frees the form and clears its global pointer even when showing it throws.
    const auto libera = qScopeGuard([] {
        if (F_CondicaoPagamentoCompra)
            F_CondicaoPagamentoCompra->Free();
        F_CondicaoPagamentoCompra = nullptr;
    });
    F_CondicaoPagamentoCompra->ShowModal();
    // A condition registered meanwhile is offered at once.
    if (SlotFornecedor *s = SlotCriado(slot); s && s->Q_PrazoPagamento->Active()) {
        // Closing and opening runs the query again. A list that is not open is left closed, as it
        // will read the new condition when it is first opened.
        s->Q_PrazoPagamento->Close();
        s->Q_PrazoPagamento->Open();
    }
}

// ---------------------------------------------------------------------------------------------
// Saving a participant's terms

void TF_CotacaoCompraDetalhe::Q_FornecedorBeforePost(Dataset &DataSet)
{
    // Prepares the participant for saving: decides whether the materials need currency conversion,
    // turns what the controls show into stored codes and checks the validity date. Everything here
    // comes before the write in Q_FornecedorAfterPost, so an Abort leaves the database unchanged.
    VerificaDireitoProcesso(ukModify);
    // All participants' datasets share this handler, and the slot is found from the dataset's
    // name. It may be null, which the use of the combo box below allows for.
    SlotFornecedor *s = SlotCriado(SlotDe(&DataSet));
    const auto campo = [&DataSet](const char *nome) {
        return DataSet.FieldByName(QString::fromLatin1(nome));
    };
    const std::unique_ptr<Query> moedas = NovaQuerySessao(QString::fromUtf8(SqlMoedasDistintas));
    moedas->ParamByName(QStringLiteral("id_cotacao_compra"))
        .SetValue(campo("ID_COTACAO_COMPRA")->Value());
    moedas->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .SetValue(campo("ID_COTACAO_COMPRA_FORNECEDOR")->Value());
    moedas->ParamByName(QStringLiteral("codigo_moeda")).SetValue(campo("CODIGO_MOEDA")->Value());
    moedas->Open();
    // Exactly one distinct currency means the offers compare directly, giving "N"; otherwise "S".
    // Two participants in currency 1 count as 1, and changing one of them to currency 2 makes it
    // 2. The row being saved counts with its new currency, as the table still holds the old one.
    const QString converter = moedas->FieldByName(QStringLiteral("moedas"))->AsInteger() == 1
                                  ? QStringLiteral("N")
                                  : QStringLiteral("S");
    // The parameter is set only when the materials query has participant columns. It takes effect
    // when Q_FornecedorAfterPost reopens Q_Material.
    if (Q_Material->FindField(QStringLiteral("VALOR_TOTAL_1")))
        Q_Material->ParamByName(QStringLiteral("converter")).SetValue(Variant(converter));

    // The sending type is written only once the box offers its types: a slot whose controls are
    // not built yet keeps the participant's.
    if (s && s->Completo() && s->ComboProposta->count() > 0) {
        // The position in the box decides the code: the first entry is I, the second E and any
        // other W. Reordering the entries would change what is stored.
        const int tipo = s->ComboProposta->currentIndex();
        campo("FORMATO_ENVIO")
            ->SetValue(Variant(tipo == 0   ? QStringLiteral("I")
                               : tipo == 1 ? QStringLiteral("E")
                                           : QStringLiteral("W")));
    }
    // The terms keep a description for the screen and a code for the table. A description starting
    // with "%" gives P and anything else, empty included, gives V.
    const auto codigoTipo = [&](const char *descricao) {
        return Variant(campo(descricao)->AsString().startsWith(u'%') ? QStringLiteral("P")
                                                                     : QStringLiteral("V"));
    };
    campo("TIPO_DESCONTO")->SetValue(codigoTipo("DESCRICAO_TIPO_DESCONTO"));
    campo("TIPO_ACRESCIMO")->SetValue(codigoTipo("DESCRICAO_TIPO_ACRESCIMO"));

    // Only the save that closes the participant now is held to its validity: a closed
    // participant's permitted changes and totals are saved whatever the date.
    Field *encerrada = campo("ENCERRADA");
    Field *validade = campo("DATA_VALIDADE");
    // True only when ENCERRADA goes from 0 to 1 in this save.
    const bool fechaAgora = encerrada->AsInteger() == 1 && encerrada->OldValue().AsInteger() == 0;
    // Both dates are compared without their time, so the last day still counts: an offer valid
    // until the 10th can be closed on the 10th and is refused on the 11th. An empty validity date
    // is not checked.
    if (DataSet.Modified() && fechaAgora && !validade->IsNull() &&
        DataServidor().DatePart() > validade->AsDateTime().DatePart()) {
        Dialogs().Error(MensagemValidade);
        // The closing mark is taken back before the Abort, so the participant stays in edit and
        // open, with its other changes kept for correction.
        encerrada->SetValue(encerrada->OldValue());
        Abort();
    }
    VerificaCotacaoEncerrada();
}

void TF_CotacaoCompraDetalhe::Q_FornecedorAfterPost(Dataset &DataSet)
{
    auto &q = static_cast<Query &>(DataSet);
    // Read before ApplyUpdates and CommitUpdates, while the old values are still there to compare
    // with.
    const bool termosMudaram = Mudou(q.FieldByName(QStringLiteral("PRAZO_ENTREGA"))) ||
                               Mudou(q.FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")));
    // The terms and the orders they change are saved together or not at all.
    try {
        EmTransacaoSessao(QStringLiteral("grava_fornecedor"), [&] {
            // With 0 errors allowed, the first row that cannot be written stops the update.
            q.ApplyUpdates(0);
            // Purchase orders are changed only when the delivery term or the payment condition
            // changed and the process already has orders. The procedure receives the year and
            // number of the process, not the participant.
            if (termosMudaram && ExisteOrdemCompra()) {
                const std::unique_ptr<Query> ordens = NovaQuerySessao(
                    QStringLiteral("CALL pkg_cotacao_compra.alterar_ordem_compra(:ano_processo, "
                                   ":numero_processo)"));
                ordens->ParamByName(QStringLiteral("ano_processo"))
                    .SetValue(Processo("ANO_PROCESSO"));
                ordens->ParamByName(QStringLiteral("numero_processo"))
                    .SetValue(Processo("NUMERO_PROCESSO"));
                ordens->ExecSQL();
            }
        });
    } catch (...) {
        // The post has already ended, so the dataset is in browse although nothing was saved.
        // Going back to edit keeps the typed terms and lets AtualizaDadosFornecedor, which posts
        // only datasets in edit, try them again.
        if (q.State() == dsBrowse && !q.IsEmpty())
            q.Edit();
        throw;
    }
    // Reached only after the transaction has succeeded. Before that, the cached changes and old
    // values are still needed for another try.
    q.CommitUpdates();
    // Closing Q_Material would lose material rows not yet written, so they are saved first. If
    // that fails, the exception leaves the grid open with them.
    AtualizaDadosMateriais();
    // Runs the materials query again, now with the "converter" value chosen in
    // Q_FornecedorBeforePost, so that converted totals and lowest values follow the participant's
    // saved currency.
    Q_Material->Close();
    Q_Material->Open();
}
