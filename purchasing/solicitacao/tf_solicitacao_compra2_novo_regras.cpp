// The rules every purchase request passes before it is posted, in the order they run. Each
// refusal shows its message and aborts the post silently, so the row stays in edit or insert for
// the entry form to correct.
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/datetime.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/solicitacao/sql_solicitacao_compra.h"
#include "purchasing/solicitacao/tf_detalhe_solicitacao_compra2_novo.h"
#include "purchasing/solicitacao/tf_solicitacao_compra2_novo.h"

#include <memory>

using namespace vex::platform;

namespace {

// Does not return: Abort leaves by a silent exception that cancels the post. The rules count on
// this and read query fields right after a refusal, with no else branch.
[[noreturn]] void Recusa(const QString &mensagem)
{
    Dialogs().Error(mensagem);
    Abort();
}

// A code as a number (Null and empty as 0).
Variant Numero(const Variant &valor)
{
    return valor.IsNull() ? Variant(0) : valor;
}

} // namespace

// Reads the parameter again at each call, so a change of the setting takes effect with the next
// post. A missing parameter row counts as switched off.
bool TF_Solicitacao_Compra2_Novo::UtilizaBaixa()
{
    Q_Parametros->Close();
    Q_Parametros->Open();
    return !Q_Parametros->IsEmpty() &&
           Q_Parametros->FieldByName(QStringLiteral("UTILIZA_BAIXA_SOLICIT_COMPRA"))->AsInteger() ==
               1;
}

// The order matters. DefineContas may replace the account and the cost object, so it precedes the
// rules that check them. VerificaLiberacaoCompra delivers the date and the flag that
// DefineAprovacao needs. The question about pending requests comes last, so the user is asked once
// the other rules have passed. Values already set in the row remain there when a later rule
// refuses.
void TF_Solicitacao_Compra2_Novo::Q_Solicitacao_CompraBeforePost(Dataset &)
{
    // The entry form has to exist whenever a request is posted, since several rules read its state
    // or use its queries.
    TF_Detalhe_Solicitacao_Compra2_Novo *f = F_Detalhe_Solicitacao_Compra2_Novo;
    VerificaDireitos();
    f->ValidaAlmoxarifado(Campo("CODIGO_MATERIAL")->Value(), Campo("CODIGO_EMPRESA")->Value(),
                          Campo("CODIGO_ALMOXARIFADO")->Value());
    if (Material_Bloqueado(Campo("CODIGO_MATERIAL")->Value()))
        Recusa(QStringLiteral("Não é possível realizar esta operação com um material bloqueado !"));
    VerificaMaterialAlmoxarifado();
    DefineContas();
    DefineUnidadeCompra();
    Variant dataServidor;
    int confirma = 0;
    VerificaLiberacaoCompra(dataServidor, confirma);
    VerificaGrupoAtivo();
    // Must come before DefineAprovacao, which fills in an approval just when the field is empty;
    // an approval stored meanwhile is thus kept.
    atualizaAprovacaoSolicitacaoCompra();
    DefineAprovacao(dataServidor, confirma);
    VerificaObjetoCustoUsuario();
    // The negated comparison refuses 0 and negative amounts, while 0.5 passes. Null is tested
    // separately so that the refusal does not hang on how Null converts to a number.
    if (Campo("QUANTIDADE")->IsNull() || !(Campo("QUANTIDADE")->AsFloat() > 0))
        Recusa(QStringLiteral("A quantidade deve ser maior ZERO !"));
    VerificaContaContabil();
    PerguntaPendencias();
}

