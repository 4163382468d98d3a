/*
 * Gives a new order item its defaults, checks it before it is stored and runs the item buttons.
 * LigaItensOrdem must run first, as it creates the item editor and attaches the two dataset
 * handlers. A button saves an order being edited, then calls the editor; inserting a row fires
 * Q_ItemCompraAfterInsert and posting one fires Q_ItemCompraBeforePost. A failed check shows its
 * message and leaves through Abort, so the row is not stored. The global item editor and its
 * vNaoValidarDistribuicao flag are shared with these handlers.
 */
#include "directorder/item/itens_ordem.h"

#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/item/campos_item.h"
#include "directorder/item/regras_alcada.h"
#include "directorder/item/sql_item_compra.h"
#include "directorder/item/tf_ordem_compra_direta_detalhe_item.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"

#include <QToolButton>

using namespace vex::platform;
using namespace item_compra;

namespace {

// True only when the order editor's parent is the order list, the list's parameter query is open
// with a row, and the column is 1. With another parent or a closed query the answer is false, and
// the BRC checks are skipped without an error.
bool UtilizaNormativaBRC(TF_OrdemCompraDiretaDetalhe &ordem)
{
    auto *lista = qobject_cast<TF_OrdemCompraDireta *>(ordem.parent());
    Query *parametros = lista ? lista->Q_Parametros : nullptr;
    return parametros && parametros->Active() && !parametros->IsEmpty() &&
           Numero(parametros, "UTILIZA_NORMATIVA_BRC") == Decimal(1);
}

// Abort leaves by an exception, so the lines after a call can count on the check having passed.
[[noreturn]] void Recusa(const QString &texto)
{
    Dialogs().Error(texto);
    Abort();
}

// Keeps tracked and untracked items apart within an order, and asks for a current supplier
// approval for tracked ones. With 2 tracked items loaded, an item of type 0 is refused; with a
// count of 0, an item of type 3 is refused. A count below 0 matches neither test.
void VerificaBRC(TF_OrdemCompraDiretaDetalhe &ordem)
{
    Query *item = ordem.Q_ItemCompra;
    auto homologacao = NovaQueryXE(QString::fromUtf8(SqlHomologacaoFornecedor));
    homologacao->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetValue(Campo(ordem.MainTable, "CODIGO_FORNECEDOR"));
    homologacao->Open();
    const Decimal tipo = Numero(item, "ID_TIPO_MATERIAL_BRC");
    // Numero turns Null into 0, so an item without a material type counts as untracked.
    const bool rastreado = tipo > Decimal(0);
    // The count of tracked items is the one read when the items were last loaded.
    if (ordem.FItensRastreados > 0 && !rastreado)
        Recusa(QStringLiteral("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
                              "rastreado. Por favor verifique."));
    if (ordem.FItensRastreados == 0 && rastreado)
        Recusa(QStringLiteral("ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item "
                              "rastreado. Por favor verifique."));
    if (!rastreado)
        return;
    // The empty result is tested first, since without a row there is no status to read.
    // Upper-casing lets "Vigente" pass as well as "VIGENTE".
    if (homologacao->IsEmpty() ||
        Campo(homologacao.get(), "DESCRICAO_SITUACAO").AsString().toUpper() != QLatin1String("VIGENTE"))
        Recusa(QStringLiteral("ATENÇÃO! O Fornecedor informado não está com homologação vigente. Por favor "
                              "verifique."));
    // A current approval is not enough: it must also cover this item's material type, so the
    // approval's own id is the key of the second lookup.
    auto tipoHomologado = NovaQueryXE(QString::fromUtf8(SqlTipoMaterialHomologado));
    tipoHomologado->ParamByName(QStringLiteral("ID_HOMOLOG_FORNECEDOR"))
        .SetValue(Campo(homologacao.get(), "ID_HOMOLOG_FORNECEDOR"));
    tipoHomologado->ParamByName(QStringLiteral("ID_TIPO_MATERIAL_BRC")).SetValue(Variant(tipo));
    tipoHomologado->Open();
    if (tipoHomologado->IsEmpty())
        Recusa(QStringLiteral("ATENÇÃO! O Tipo de Material ") + tipo.ToNormalizedString() + QStringLiteral(" - ") +
               Campo(item, "DESCRICAO_TIPO_MATERIAL_BRC").AsString() +
               QStringLiteral(" não está homologado para o fornecedor informado. Por favor verifique."));
}

// Differs from Recusa in showing a warning and in setting the editor's flag. The flag has to be
// set before Abort, which does not return; Q_ItemCompraAfterInsert puts it back to false for the
// next new item.
void RecusaRegra(const QString &texto)
{
    Dialogs().Warning(texto);
    if (F_OrdemCompraDiretaDetalheItem)
        F_OrdemCompraDiretaDetalheItem->vNaoValidarDistribuicao = true;
    Abort();
}

// Checks the item's family and group against the approval rules, and then against the order's
// first item of the same TIPO_APLICACAO.
void VerificaRegrasEstoque(TF_OrdemCompraDiretaDetalhe &ordem)
{
    Query *item = ordem.Q_ItemCompra;
    const Variant empresa = Campo(ordem.MainTable, "CODIGO_EMPRESA");
    auto primeiro = NovaQueryXE(QString::fromUtf8(SqlPrimeiroItemIncluido));
    primeiro->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA")).SetValue(Campo(ordem.MainTable, "ANO_ORDEM_COMPRA"));
    primeiro->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).SetValue(Campo(ordem.MainTable, "NUMERO_ORDEM_COMPRA"));
    primeiro->ParamByName(QStringLiteral("TIPO_APLICACAO")).SetValue(Campo(item, "TIPO_APLICACAO"));
    primeiro->Open();
    // When the query finds no first item, both codes are 0 and go into the comparison as ordinary
    // values.
    const Variant familiaPrimeiro = primeiro->IsEmpty() ? Variant(0) : Campo(primeiro.get(), "CODIGO_FAMILIA");
    const Variant grupoPrimeiro = primeiro->IsEmpty() ? Variant(0) : Campo(primeiro.get(), "CODIGO_GRUPO");

