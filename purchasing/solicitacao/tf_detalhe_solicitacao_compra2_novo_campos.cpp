// The code fields of the request entry form: their searches (F3 and the buttons) and the checks
// that run when each is left, the warehouse and account checks the rule book shares, and the
// stock figures of the material.
#include "core/dialogs/tf_pesquisa_global.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/decimal.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/solicitacao/sql_detalhe_solicitacao_compra.h"
#include "purchasing/solicitacao/sql_solicitacao_compra.h"
#include "purchasing/solicitacao/tf_detalhe_solicitacao_compra2_novo.h"
#include "purchasing/solicitacao/tf_solicitacao_compra2_novo.h"
#include "purchasing/solicitacao/tf_solicitacoes_pendentes.h"

#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

using namespace vex::platform;

namespace {

// A code as a number for a parameter (Null as 0).
Variant Numero(const Variant &valor)
{
    // A Null in an SQL comparison matches no row, so the statements get 0 instead;
    // ValidaAlmoxarifado and ContasValidas use that 0 as "not restricted by this code".
    return valor.IsNull() ? Variant(0) : valor;
}

// A number in plain decimal form ("" for Null).
QString Texto(const Variant &valor)
{
    return valor.IsNull() ? QString() : valor.AsDecimal().ToString();
}

// Shows the search dialog over the SQL with its parameters; the chosen row's column, or Null.
Variant Pesquisa(const char *sql, int ResultField, bool WordSearch,
                 std::initializer_list<std::pair<const char *, Variant>> parametros = {})
{
    // The search dialog is shared, so its SQL, parameters and both options are set on each call
    // and nothing of an earlier search remains. The text comes before the parameters because they
    // belong to it.
    Query *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL.SetText(QString::fromUtf8(sql));
    for (const auto &[nome, valor] : parametros)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    F_PesquisaGlobal->WordSearch = WordSearch;
    F_PesquisaGlobal->ResultField = ResultField;
    // Null means that nothing was chosen; the callers then leave the request as it was.
    return F_PesquisaGlobal->Open();
}

// The error of a refused field: the message, the focus back on the field, a silent abort.
[[noreturn]] void RecusaCampo(QWidget *campo, const QString &mensagem, Message tipo = Message::Error)
{
    // Abort throws, so it has to come last, and no statement after a call to RecusaCampo runs.
    // Callers must therefore clear labels or fields before calling it.
    Dialogs().MessageDlg(mensagem, tipo, Buttons::Ok);
    campo->setFocus();
    Abort();
}

} // namespace

// ---- searches