// The checks the code fields make when they are left hold on saving too: the company must be
// one the user may use, the requester an employee, and a work order given must be open.
void TF_Solicitacao_Compra2_Novo::VerificaDireitos()
{
    const auto permissao = AbreQuerySessao(
        SqlPermissaoEmpresa, {{"CODIGO_EMPRESA", Numero(Campo("CODIGO_EMPRESA")->Value())}});
    // Any value but 1 refuses. The message is a warning and not an error, so Recusa is not used.
    if (permissao->FieldByName(QStringLiteral("PERMISSAO"))->AsInteger() != 1) {
        Dialogs().Warning(QStringLiteral("Usuário não tem Permissão para esta Empresa! - Verifique!"));
        Abort();
    }
    const Variant funcionario =
        BuscaValor(QStringLiteral("ORBEQ_RH.FUNCIONARIO"), QStringLiteral("NOME"),
                   QStringLiteral("CODIGO_FUNCIONARIO"), QString(),
                   Campo("CODIGO_FUNCIONARIO")->Value());
    // The name is looked up to prove that the code exists. The 0 stored for a user without an
    // employee is refused here, unless an employee has that code.
    if (funcionario.IsNull())
        Recusa(QStringLiteral("Funcionário Inexistente !"));
    // The work order is optional. When one is given, the statement has to find it open; an unknown
    // and a closed order get the same message.
    if (!Campo("SEQUENCIAL_ORDEM_SERVICO")->IsNull()) {
        const auto ordem = AbreQuerySessao(
            SqlOrdemServicoAberta,
            {{"SEQUENCIAL_ORDEM_SERVICO", Campo("SEQUENCIAL_ORDEM_SERVICO")->Value()}});
        if (ordem->IsEmpty())
            Recusa(QStringLiteral("Ordem de Serviço Inexistente ou Encerrada!"));
    }
}

void TF_Solicitacao_Compra2_Novo::VerificaMaterialAlmoxarifado()
{
    // With the write-off switch off, this rule accepts any combination of material and warehouse.
    if (!UtilizaBaixa())
        return;
    const auto q =
        AbreQuerySessao(SqlMaterialAlmoxarifadoUsuario,
                        {{"CODIGO_MATERIAL", Numero(Campo("CODIGO_MATERIAL")->Value())},
                         {"CODIGO_ALMOXARIFADO", Numero(Campo("CODIGO_ALMOXARIFADO")->Value())},
                         {"TIPO", Numero(Campo("TIPO")->Value())}});
    if (q->IsEmpty()) {
        Dialogs().Information(
            QStringLiteral("Material não pertence ao almoxarifado informado, verifique!"));
        Abort();
    }
}

// For requests of TIPO 1 the account and cost object come from the material's group and the
// warehouse, and replace what was entered. Other types keep their values.
void TF_Solicitacao_Compra2_Novo::DefineContas()
{
    if (Campo("TIPO")->AsInteger() != 1)
        return;
    // Chooses whether the group's account is looked up per company or for the group alone. Both
    // statements must return it under the name CONTA, because the code below does not tell them
    // apart.
    const bool porEmpresa = ValorConfig(QStringLiteral("UTILIZA_GRUPO_CONTAS")).AsInteger() == 1;
    const auto conta =
        porEmpresa
            ? AbreQuerySessao(SqlContaEstoqueGrupoEmpresa,
                              {{"CODIGO_MATERIAL", Numero(Campo("CODIGO_MATERIAL")->Value())},
                               {"CODIGO_EMPRESA", Numero(Campo("CODIGO_EMPRESA")->Value())}})
            : AbreQuerySessao(SqlContaEstoqueGrupo,
                              {{"CODIGO_MATERIAL", Numero(Campo("CODIGO_MATERIAL")->Value())}});
    // If no account is found, or it is Null, the one entered stays.
    if (!conta->IsEmpty() && !conta->FieldByName(QStringLiteral("CONTA"))->IsNull())
        Campo("CODIGO_EMPENHO")->SetValue(conta->FieldByName(QStringLiteral("CONTA"))->Value());
    const auto almoxarifado =
        AbreQuerySessao(SqlObjetoCustoAlmoxarifado,
                        {{"CODIGO_ALMOXARIFADO", Numero(Campo("CODIGO_ALMOXARIFADO")->Value())}});
    // Unlike the account, the cost object is copied even when Null. A warehouse without one
    // therefore empties the field, and VerificaObjetoCustoUsuario may then fill it from the user's
    // employee.
    if (!almoxarifado->IsEmpty())
        Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")
            ->SetValue(almoxarifado->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
}

// The unit is taken from the material's default conversion at each post, so a unit entered by hand
// is replaced. Without a default the request is refused.
void TF_Solicitacao_Compra2_Novo::DefineUnidadeCompra()
{
    const auto unidade = AbreQuerySessao(
        SqlUnidadeDefault, {{"CODIGO_MATERIAL", Numero(Campo("CODIGO_MATERIAL")->Value())}});
    if (unidade->IsEmpty())
        Recusa(QStringLiteral(
            "ATENÇÃO: Este material não possui uma unidade conversão default !"));
    Campo("CODIGO_UNIDADE_MEDIDA")
        ->SetValue(unidade->FieldByName(QStringLiteral("UNIDADE_MEDIDA_CONVERSAO"))->Value());
}

// Refuses a material that has no release date or is marked as not for purchase. The two results
// are assigned after both tests, so they are meaningful just when the method returns normally.
void TF_Solicitacao_Compra2_Novo::VerificaLiberacaoCompra(Variant &DataServidor, int &Confirma)
{
    const auto q = AbreQuerySessao(
        SqlLiberacaoCompra, {{"CODIGO_MATERIAL", Numero(Campo("CODIGO_MATERIAL")->Value())}});
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("DATA_VISTO"))->IsNull())
        Recusa(QStringLiteral("ATENÇÃO: Este material não está liberado para compra.") + u'\r' +
               QStringLiteral("Por favor entre em contato com o Departamento de Compras."));
    if (q->FieldByName(QStringLiteral("COMPRA"))->AsInteger() == 0)
        Recusa(QStringLiteral("ATENÇÃO: De acordo com a identificação deste material, ele não "
                              "está liberado para compra ! "));
    // The date comes from the query and not from the workstation's clock; DefineAprovacao uses it
    // as the approval date.
    DataServidor = q->FieldByName(QStringLiteral("DATA_SERVIDOR"))->Value();
    Confirma = static_cast<int>(q->FieldByName(QStringLiteral("CONFIRMA"))->AsInteger());
}