    auto material = NovaQueryXE(QString::fromUtf8(SqlFamiliaGrupoMaterial));
    material->ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetValue(Campo(item, "CODIGO_MATERIAL"));
    material->Open();
    const Variant familia = material->IsEmpty() ? Variant(0) : Campo(material.get(), "CODIGO_FAMILIA");
    const Variant grupo = material->IsEmpty() ? Variant(0) : Campo(material.get(), "CODIGO_GRUPO");
    const QString nomeFamilia = material->IsEmpty() ? QString() : Campo(material.get(), "NOME_FAMILIA").AsString();
    const QString nomeGrupo = material->IsEmpty() ? QString() : Campo(material.get(), "NOME_GRUPO").AsString();

    // This test must come before the comparison: RegrasGrupoDivergem is false for an empty result,
    // so a family and group with no rule could pass there.
    if (!RegraGrupoExiste(empresa, familia, grupo))
        RecusaRegra(QStringLiteral("Essa solicitação não pode ser incluída no processo de compras porque não possui "
                                   "Regras de Alçada de compras tipo \"Estoque\" para a Família: ") +
                    NumeroCurto(familia) + QStringLiteral(" - ") + nomeFamilia + QStringLiteral(" e o ") +
                    QStringLiteral("Grupo: ") + NumeroCurto(grupo) + QStringLiteral(" - ") + nomeGrupo);
    if (RegrasGrupoDivergem(empresa, familia, grupo, familiaPrimeiro, grupoPrimeiro))
        RecusaRegra(QStringLiteral("Essa solicitação não pode ser incluída no processo de compras porque a Regra de "
                                   "Alçada para a Família ") +
                    NumeroCurto(familia) + QStringLiteral(" - ") + nomeFamilia + QStringLiteral(" e o Grupo ") +
                    NumeroCurto(grupo) + QStringLiteral(" - ") + nomeGrupo +
                    QStringLiteral(" diverge da regra dos ítens já incluídos!"));
}

} // namespace

void LigaItensOrdem(TF_OrdemCompraDiretaDetalhe &ordem)
{
    CreateForm<TF_OrdemCompraDiretaDetalheItem>(&ordem);
    // Both handlers hold the order by reference, so they must not fire after the order editor is
    // gone.
    ordem.Q_ItemCompra->AfterInsert = [&ordem](Dataset &) { Q_ItemCompraAfterInsert(ordem); };
    ordem.Q_ItemCompra->BeforePost = [&ordem](Dataset &) { Q_ItemCompraBeforePost(ordem); };
}

