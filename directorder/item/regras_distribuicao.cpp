// The rules a cost line of a direct-application item must pass before it is posted: a positive
// value within what is left to distribute, an account and cost object the chart of accounts
// allows, and a cost object whose approval rule agrees with the item's first line.
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/item/campos_item.h"
#include "directorder/item/regras_alcada.h"
#include "directorder/item/sql_item_compra.h"
#include "directorder/item/tf_ordem_compra_direta_detalhe_item.h"
#include "directorder/item/tf_ordem_compra_direta_detalhe_item_distribuicao.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/dialog_service.h"

using namespace vex::platform;
using namespace item_compra;

namespace {

const QString TituloAdvertencia = QStringLiteral(".:: Advertência ::.");

// The [[noreturn]] is a promise callers rely on: code after a call is reached only when the rule
// held, as with cadastro below, which is dereferenced right after its own refusal.
[[noreturn]] void Recusa(const QString &texto, Message tipo)
{
    Dialogs().MessageBox(texto, TituloAdvertencia, tipo, Buttons::Ok);
    Abort();
}

// Turns an amount into whole cents, 12.34 into 1234, so that the balance check compares integers.
long long Centavos(const Decimal &valor)
{
    return (valor * Decimal(100)).ToInt64();
}

} // namespace

// Runs as the BeforePost event of Q_Distrib: returning lets the post go on, Abort stops it. The
// first rule that fails ends the checks, so their order decides which message the user sees.
void TF_OrdemCompraDiretaDetalheItem::Q_DistribBeforePost()
{
    TF_OrdemCompraDiretaDetalheItemDistribuicao *linha = F_OrdemCompraDiretaDetalheItemDistribuicao;
    const Decimal valor = Numero(Q_Distrib, "VALOR");
    if (valor <= Decimal(0))
        Recusa(QStringLiteral("O Valor deve ser maior do que 0 (zero)."), Message::Error);

    // What is left comes from the database: the item's stored value minus its stored lines.
    if (!Q_TotalDistrib->Active())
        atualizaTotalDistribuicao();
    const long long disponivel = Centavos(Numero(Q_TotalDistrib, "VALOR_A_DISTRIBUIR"));
    // Only the growth of the line has to fit. With nothing left, changing a stored 40.00 to 45.00
    // asks for 500 cents against 0 and is refused, while 35.00 asks for -500 and passes. A new
    // line has an old value of 0 and asks for its full amount.
    if (disponivel < Centavos(valor - Valor_Antigo_Distrib))
        Recusa(QStringLiteral("Valor a ser distribuído foi ultrapassado !"), Message::Error);

    const int empresa = linha ? linha->Empresa : static_cast<int>(Numero(Ordem()->MainTable, "CODIGO_EMPRESA").ToInt64());
    const bool unificado = linha ? linha->plano_contas_unificado == 1
                                 : ValorConfig(QStringLiteral("PLANO_CONTAS_UNIFICADO")).AsString() == QLatin1String("1");
    // The ledger lookup belongs to the line form, so these account checks run only while that form
    // exists.
    if (unificado && linha) {
        const Variant conta = Campo(Q_Distrib, "CODIGO_EMPENHO");
        linha->verifica_conta_contabil(conta.IsNull() ? 0.0 : conta.AsDecimal().ToDouble());
        Query *fatos = linha->Q_ContaContabil;
        const Decimal objetos = fatos->IsEmpty() ? Decimal(0) : Numero(fatos, "POSSUI_OBJETO_CUSTO");
        // SqlContaContabil yields this column as a count of linked cost objects, so 3 links pass
        // the test as well as 1. A line with a null cost object matches no link and is refused
        // here too.
        if (objetos >= Decimal(1)) {
            auto permitido = NovaQueryXE(QString::fromUtf8(SqlObjetoPermitido));
            permitido->ParamByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).SetValue(Campo(fatos, "CODIGO_CONTA_CONTABIL"));
            permitido->ParamByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetValue(Campo(Q_Distrib, "CODIGO_OBJETO_CUSTO"));
            permitido->Open();
            if (permitido->IsEmpty()) {
                Dialogs().Error(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! "
                                               "Verificar Tabela de Rateio! "));
                Abort();
            }
        }
        const Decimal centroCusto = fatos->IsEmpty() ? Decimal(0) : Numero(fatos, "POSSUI_CENTRO_CUSTO");
        // An account without cost centres takes no cost object. It is cleared before objeto is
        // read below, so the register and approval checks see the line as it will be posted.
        if (centroCusto.IsZero() && !Campo(Q_Distrib, "CODIGO_OBJETO_CUSTO").IsNull()) {
            Define(Q_Distrib, "CODIGO_OBJETO_CUSTO", Variant());
            Define(Q_Distrib, "DESCRICAO_OBJ", Variant());
        }
        if (!conta.IsNull()) {
            auto valida = NovaQueryXE(QString::fromUtf8(SqlContaUnificada));
            valida->ParamByName(QStringLiteral("EMPENHO")).SetValue(conta);
            valida->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(empresa));
            valida->Open();
            if (valida->IsEmpty()) {
                Dialogs().Error(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não "
                                               "visível no Módulo Financeiro! É necessário configurá-la no "
                                               "cadastro de Plano de Contas! "));
                Abort();
            }
        }
    }

    // A cost object missing from the register or inactive is refused, with the exit's texts.
    const Variant objeto = Campo(Q_Distrib, "CODIGO_OBJETO_CUSTO");
    if (!objeto.IsNull()) {
        const auto cadastro = BuscaValores(QStringLiteral("ORBEQ_GER.OBJETO_CUSTO"), QStringLiteral("ATIVO"),
                                           QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto);
        if (!cadastro)
            Recusa(QStringLiteral("\"Objeto de Custo\" não encontrado!"), Message::Warning);
        if (cadastro->ParamByName(QStringLiteral("ATIVO")).Value().AsString() == QLatin1String("0"))
            Recusa(QStringLiteral("\"Objeto de Custo\" não ativado!"), Message::Warning);
    }

    // The approval rules concern only companies that switched them on and items of type 'A'; other
    // lines are accepted at this point.
    if (!AlcadasAtivas(Variant(empresa)) || Campo(MainTable, "TIPO_APLICACAO").AsString() != QLatin1String("A"))
        return;
    Q_DadosPrimeiroItemIncluido->Close();
    Q_DadosPrimeiroItemIncluido->ParamByName(QStringLiteral("ID_ITEM_COMPRA")).SetValue(Campo(MainTable, "ID_ITEM_COMPRA"));
    Q_DadosPrimeiroItemIncluido->Open();
    // The item's stored line with the lowest ID sets the rule to agree with; 0 stands for an item
    // that has no stored line yet.
    const Variant primeiro = Q_DadosPrimeiroItemIncluido->IsEmpty()
                                 ? Variant(0)
                                 : Variant(Numero(Q_DadosPrimeiroItemIncluido, "CODIGO_OBJETO_CUSTO"));
    const Variant objetoLinha = objeto.IsNull() ? Variant(0) : objeto;
    const QString nome = NumeroCurto(objetoLinha) + QStringLiteral(" - ") + Campo(Q_Distrib, "DESCRICAO_OBJ").AsString();
    // Existence is tested first because an object with no rule adds no rows to the united set, and
    // the comparison below could then find the remaining rows all alike.
    if (!RegraCustoExiste(Variant(empresa), objetoLinha)) {
        Dialogs().Warning(QStringLiteral("Essa solicitação não pode ser incluída no processo de compras porque a "
                                         "Regra de Alçada para o Objeto de Custo ") + nome);
        // Lets FormCloseQuery close the item form without comparing totals, since this refusal may
        // leave part of the value undistributed. FormShow resets it.
        vNaoValidarDistribuicao = true;
        Abort();
    }
    if (RegrasCustoDivergem(Variant(empresa), objetoLinha, primeiro)) {
        Dialogs().Warning(QStringLiteral("Essa solicitação não pode ser incluída no processo de compras porque a "
                                         "Regra de Alçada para o Objeto de Custo ") + nome +
                          QStringLiteral(" diverge da regra dos ítens já incluídos!"));
        vNaoValidarDistribuicao = true;
        Abort();
    }
}