void TF_Solicitacao_Compra2_Novo::VerificaGrupoAtivo()
{
    const auto g = AbreQuerySessao(
        SqlGrupoMaterial, {{"CODIGO_MATERIAL", Numero(Campo("CODIGO_MATERIAL")->Value())}});
    // A material for which no group is found passes; just a group that is found with ATIVO other
    // than 1 is refused.
    if (g->IsEmpty() || g->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 1)
        return;
    const auto texto = [&](const char *nome) {
        return g->FieldByName(QString::fromLatin1(nome))->AsString();
    };
    // Names the family and group by code and description, for example "(FAMILIA = 3 - Tintas;
    // GRUPO = 12 - Esmaltes)".
    Recusa(QStringLiteral("Não será possível comprar este material, pois o grupo do mesmo está "
                          "desativado! ") +
           u'\r' + QStringLiteral("(FAMILIA = ") + texto("CODIGO_FAMILIA") +
           QStringLiteral(" - ") + texto("FAMILIA") + QStringLiteral("; GRUPO = ") +
           texto("CODIGO_GRUPO") + QStringLiteral(" - ") + texto("GRUPO") + u')');
}

void TF_Solicitacao_Compra2_Novo::DefineAprovacao(const Variant &DataServidor, int Confirma)
{
    // An approval already present is not touched, so changing a request does not decide it again.
    if (!Campo("APROVADO")->AsString().isEmpty())
        return;
    // With 0 the request is approved at once and dated with the day of the server's date, without
    // the time: 14:30 of a day is stored as that day. With 1 it gets "P" and no date. Any other
    // value leaves the field empty.
    if (Confirma == 0) {
        Campo("APROVADO")->SetValue(Variant(QStringLiteral("S")));
        Campo("DATA_APROVACAO")->SetValue(Variant(DataServidor.AsDateTime().DatePart()));
    } else if (Confirma == 1) {
        Campo("APROVADO")->SetValue(Variant(QStringLiteral("P")));
    }
}