void Q_ItemCompraAfterInsert(TF_OrdemCompraDiretaDetalhe &ordem)
{
    Query *item = ordem.Q_ItemCompra;
    // Clears the mark that an earlier refusal in RecusaRegra may have left.
    if (F_OrdemCompraDiretaDetalheItem)
        F_OrdemCompraDiretaDetalheItem->vNaoValidarDistribuicao = false;
    // The number is drawn at insert time, so an item that is then cancelled leaves a gap in the
    // sequence.
    Define(item, "ID_ITEM_COMPRA",
           Variant(static_cast<long long>(ProximoSequencial(QStringLiteral("ORBEQ_MAT.SQ_ITEM_COMPRA")))));
    Define(item, "ANO_ORDEM_COMPRA", Campo(ordem.MainTable, "ANO_ORDEM_COMPRA"));
    Define(item, "NUMERO_ORDEM_COMPRA", Campo(ordem.MainTable, "NUMERO_ORDEM_COMPRA"));
    Define(item, "TIPO_IPI", Variant(QStringLiteral("P")));
    const QString aplicacao = Campo(ordem.MainTable, "APLICACAO").AsString();
    // A category beginning with "A" or "D" gives "A"; everything else, an empty category included,
    // gives "E", the kind that Q_ItemCompraBeforePost checks against the stock rules.
    Define(item, "TIPO_APLICACAO",
           Variant(aplicacao.startsWith(QLatin1Char('A')) || aplicacao.startsWith(QLatin1Char('D'))
                       ? QStringLiteral("A")
                       : QStringLiteral("E")));
    for (const char *nome : {"DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "ACRESCIMO_PERCENTUAL", "ACRESCIMO_VALOR",
                             "DESCONTO_PROMOCIONAL", "DESCONTO_OUTROS", "QUANTIDADE_GERADA", "VALOR_ICMS_ST",
                             "PERCENTUAL_IPI", "VALOR_IPI", "IPI"})
        Define(item, nome, Variant(Decimal(0)));
}

void Q_ItemCompraBeforePost(TF_OrdemCompraDiretaDetalhe &ordem)
{
    Query *item = ordem.Q_ItemCompra;
    // Runs on every post, edits included: changing a quantity from 10 to 12 makes the generated
    // quantity 12 too, whatever it held before.
    Define(item, "QUANTIDADE_GERADA", Campo(item, "QUANTIDADE"));
    if (UtilizaNormativaBRC(ordem))
        VerificaBRC(ordem);
    // The switch and the rules are the order's company's.
    if (AlcadasAtivas(Campo(ordem.MainTable, "CODIGO_EMPRESA")) &&
        Campo(item, "TIPO_APLICACAO").AsString() == QLatin1String("E"))
        VerificaRegrasEstoque(ordem);
}

void BotaoItens(TF_OrdemCompraDiretaDetalhe &ordem, QToolButton *botao)
{
    if (!botao || !botao->isEnabled() || !F_OrdemCompraDiretaDetalheItem)
        return;
    try {
        // If saving the order raises, the item editor is not called, and the catch block below
        // still brings the totals up to date.
        if (ordem.MainTable->State() == dsInsert || ordem.MainTable->State() == dsEdit) {
            ordem.GravaOrdem();
            ordem.Altera();
        }
        TF_OrdemCompraDiretaDetalheItem &detalhe = *F_OrdemCompraDiretaDetalheItem;
        // Buttons are told apart by pointer. Changing or deleting with no items does nothing
        // except compute the totals.
        if (botao == ordem.B_Adiciona)
            detalhe.NovoRegistro(ordem.Q_ItemCompra);
        else if (botao == ordem.B_Altera && !ordem.Q_ItemCompra->IsEmpty())
            detalhe.AlteraRegistro(ordem.Q_ItemCompra);
        else if (botao == ordem.B_Exclui && !ordem.Q_ItemCompra->IsEmpty())
            detalhe.ExcluiRegistro(ordem.Q_ItemCompra, true, 0);
    } catch (...) {
        // An abort or failure can come after part of the work is done, so the totals are refreshed
        // before the same exception is passed on.
        ordem.calculaTotais();
        throw;
    }
    ordem.calculaTotais();
}