void TF_Detalhe_Solicitacao_Compra2_Novo::b_EmpresaClick()
{
    const Variant codigo = Pesquisa(SqlPesquisaEmpresa, 1, false);
    if (codigo.IsNull())
        return;
    // The request is put into edit only once a company was chosen, so a cancelled search changes
    // nothing, and before the field is written, which needs an editable record.
    if (!Editando())
        Altera();
    Campo("CODIGO_EMPRESA")->SetValue(codigo);
    // Writing the field from code does not make the edit lose focus, so its exit is called by
    // hand; a chosen code passes the same checks as a typed one. The other searches end the same
    // way.
    DBEdit1Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton6Click()
{
    // The warehouse and type already entered are passed to the search; one still empty goes as 0.
    const Variant codigo =
        Pesquisa(SqlPesquisaMaterial, 1, false,
                 {{"CODIGO_ALMOXARIFADO", Numero(Campo("CODIGO_ALMOXARIFADO")->Value())},
                  {"TIPO", Numero(Campo("TIPO")->Value())}});
    if (codigo.IsNull())
        return;
    if (!Editando())
        Altera();
    Campo("CODIGO_MATERIAL")->SetValue(codigo);
    DBEdit2Exit();
}

// Mirror of the material search: here the company and the material are passed to the warehouse
// list, so either field can be filled first.
void TF_Detalhe_Solicitacao_Compra2_Novo::B_AlmoxarifadoClick()
{
    const Variant codigo =
        Pesquisa(SqlPesquisaAlmoxarifado, 2, false,
                 {{"CODIGO_EMPRESA", Numero(Campo("CODIGO_EMPRESA")->Value())},
                  {"CODIGO_MATERIAL", Numero(Campo("CODIGO_MATERIAL")->Value())}});
    if (codigo.IsNull())
        return;
    if (!Editando())
        Altera();
    Campo("CODIGO_ALMOXARIFADO")->SetValue(codigo);
    DBEdit13Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_usuarioClick()
{
    const Variant codigo = Pesquisa(SqlPesquisaFuncionario, 2, true);
    if (codigo.IsNull())
        return;
    if (!Editando())
        Altera();
    // The field holds only the code; the name beside it comes from DBEdit11Exit.
    Campo("CODIGO_FUNCIONARIO")->SetValue(codigo);
    DBEdit11Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton4Click()
{
    // Under the unified chart an account that allows several cost objects lists only those.
    const bool daConta = plano_contas_unificado == 1 && Q_ContaContabil->Active() &&
                         !Q_ContaContabil->IsEmpty() &&
                         Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))
                                 ->AsInteger() > 1;
    // With POSSUI_OBJETO_CUSTO = 3 the list is limited to the cost objects of the account. With 1
    // or 0, with no account read yet, or outside the unified chart, the search is not tied to the
    // account.
    const Variant codigo =
        daConta ? Pesquisa(SqlPesquisaObjetoCustoConta, 2, true,
                           {{"CODIGO_EMPENHO", Numero(Campo("CODIGO_EMPENHO")->Value())}})
                : Pesquisa(SqlPesquisaObjetoCusto, 2, true);
    if (codigo.IsNull())
        return;
    if (!Editando())
        Altera();
    Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")->SetValue(codigo);
    DBEdit12Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton5Click()
{
    // Family and group are not typed by the user for this: DBEdit2Exit writes them from the
    // material, so before a material is accepted they may go as 0.
    const Variant codigo =
        Pesquisa(SqlPesquisaContasValidas, 2, true,
                 {{"CODIGO_EMPRESA", Numero(Campo("CODIGO_EMPRESA")->Value())},
                  {"CODIGO_FAMILIA", Numero(Campo("CODIGO_FAMILIA")->Value())},
                  {"CODIGO_GRUPO", Numero(Campo("CODIGO_GRUPO")->Value())},
                  {"CODIGO_MATERIAL", Numero(Campo("CODIGO_MATERIAL")->Value())}});
    if (codigo.IsNull())
        return;
    if (!Editando())
        Altera();
    Campo("CODIGO_EMPENHO")->SetValue(codigo);
    DBEdit14Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::btnOrdemServicoClick()
{
    const Variant codigo = Pesquisa(SqlPesquisaOrdemServico, 1, false);
    if (codigo.IsNull())
        return;
    if (!Editando())
        Altera();
    Campo("SEQUENCIAL_ORDEM_SERVICO")->SetValue(codigo);
    // Runs the check for an open order and fetches its description, just as for a typed number.
    edtOrdemServicoExit();
}

// ---- exits

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1Exit()
{
    // The exits do nothing while the request is only displayed, so moving through the fields
    // neither queries nor refuses anything.
    if (!Editando())
        return;
    const Variant empresa = Campo("CODIGO_EMPRESA")->Value();
    const auto permissao =
        AbreQuerySessao(SqlPermissaoEmpresa, {{"CODIGO_EMPRESA", Numero(empresa)}});
    if (permissao->FieldByName(QStringLiteral("PERMISSAO"))->AsInteger() != 1) {
        // Cleared before the refusal, which does not return; otherwise the name of the previous
        // company would stay beside a code the user may not use.
        lblEmpresa->clear();
        RecusaCampo(DBEdit1,
                    QStringLiteral("Usuário não tem Permissão para esta Empresa! - Verifique!"),
                    Message::Warning);
    }
    lblEmpresa->setText(BuscaValor(QStringLiteral("ORBEQ_FIS.EMPRESA"),
                                   QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                                   QString(), empresa)
                            .AsString());
}

// Runs the numbered steps in order, and a refusal at one of them leaves by an exception. Nothing
// is undone then: family and group, written after step 5, stay in the record when step 7 or 8
// refuses the material.
void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2Exit()
{
    if (!Editando())
        return;
    const Variant material = Campo("CODIGO_MATERIAL")->Value();
    const bool novo = MainTable->State() == dsInsert;
    // The forecast follows the material only when the material changed.
    const bool mudou = material.AsString() != materialDaSaida_.AsString();
    // Leaving the field twice with material 120 makes mudou true the first time and false the
    // second, so a forecast typed in between is kept. The comparison is by text, so that a Null
    // can be compared too.
    materialDaSaida_ = material;
    // 1.
    if (!material.IsNull() && F_Solicitacao_Compra2_Novo->Material_Bloqueado(material))
        RecusaCampo(DBEdit2, QStringLiteral(
                                 "Não é possível realizar esta operação com um material bloqueado !"));
    // An empty material is accepted here. A new request loses its forecast, a stored one keeps it,
    // and the stock figures fall back to zero.
    if (material.IsNull()) {
        if (novo)
            Campo("PREVISAO_ENTREGA")->Clear();
        AtualizaDadosEstoque();
        return;
    }
    const Variant tipo = Numero(Campo("TIPO")->Value());
    // 2.
    const auto existe =
        AbreQuerySessao(SqlMaterialAlmoxarifado,
                        {{"CODIGO_MATERIAL", material},
                         {"CODIGO_ALMOXARIFADO", Numero(Campo("CODIGO_ALMOXARIFADO")->Value())},
                         {"TIPO", tipo}});
    if (existe->IsEmpty()) {
        // The setting changes only the wording; without a row the material is refused in both
        // cases.
        const bool baixa = ValorConfig(QStringLiteral("UTILIZA_BAIXA_SOLICIT_COMPRA")).AsInteger() == 1;
        RecusaCampo(DBEdit2, baixa ? QStringLiteral("Material não cadastrado para o almoxarifado "
                                                    "informado ou não Existente !")
                                   : QStringLiteral("Material não Existente !"));
    }
    // 3.
    q_validacao->Close();
    q_validacao->ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetValue(material);
    q_validacao->ParamByName(QStringLiteral("TIPO")).SetValue(tipo);
    // The query's rows are the answer: none for this material and type means that the connected
    // user may not request it.
    q_validacao->Open();
    if (q_validacao->IsEmpty())
        RecusaCampo(DBEdit2,
                    QStringLiteral("Usuário conectado não tem permissão para solicitar compra "
                                   "deste Material. Verificar permissão \"Solicitar Compra\" no "
                                   "cadastro de grupos de Família! !"));
    Q_Pesquisa_Material->Close();
    Q_Pesquisa_Material->ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetValue(material);
    Q_Pesquisa_Material->Open();
    // Reads the live row of Q_Pesquisa_Material, so that query must stay open and unmoved until
    // step 9. The exits called in step 6 use other queries and do not disturb it.
    const auto dado = [this](const char *nome) {
        return Q_Pesquisa_Material->FieldByName(QString::fromLatin1(nome));
    };
    // 4.
    if (Q_Pesquisa_Material->IsEmpty() || dado("CODIGO_ALMOXARIFADO")->IsNull())
        RecusaCampo(DBEdit2, QStringLiteral("ATENÇÃO: O Material informado não possui um estoque "
                                            "padrão cadastrado !"));
    // 5.
    if (!Campo("CODIGO_ALMOXARIFADO")->IsNull())
        ValidaAlmoxarifado(material, Campo("CODIGO_EMPRESA")->Value(),
                           Campo("CODIGO_ALMOXARIFADO")->Value());
    // Must precede step 6: ContasValidas and DBEdit14Exit take family and group from the request's
    // fields, not from the material query.
    Campo("CODIGO_FAMILIA")->SetValue(dado("CODIGO_FAMILIA")->Value());
    Campo("CODIGO_GRUPO")->SetValue(dado("CODIGO_GRUPO")->Value());
    // 6. An account proposed for the family and group.
    const bool estoque = tipo.AsInteger() == 1;
    // Account 0 asks for the rows of the family and group whatever their account. If there are
    // some, a request that is not for stock gets no proposal.
    const auto objetos =
        AbreQuerySessao(SqlGrupoObjetoEmpenho, {{"CODIGO_FAMILIA", dado("CODIGO_FAMILIA")->Value()},
                                                {"CODIGO_GRUPO", dado("CODIGO_GRUPO")->Value()},
                                                {"CODIGO_EMPENHO", Variant(0)}});
    if (objetos->IsEmpty() || estoque) {
        const auto contas = ContasValidas(Variant(), false);
        // With three valid accounts a stock request (type 1) takes the first, while another type
        // is left for the user to choose; with a single account both take it.
        if (!contas->IsEmpty() && (contas->RecordCount() == 1 || estoque)) {
            contas->First();
            // Replaces an account already in the field.
            Campo("CODIGO_EMPENHO")->SetValue(
                contas->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
            // Shows the account's description and, under the unified chart, fits the cost object
            // to it. A refusal there ends this exit as well.
            DBEdit14Exit();
        }
    }
    // Comes after the account, whose exit may have filled in a cost object; it returns at once
    // when that edit is empty.
    DBEdit12Exit();
    // 7.
    if (estoque && dado("APLICACAO_DIRETA")->AsInteger() == 1)
        RecusaCampo(DBEdit2,
                    QStringLiteral("Material imcompatível com o tipo de solicitação!") + u'\r' +
                        QStringLiteral("Para o tipo de soliticação ESTOQUE, somente serão aceitos "
                                       "materiais de estoque."));
    // 8.
    Campo("MATERIAL")->SetValue(dado("MATERIAL")->Value());
    Campo("FAMILIA")->SetValue(dado("FAMILIA")->Value());
    Campo("GRUPO")->SetValue(dado("GRUPO")->Value());
    Campo("UNIDADE_MEDIDA")->SetValue(dado("UNIDADE_MEDIDA")->Value());
    // Only 0 blocks the purchase here, whereas the group below must be exactly 1 to be accepted.
    if (dado("COMPRA")->AsInteger() == 0)
        RecusaCampo(DBEdit2, QStringLiteral("ATENÇÃO: De acordo com a identificação deste "
                                            "material, ele não está liberado para compra ! "));
    if (dado("GRUPO_ATIVO")->AsInteger() != 1)
        RecusaCampo(DBEdit2,
                    QStringLiteral("Não será possível comprar este material, pois o grupo do "
                                   "mesmo está desativado! ") +
                        u'\r' + QStringLiteral("(FAMILIA = ") + Texto(dado("CODIGO_FAMILIA")->Value()) +
                        QStringLiteral(" - ") + dado("FAMILIA")->AsString() +
                        QStringLiteral("; GRUPO = ") + Texto(dado("CODIGO_GRUPO")->Value()) +
                        QStringLiteral(" - ") + dado("GRUPO")->AsString() + u')');
    // 9.
    if (novo && mudou) {
        // With the setting on, a request dated 10 March 14:30 and a LEAD_TIME of 15 gives 25
        // March: DatePart drops the time and the days are added. Without the setting or a date the
        // forecast is cleared, so that of the previous material does not remain.
        if (ValorConfig(QStringLiteral("UTILIZA_LEAD_TIME")).AsInteger() == 1 &&
            !Campo("DATA")->IsNull())
            Campo("PREVISAO_ENTREGA")
                ->SetValue(Variant(Campo("DATA")->AsDateTime().DatePart() +
                                   double(dado("LEAD_TIME")->AsInteger())));
        else
            Campo("PREVISAO_ENTREGA")->Clear();
    }
    // 10.
    AtualizaDadosEstoque();
}

// An empty requester is not refused here; only the name beside it is cleared. A code that finds no
// name is refused.
void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11Exit()
{
    if (!Editando())
        return;
    const Variant codigo = Campo("CODIGO_FUNCIONARIO")->Value();
    if (codigo.IsNull()) {
        lblSolicitante->clear();
        return;
    }
    const Variant nome = BuscaValor(QStringLiteral("ORBEQ_RH.FUNCIONARIO"), QStringLiteral("NOME"),
                                    QStringLiteral("CODIGO_FUNCIONARIO"), QString(), codigo);
    if (nome.IsNull()) {
        lblSolicitante->clear();
        RecusaCampo(DBEdit11, QStringLiteral("Funcionário Inexistente !"));
    }
    lblSolicitante->setText(nome.AsString());
}

// Skipped when the edit is empty and also when the consumption classification is hidden, where the
// user could neither see nor correct the code. Besides the user's own exit, it is called after a
// material or an account is accepted.
void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12Exit()
{
    if (!Editando() || DBEdit12->text().trimmed().isEmpty() || !ClassificacaoConsumoVisivel())
        return;
    const auto objeto =
        AbreQuerySessao(SqlObjetoCustoSolicitacao,
                        {{"CODIGO_OBJETO_CUSTO", Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")->Value()}});
    if (objeto->IsEmpty()) {
        Dialogs().Error(QStringLiteral("Objeto de Custo Inexistente !"));
        lblObjetoCusto->clear();
    }
    // The empty result is tested first so that ATIVO is not read from a missing row; an unknown
    // code and an inactive one both end in this refusal.
    if (objeto->IsEmpty() || objeto->FieldByName(QStringLiteral("ATIVO"))->AsInteger() != 1)
        RecusaCampo(DBEdit12, QStringLiteral("Objeto de Custo não esta Ativo!!"), Message::Warning);
    lblObjetoCusto->setText(objeto->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13Exit()
{
    if (!Editando())
        return;
    const Variant almoxarifado = Campo("CODIGO_ALMOXARIFADO")->Value();
    if (almoxarifado.IsNull()) {
        lblAlmoxarifado->clear();
        return;
    }
    const Variant nome =
        BuscaValor(QStringLiteral("ORBEQ_MAT.V_ALMOXARIFADO"), QStringLiteral("NOME"),
                   QStringLiteral("CODIGO_ALMOXARIFADO"), QString(), almoxarifado);
    if (nome.IsNull()) {
        // Here the code itself is removed along with the name, so an unknown warehouse does not
        // stay in the record.
        Campo("CODIGO_ALMOXARIFADO")->Clear();
        lblAlmoxarifado->clear();
        Dialogs().Warning(QStringLiteral("Almoxarifado não cadastrado ou inativo no Sistema!"));
        Abort();
    }
    lblAlmoxarifado->setText(nome.AsString());
    // DBEdit2Exit makes the same check from the material's side, so the pair is verified whichever
    // field is filled last.
    if (!Campo("CODIGO_MATERIAL")->IsNull())
        ValidaAlmoxarifado(Campo("CODIGO_MATERIAL")->Value(), Campo("CODIGO_EMPRESA")->Value(),
                           almoxarifado);
}

// Both kinds of chart share the lookup and the check for an inactive account. After that, the
// older kind only proposes a cost object, while the unified chart requires the account of a type 2
// request to be among the valid ones.
void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14Exit()
{
    if (!Editando() || DBEdit14->text().trimmed().isEmpty() || !ClassificacaoConsumoVisivel())
        return;
    // Decides the wording of the first refusal, whether the cost object follows the account, and
    // which of steps 3 and 4 applies.
    const bool unificado = plano_contas_unificado == 1;
    const Variant conta = Campo("CODIGO_EMPENHO")->Value();
    // 1.
    const auto empenho = AbreQuerySessao(SqlEmpenho, {{"CODIGO_EMPENHO", Numero(conta)}});
    if (empenho->IsEmpty()) {
        lblEmpenho->clear();
        RecusaCampo(DBEdit14, unificado ? QStringLiteral("Conta contábil inexistente !")
                                        : QStringLiteral("Empenho Inexistente !"));
    }
    lblEmpenho->setText(empenho->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    if (unificado)
        verifica_conta_contabil(conta);
    // 2.
    if (empenho->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0)
        RecusaCampo(DBEdit14, QStringLiteral("Empenho Desativado!!"), Message::Warning);
    // 3.
    if (!unificado) {
        const auto objeto = AbreQuerySessao(
            SqlGrupoObjetoEmpenho, {{"CODIGO_FAMILIA", Numero(Campo("CODIGO_FAMILIA")->Value())},
                                    {"CODIGO_GRUPO", Numero(Campo("CODIGO_GRUPO")->Value())},
                                    {"CODIGO_EMPENHO", Numero(conta)}});
        if (!objeto->IsEmpty() &&
            !objeto->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->IsNull() &&
            Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")->IsNull()) {
            // Only an empty cost object is filled, so one chosen by the user survives a change of
            // account. Its exit then checks it and shows its name.
            Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")
                ->SetValue(objeto->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
            DBEdit12Exit();
        }
        return;
    }
    // 4.
    if (Campo("TIPO")->AsInteger() != 2 || !ContasValidas(conta, true)->IsEmpty())
        return;
    // The account has already failed; this second reading, without its code, only finds out which
    // message fits. No row at all means that no account is valid for this company, family, group
    // and material.
    const auto todas = ContasValidas(Variant(), true);
    QString mensagem;
    if (todas->IsEmpty()) {
        mensagem = QStringLiteral("Código conta contábil informado não existe");
    } else {
        todas->First();
        // Only the first row is looked at: the text "1" blames the material and its group,
        // anything else the company.
        if (todas->FieldByName(QStringLiteral("MENSAGEM"))->AsString() == QLatin1String("1"))
            mensagem =
                QStringLiteral("Conta contábil inválida para o material informado (Material: ") +
                Campo("MATERIAL")->AsString() + QStringLiteral(").") + u'\r' +
                QStringLiteral("Só serão permitidas o uso das contas contábeis configuradas na aba "
                               "\"Consumo\" do cadastro do grupo deste material(Grupo: ") +
                Campo("GRUPO")->AsString() + QStringLiteral(").");
        else
            mensagem = QStringLiteral("Conta contábil inválida para esta empresa");
    }
    // Step 1 had already shown the description, so it is taken away again before the refusal.
    lblEmpenho->clear();
    RecusaCampo(DBEdit14, mensagem, Message::Warning);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoExit()
{
    if (!Editando())
        return;
    const Variant ordem = Campo("SEQUENCIAL_ORDEM_SERVICO")->Value();
    if (ordem.IsNull()) {
        txtOrdemServico->clear();
        return;
    }
    const auto aberta =
        AbreQuerySessao(SqlOrdemServicoAberta, {{"SEQUENCIAL_ORDEM_SERVICO", ordem}});
    if (aberta->IsEmpty()) {
        txtOrdemServico->clear();
        // Field and label are cleared together, so the description of an earlier order does not
        // stay with a refused number.
        Campo("DESCRICAO_ORDEM_SERVICO")->Clear();
        RecusaCampo(edtOrdemServico, QStringLiteral("Ordem de Serviço Inexistente ou Encerrada!"));
    }
    const Variant descricao = aberta->FieldByName(QStringLiteral("DESCRICAO"))->Value();
    // The description is kept in the request's own field as well as shown in the label.
    Campo("DESCRICAO_ORDEM_SERVICO")->SetValue(descricao);
    txtOrdemServico->setText(descricao.AsString());
}

// ---- checks shared with the rule book

void TF_Detalhe_Solicitacao_Compra2_Novo::ValidaAlmoxarifado(const Variant &Material,
                                                             const Variant &Empresa,
                                                             const Variant &Almoxarifado)
{
    // One query tests company and material together, so an empty result cannot tell which of them
    // failed; that is why the message names both.
    const auto q =
        AbreQuerySessao(SqlValidaAlmoxarifado, {{"CODIGO_EMPRESA", Numero(Empresa)},
                                                {"CODIGO_ALMOXARIFADO", Numero(Almoxarifado)},
                                                {"CODIGO_MATERIAL", Numero(Material)}});
    if (q->IsEmpty()) {
        Dialogs().Error(QStringLiteral("ATENÇÃO: O almoxarifado ") + Texto(Almoxarifado) +
                        QStringLiteral(" não pertence a empresa ") + Texto(Empresa) +
                        QStringLiteral(", ou não pertence ao material ") + Texto(Material) +
                        QStringLiteral("! Por favor, verifique! "));
        // No focus is set, because the check is reached from more than one field: both the
        // material's and the warehouse's exits call it.
        Abort();
    }
    if (q->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0) {
        Dialogs().Error(QStringLiteral("Operação não permitida! Almoxarifado ") +
                        Texto(Almoxarifado) + QStringLiteral(" desativado para o Material ") +
                        Texto(Material) +
                        QStringLiteral("! Verifique o cadastro de Materiais!"));
        Abort();
    }
}

// An account with POSSUI_CENTRO_CUSTO = 1 and one cost object fills it in and locks the field;
// with several, the field is free for a choice. An account without a cost centre clears and locks
// it, and one without a row frees it and leaves its value alone.
void TF_Detalhe_Solicitacao_Compra2_Novo::verifica_conta_contabil(const Variant &Conta)
{
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(Numero(Conta));
    Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Numero(Campo("CODIGO_EMPRESA")->Value()));
    Q_ContaContabil->Open();
    // The branches below may write to the request, so it must be editable; DBEdit14Exit arrives
    // already editing, another caller may not.
    if (!Editando())
        Altera();
    if (Q_ContaContabil->IsEmpty()) {
        TravaObjetoCusto(false);
        return;
    }
    const auto dado = [this](const char *nome) {
        return Q_ContaContabil->FieldByName(QString::fromLatin1(nome));
    };
    if (dado("POSSUI_CENTRO_CUSTO")->AsInteger() == 1) {
        if (dado("POSSUI_OBJETO_CUSTO")->AsInteger() == 1) {
            // With exactly one cost object there is nothing to choose. Value and name come from
            // the account's row, so neither a search nor DBEdit12Exit is needed.
            Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")->SetValue(dado("CODIGO_OBJETO_CUSTO")->Value());
            lblObjetoCusto->setText(dado("DESCRICAO_OBJETO_CUSTO")->AsString());
            TravaObjetoCusto(true);
        } else {
            TravaObjetoCusto(false);
        }
        return;
    }
    // Such an account takes no cost object, so even one the user had entered is removed before the
    // field is locked.
    Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")->Clear();
    lblObjetoCusto->clear();
    TravaObjetoCusto(true);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::TravaObjetoCusto(bool Trava)
{
    // Edit and button change together; with only the edit locked, the search could still write a
    // code.
    DBEdit12->setEnabled(!Trava);
    SpeedButton4->setEnabled(!Trava);
}

// A Null account asks for all valid accounts, a given one only whether it is among them: empty
// then means invalid. Without ComMaterial the material goes as 0. The caller owns the opened query
// and must keep it while reading its rows.
std::unique_ptr<Query> TF_Detalhe_Solicitacao_Compra2_Novo::ContasValidas(const Variant &Conta,
                                                                          bool ComMaterial)
{
    return AbreQuerySessao(
        SqlContasValidas,
        {{"CODIGO_EMPRESA", Numero(Campo("CODIGO_EMPRESA")->Value())},
         {"CODIGO_FAMILIA", Numero(Campo("CODIGO_FAMILIA")->Value())},
         {"CODIGO_GRUPO", Numero(Campo("CODIGO_GRUPO")->Value())},
         {"CODIGO_MATERIAL", ComMaterial ? Numero(Campo("CODIGO_MATERIAL")->Value()) : Variant(0)},
         {"CODIGO_EMPENHO", Numero(Conta)}});
}

// ---- stock figures

void TF_Detalhe_Solicitacao_Compra2_Novo::AtualizaDadosEstoque()
{
    // Label and column are paired by position: index 6 joins lblSolicitacoesPendentes with
    // SOLICITACOES. A new figure needs an entry at the same place in both arrays, the loop's limit
    // of 9 raised, and the tests for 6 and 7 kept in line.
    QLabel *const rotulos[] = {lblEstoqueAtual,    lblEstoqueMinimo,      lblEstoqueMaximo,
                               lblConsumoMesAtual, lblConsumoMesAnterior, lblConsumoMedio,
                               lblSolicitacoesPendentes, lblOrdensPendentes, lblUltimaCompra};
    const char *const colunas[] = {"ESTOQUE_ATUAL",      "ESTOQUE_MINIMO",       "ESTOQUE_MAXIMO",
                                   "CONSUMO_MES_ATUAL",  "CONSUMO_MES_ANTERIOR", "CONSUMO_MEDIO",
                                   "SOLICITACOES",       "ORDENS",               "ULTIMA_COMPRA"};
    // Reset before reading, so the totals of the previous material do not remain if the reading
    // fails.
    SolicitacoesPendentes = 0;
    OrdensPendentes = 0;
    Q_DadosEstoque->Close();
    // Tolerates a request dataset that is missing or closed; that counts as no material, and the
    // query stays closed.
    const Variant material = MainTable && MainTable->Active() ? Campo("CODIGO_MATERIAL")->Value()
                                                              : Variant();
    if (!material.IsNull()) {
        // Without a request date the server's current date is used, so a wrong clock on the
        // workstation has no effect; either way the time is dropped.
        const Variant data = Campo("DATA")->IsNull()
                                 ? Variant(DataServidor().DatePart())
                                 : Variant(Campo("DATA")->AsDateTime().DatePart());
        const std::pair<const char *, Variant> parametros[] = {
            {"CODIGO_MATERIAL", material},
            {"CODIGO_ALMOXARIFADO", Numero(Campo("CODIGO_ALMOXARIFADO")->Value())},
            {"CODIGO_EMPRESA", Numero(Campo("CODIGO_EMPRESA")->Value())},
            {"DATA", data},
            {"ANO_SOLICITACAO", Numero(Campo("ANO_SOLICITACAO")->Value())},
            {"NUMERO_SOLICITACAO", Numero(Campo("NUMERO_SOLICITACAO")->Value())}};
        for (const auto &[nome, valor] : parametros)
            Q_DadosEstoque->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
        Q_DadosEstoque->Open();
    }
    // False both when there is no material and when the query finds no row; all nine labels then
    // show 0.00 instead of old figures.
    const bool comDados = Q_DadosEstoque->Active() && !Q_DadosEstoque->IsEmpty();
    for (int i = 0; i < 9; ++i) {
        const double valor =
            comDados ? Q_DadosEstoque->FieldByName(QString::fromLatin1(colunas[i]))->AsFloat() : 0;
        rotulos[i]->setText(comDados ? FormatFloat(QStringLiteral("###,##0.00"), valor)
                                     : QStringLiteral("0.00"));
        // The two pending figures are also kept as numbers, since the labels hold only formatted
        // text.
        if (i == 6)
            SolicitacoesPendentes = valor;
        if (i == 7)
            OrdensPendentes = valor;
    }
    // The button that lists the pending requests appears only when there are some to list.
    B_SolicitacoesPendentes->setVisible(SolicitacoesPendentes != 0);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_SolicitacoesPendentesClick()
{
    F_SolicitacoesPendentes = CreateForm<TF_SolicitacoesPendentes>(this);
    // The guard also runs when loading or showing the form throws, so the form is freed in any
    // case and the global pointer does not keep pointing at it.
    const auto libera = qScopeGuard([] {
        F_SolicitacoesPendentes->Free();
        F_SolicitacoesPendentes = nullptr;
    });
    // The grid is loaded before ShowModal, which returns only when the user closes the window.
    F_SolicitacoesPendentes->atualiza_Grid(
        Campo("NUMERO_SOLICITACAO")->Value(), Campo("ANO_SOLICITACAO")->Value(),
        Campo("DATA")->Value(), Campo("CODIGO_ALMOXARIFADO")->Value(),
        Campo("CODIGO_EMPRESA")->Value(), Campo("CODIGO_MATERIAL")->Value());
    F_SolicitacoesPendentes->ShowModal();
}