// Works in two steps: first it may supply a missing cost object from the user's employee, then it
// checks that the user may use the one in the row. The second step thus covers a supplied object
// as well.
void TF_Solicitacao_Compra2_Novo::VerificaObjetoCustoUsuario()
{
    TF_Detalhe_Solicitacao_Compra2_Novo *f = F_Detalhe_Solicitacao_Compra2_Novo;
    const bool classificacao = f->ClassificacaoConsumoVisivel();
    Field *objeto = Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO");
    // The employee's cost object is supplied when the unified chart of accounts is in use, the
    // classification is visible, the account has a cost centre and the row has no object yet. An
    // object already entered is not replaced.
    if (f->plano_contas_unificado == 1 && classificacao) {
        const auto conta = AbreQuerySessao(
            SqlCentroCustoConta, {{"CODIGO_EMPENHO", Numero(Campo("CODIGO_EMPENHO")->Value())},
                                  {"CODIGO_EMPRESA", Numero(Campo("CODIGO_EMPRESA")->Value())}});
        if (!conta->IsEmpty() &&
            conta->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 1 &&
            objeto->IsNull()) {
            Variant objetoFuncionario;
            Variant codigo;
            // The employee was found but has no cost object to offer, so the post cannot be
            // completed from this side.
            if (LeFuncionario(objetoFuncionario, codigo) && objetoFuncionario.IsNull())
                Recusa(QStringLiteral("ATENÇÃO: Objeto de custo não informado para o usuário "
                                      "corrente. Verifique!"));
            objeto->SetValue(objetoFuncionario);
        }
    }
    // With no object, or with the classification hidden, there is no permission to check.
    if (objeto->IsNull() || !classificacao)
        return;
    const auto permitido =
        AbreQuerySessao(SqlObjetoCustoUsuario, {{"USUARIO", Variant(UsuarioAtual())},
                                                {"CODIGO_OBJETO_CUSTO", objeto->Value()}});
    if (permitido->IsEmpty())
        Recusa(QStringLiteral("ATENÇÃO: O usuário corrente não tem permissão para utilizar o "
                              "objeto custo informado !"));
}

void TF_Solicitacao_Compra2_Novo::VerificaContaContabil()
{
    TF_Detalhe_Solicitacao_Compra2_Novo *f = F_Detalhe_Solicitacao_Compra2_Novo;
    if (f->plano_contas_unificado != 1 || !f->ClassificacaoConsumoVisivel())
        return;
    // Called first so that Q_ContaContabil, read below, reflects the account now in the row, which
    // DefineContas may have changed.
    f->verifica_conta_contabil(Campo("CODIGO_EMPENHO")->Value());
    Query *conta = f->Q_ContaContabil;
    // The account's flags can be read just from an open query with a row. Otherwise the two rules
    // on the cost object are skipped, while the validity of the account is still checked at the
    // end.
    const bool lida = conta->Active() && !conta->IsEmpty();
    Field *objeto = Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO");
    // When the account restricts its cost objects, the pair of object and account must be found. A
    // missing object is looked up as 0.
    if (lida && conta->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() >= 1) {
        const auto permitido = AbreQuerySessao(
            SqlObjetoCustoConta, {{"CODIGO_OBJETO_CUSTO", Numero(objeto->Value())},
                                  {"CODIGO_EMPENHO", Numero(Campo("CODIGO_EMPENHO")->Value())}});
        if (permitido->IsEmpty())
            Recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! "
                                  "Verificar Tabela de Rateio! "));
    }
    // An account without a cost centre takes no cost object, so the field is emptied, even if an
    // earlier rule filled it. This comes after the check above, which needs the object still in
    // place.
    if (lida && conta->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 0)
        objeto->Clear();
    // A request without an account is let through here; the last check concerns the account
    // itself.
    if (Campo("CODIGO_EMPENHO")->IsNull())
        return;
    const auto valida = AbreQuerySessao(
        SqlEmpenhoValido, {{"CODIGO_EMPENHO", Campo("CODIGO_EMPENHO")->Value()},
                           {"CODIGO_EMPRESA", Numero(Campo("CODIGO_EMPRESA")->Value())}});
    if (valida->IsEmpty())
        Recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível "
                              "no Módulo Financeiro! É necessário configurá-la no cadastro de "
                              "Plano de Contas! "));
}

void TF_Solicitacao_Compra2_Novo::PerguntaPendencias()
{
    TF_Detalhe_Solicitacao_Compra2_Novo *f = F_Detalhe_Solicitacao_Compra2_Novo;
    // Asked for new requests alone; saving a changed one does not bring the question up.
    if (Q_Solicitacao_Compra->State() != dsInsert)
        return;
    // Both counts belong to the entry form and must be up to date for the chosen material before
    // the post.
    if (f->SolicitacoesPendentes == 0 && f->OrdensPendentes == 0)
        return;
    // Any answer other than Yes stops the post without a further message, and the row stays in
    // insert.
    if (Dialogs().Confirmation(QStringLiteral(
            "Já existem Solicitações de Compra/Ordens de Compra pendentes deste material. "
            "Realmente deseja continuar? ")) != mrYes)
        Abort();
}
