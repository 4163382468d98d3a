// The rule book of the parameters row: from a row that passes every rule, each case breaks one
// rule and the save is refused with that rule's message and kind, the focus on its column (its tab
// opened first), and nothing written; the values earlier rules set stay in the row and later rules
// do not run.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/parameters/parametros_fixture.h"

#include <utility>
#include <vector>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

using Valores = std::vector<std::pair<const char *, Variant>>;

// One row of the rule table: what to change in a valid row, and what the refused save must then
// show. A case that names no tab and no caption relies on the two defaults at the end, so new
// fields belong after them or need a default of their own; the initialisers in Casos() are
// positional.
struct CasoRegra {
    // Printed by SCOPED_TRACE when a check fails. The cases share one test body, so this text is
    // what tells them apart; its leading number is the number of the rule that must refuse.
    const char *nome;
    // Columns to set over the valid row, in order. An empty Variant clears a column, which is how
    // the "must be informed" rules are broken.
    Valores valores;
    Message tipo;
    // Handed whole to the dialog expectation, so trailing spaces and the exact punctuation belong
    // to it. Rule 1, for instance, ends in "verifique! " with a space.
    QString mensagem;
    QString foco; // empty: no control takes the focus
    // Nenhuma means that the save must open no tab at all, and the test then expects an empty
    // list. The cases that name a tab are those of the DIFAL and reimbursement rules.
    AbaParametros aba = AbaParametros::Nenhuma;
    // When true, the dialog must also carry the title "Atenção". When false, the case states
    // nothing about the title. Rule 18 is the one case that sets it.
    bool caixaAtencao = false;
};

// A default-constructed Variant stands for a column without a value. It is kept apart from 0 and
// from blank text because several rules are tried with more than one of them: the attachment size
// is refused as 0, as -1 and as empty.
const Variant Nulo;

// Monitoring switched on with everything its rules ask for, the hours sitting on their lower limit
// of 1. Cases 29 to 34 add one pair to this list, so the added column is the sole reason for the
// refusal. Case 28 does not use it, since there the switch is on with the text missing.
const Valores Monitorando = {{"MONITORAR_PROCESSA_COMPRA", 1},
                             {"ID_AUTO_TEXTO_MONITORAR", 1},
                             {"QTD_HORAS_SOLICITACAO_URGENTE", 1},
                             {"QTD_HORAS_SOLICITACAO_NORMAL", 1},
                             {"QTD_HORAS_PROCESSO_COMPRA", 1},
                             {"QTD_HORAS_REQUISICAO_MATERIAL", 1},
                             {"EMAIL_DESTINATARIO", "compras@teste.com.br"}};

// Appends the extra pairs behind the base ones and does not look for duplicates. A column present
// in both is therefore set twice by Aplica, and the later value stands. Example: Monitorando has 7
// pairs; with {"QTD_HORAS_SOLICITACAO_URGENTE", 0} added it has 8, and that column goes to 1 and
// then to 0. The base is taken by value, so the shared constants stay as they are.
Valores Com(Valores base, const Valores &mais)
{
    // The order matters here: putting the extra pairs in front would let the base values overwrite
    // them, and the cases built this way would no longer break their rule.
    for (const auto &v : mais)
        base.push_back(v);
    return base;
}

// A DIFAL title that passes its rules without a cost object, because account 3102 does not ask for
// one. Account 3101 does: case 61 swaps it in and is refused, while the edge test pairs 3101 with
// cost object 40 and is stored. The prefix and the next-month value are not listed, so they come
// from the row underneath; cases 63 and 64 break them.
const Valores Difal = {{"GERAR_TITULO_PAGAR_DIFAL", 1},
                       {"CODIGO_FORNECEDOR_DIFAL", 1},
                       {"CODIGO_CONTA_CONTABIL_DIFAL", 3102}};

// An automatic reimbursement that passes its rules with no bank and no current account, because
// the collection kind is of type "CA". Cases 69 and 70 switch to kind 1 of type "CO", which makes
// the bank and then the current account required. The id and the type are changed together in
// those cases.
const Valores Ressarcimento = {{"RESSARCIMENTO_AUTOMATICO", "G"},
                               {"CODIGO_EMPRESA_LOCAL", 1},
                               {"CODIGO_ESPECIE_RESSARCIMENTO", "DP"},
                               {"CONTA_CONTABIL", 3102},
                               {"ID_ESPECIE_COBRANCA", 2},
                               {"TIPO_ESPECIE_COBRANCA", "CA"},
                               {"CODIGO_INDICE", 1},
                               {"DIAS_VENCIMENTO", 10}};

// The common start of the DIFAL messages stops before the article, as what follows differs in
// gender: "o Fornecedor", "a Conta Contábil". Case 61 has a message of its own and does not use
// this start.
const QString MsgDifal = QStringLiteral(
    "Atenção! Ao marcar a opção \"Gerar Titulo a Pagar para o Diferencial de Alíquota\", ");
// Rule 41 names the first field it finds missing, so the cases add the field's label and
// "Verifique!" to this start.
const QString MsgTitulo =
    QStringLiteral("Atenção! Ao marcar o campo Gerar Título Receber deve ser preenchido o campo ");
// Same pattern for rule 42. The label added in the account case must match the program's text
// letter by letter, as the whole message is compared.
const QString MsgAdto =
    QStringLiteral("Atenção! Ao marcar o campo Gerar Adiantamento deve ser preenchido o campo ");
// This start already ends in the article "o ", so the cases continue straight with the noun:
// "Almoxarifado para Reservas...", "Horário Execução...".
const QString MsgReserva =
    QStringLiteral("Ao marcar a opção \"Gerar Reserva Materiais para Execução Preventivas\", o ");

// Everything rule 41 asks for except the agent. Used alone, it is the case that must be refused
// for the agent; the tests that need the title to be accepted add CODIGO_REPRESENTANTE_TIT = 1.
// Adding the agent here would turn case "41 title agent" into a valid row.
const Valores TituloCompleto = {
    {"GERAR_TITULO_RECEBER", 1},    {"CODIGO_EMPRESA_LOCAL_TIT", 1},
    {"CODIGO_INDICE_TIT", 1},       {"CODIGO_CONTA_CONTABIL_TIT", 502},
    {"ID_ESPECIE_COBRANCA_TIT", 1}, {"SEQUENCIAL_ESPECIE_TITULO_TIT", 1}};

// Everything rule 42 asks for except the cost object, which POSSUI_CENTRO_CUSTO_ADTO = 1 makes
// required. Alone it must be refused; the "all four" case of the defaults test adds
// CODIGO_OBJETO_CUSTO_ADTO = 40 and is saved.
const Valores AdtoCompleto = {{"GERA_ADIANTAMENTO_DEVOLUCAO", 1}, {"CODIGO_EMPRESA_LOCAL_ADTO", 1},
                              {"CODIGO_ESPECIE_ADTO", "AD"},      {"CODIGO_TIPO_BAIXA_ADTO", 1},
                              {"CONTA_CONTABIL_ADTO", 3101},      {"POSSUI_CENTRO_CUSTO_ADTO", 1}};

// A preventive reservation that lacks its execution hour, so rule 50 refuses it as it stands. The
// 0 days are deliberate: rule 49 lets 0 through and refuses -1, and the edge test stores 0 once
// HR_EXECUCAO_RESERVA is filled.
const Valores Reserva = {
    {"GERA_RESERVA_PREVENTIVA", 1}, {"ALMOXARIFADO_RESERVA", 1}, {"DIAS_EXECUCAO_RESERVA", 0}};

// Builds the table of refusals. As a function it is evaluated when the test runs, after the
// constants above have been initialised. Rules 2, 12, 37, 52, 56, 62 and 72 have no entry: they
// set values in the row instead, and the test of the earlier rules' values checks them.
std::vector<CasoRegra> Casos()
{
    // Short names for the three dialog kinds. The kind is part of what a case checks, and it does
    // not follow from the wording: a missing company is Information, while a missing recipient is
    // a Warning.
    const Message E = Message::Error;
    const Message W = Message::Warning;
    const Message I = Message::Information;
    // The two tabs that a refusal has to open before the focus can go to a column on them.
    const AbaParametros DIFAL = AbaParametros::Difal;
    const AbaParametros RES = AbaParametros::Ressarcimento;
    // An entry must get past the rules before its own, so later steps of a chain carry more
    // columns: 25 lacks the text, 26 has its id but no description, 27 has both and lacks the
    // link. Values are picked for where they stop: return agent 9 is refused at rule 20, while
    // agent 2 passes it and is refused as inactive at 39. The 0.5 hours of case 31 show that a
    // fraction below 1 is refused, not rounded up. Account " 0 " in case 70 counts as not
    // informed.
    return {
        {"1 inactive layout",
         {{"ID_LAYOUT_ETQ_MATERIAL", 99}},
         E,
         "O Layout (99) encontra-se inativo! Por favor, verifique! ",
         "ID_LAYOUT_ETQ_MATERIAL"},
        {"1 unknown layout",
         {{"ID_LAYOUT_ETQ_MATERIAL", 7}},
         E,
         "O Layout (7) encontra-se inativo! Por favor, verifique! ",
         "ID_LAYOUT_ETQ_MATERIAL"},
        {"3 company",
         {{"CODIGO_EMPRESA", Nulo}},
         I,
         "Empresa Deve Ser Informada !",
         "CODIGO_EMPRESA"},
        {"4 printer port",
         {{"PORTA_IMPRESSAO_ETIQUETAS", Nulo}},
         I,
         "Porta Impressão Etiquetas Deve Ser Informado !",
         "PORTA_IMPRESSAO_ETIQUETAS"},
        {"5 future days",
         {{"DIAS_FUTUROS_ESTOQUE", Nulo}},
         I,
         "Dias Futuros Estoque Deve Ser Informado !",
         "DIAS_FUTUROS_ESTOQUE"},
        {"6 note return",
         {{"TIPO_MOV_DEVOLUCAO_ENTRADA", Nulo}},
         I,
         "Devolução Nota Entrada Deve Ser Informado !",
         "TIPO_MOV_DEVOLUCAO_ENTRADA"},
        {"7 entry return cancel",
         {{"TIPO_MOV_CANCEL_DEVOL_ENTRADA", Nulo}},
         I,
         "Cancelamento Dev. N. Entrada Deve Ser Informado !",
         "TIPO_MOV_CANCEL_DEVOL_ENTRADA"},
        {"8 exit return cancel",
         {{"TIPO_MOV_CANCEL_DEVOL_SAIDA", Nulo}},
         I,
         "Cancelamento Dev. N. Saída Deve Ser Informado !",
         "TIPO_MOV_CANCEL_DEVOL_SAIDA"},
        {"9 no financial return",
         {{"GERAR_OCORRENCIA", 0}},
         E,
         "Atenção! É obrigatório marcar ao menos uma opção para Devolução Financeira. Por favor "
         "verifique.",
         ""},
        {"10 supplies default",
         {{"PERMITE_ALTERAR_DEV_FINANCEIRA", 1}},
         E,
         "Atenção! É obrigatório informar a Devolução Financeira Default Suprimentos. Por favor "
         "verifique.",
         ""},
        {"11 raw material default",
         {{"PERMITE_ALTERAR_DEV_FINANCEIRA", 1}, {"DEVOLUCAO_FINANCEIRA_DEFAULT", "OC"}},
         E,
         "Atenção! É obrigatório informar a Devolução Financeira Default Matéria-Prima. Por favor "
         "verifique.",
         ""},
        {"14 unknown write-off",
         {{"CODIGO_BAIXA_DEVOLUCAO", 9}},
         I,
         "Tipo Baixa Inválido !",
         "CODIGO_BAIXA_DEVOLUCAO"},
        {"15 write-off needed",
         {{"ABATIMENTO_TITULO_DEVOLUCAO", 1}},
         I,
         "Tipo Baixa Deve Ser Informado !",
         "CODIGO_BAIXA_DEVOLUCAO"},
        {"16 cancelling days",
         {{"CANCELAR_REQUISICAO_AUTOMATIC", 1}, {"DIAS_REQUISICAO", 0}},
         I,
         "Informe os dados corretamente ! Informe o campo \"Dias\" maior que zero \"0\" !",
         "DIAS_REQUISICAO"},
        {"17 follow-up text",
         {{"UTILIZA_NOTIFY_FOLLOW_UP", 1}},
         W,
         "Auto Texto para Follow-Up não foi informado!",
         "ID_AUTO_TEXTO_FOLLOW_UP"},
        {"18 entry type as exit",
         {{"SAIDA_BALANCO", 3}},
         W,
         "Tipo de movimentação não permitido! Informe um tipo de movimentação de saída!",
         "",
         AbaParametros::Nenhuma,
         true},
        {"19 category",
         {{"SEQUENCIAL_CATEGORIA_DEV", 9}},
         W,
         "ATENÇÃO! Categoria Saída não localizada. Por favor verifique.",
         ""},
        {"20 agent",
         {{"CODIGO_REPRESENTANTE_DEV", 9}},
         W,
         "ATENÇÃO! Agente não encontrado. Por favor verifique.",
         ""},
        {"21 price table",
         {{"NUMERO_TABELA_DEV", 99}},
         W,
         "ATENÇÃO! Tabela Preço não localizada. Por favor verifique.",
         ""},
        {"22 payment condition",
         {{"CODIGO_CONDICAO_PAGTO_DEV", "XX"}},
         W,
         "ATENÇÃO! Condição Pagamento não localizado. Por favor verifique.",
         ""},
        {"23 collection kind",
         {{"ID_ESPECIE_COBRANCA_DEV", 9}},
         W,
         "ATENÇÃO! Espécie Cobrança não localizado. Por favor verifique.",
         ""},
        {"24 referenced note type",
         {{"TIPO_MOV_NOTA_REFERENCIADA", 3}},
         E,
         "É necessário informar um tipo de movimentação que na Espécie incida valor no custo e a "
         "\"Operação\" seja de \"Entrada\" !",
         ""},
        {"25 web process text",
         {{"UTILIZA_PROCESSO_WEB", 1}},
         W,
         "Auto Texto para Processo WEB não foi informado!",
         "ID_AUTO_TEXTO_PROCESSO_WEB"},
        {"26 web process text not shown",
         {{"UTILIZA_PROCESSO_WEB", 1}, {"ID_AUTO_TEXTO_PROCESSO_WEB", 1}},
         W,
         "Auto Texto não é valido para o Processo WEB. Por favor verifique!",
         "ID_AUTO_TEXTO_PROCESSO_WEB"},
        {"27 web process link",
         {{"UTILIZA_PROCESSO_WEB", 1},
          {"ID_AUTO_TEXTO_PROCESSO_WEB", 1},
          {"DESC_AUTO_TEXTO_PROCESSO_WEB", "AVISO DE COMPRAS"}},
         W,
         "Link para Processo WEB não foi informado!",
         "URL_PROCESSO_WEB"},
        {"28 monitoring text",
         {{"MONITORAR_PROCESSA_COMPRA", 1}},
         W,
         "O campo Auto Texto não foi informado. Por favor, verifique.",
         "ID_AUTO_TEXTO_MONITORAR"},
        {"29 urgent hours", Com(Monitorando, {{"QTD_HORAS_SOLICITACAO_URGENTE", 0}}), W,
         "O campo Qtde. Horas Solicitação Urgente não pode ser menor que 1. Por favor, verifique.",
         "QTD_HORAS_SOLICITACAO_URGENTE"},
        {"30 normal hours", Com(Monitorando, {{"QTD_HORAS_SOLICITACAO_NORMAL", Nulo}}), W,
         "O campo Qtde. Horas Solicitação Normal não pode ser menor que 1. Por favor, verifique.",
         "QTD_HORAS_SOLICITACAO_NORMAL"},
        {"31 process hours 0.5", Com(Monitorando, {{"QTD_HORAS_PROCESSO_COMPRA", 0.5}}), W,
         "O campo Qtde. Horas Processo Compra não pode ser menor que 1. Por favor, verifique.",
         "QTD_HORAS_PROCESSO_COMPRA"},
        {"32 requisition hours", Com(Monitorando, {{"QTD_HORAS_REQUISICAO_MATERIAL", 0}}), W,
         "O campo Qtde. Horas Requisição Material não pode ser menor que 1. Por favor, verifique.",
         "QTD_HORAS_REQUISICAO_MATERIAL"},
        {"33 resend hours", Com(Monitorando, {{"REENVIAR_MONITORAR", 1}}), W,
         "O campo Qtde. Horas Reenvio não pode ser menor que 1. Por favor, verifique.",
         "QTD_HORAS_REENVIO_MONITORAR"},
        {"34 recipient", Com(Monitorando, {{"EMAIL_DESTINATARIO", Nulo}}), W,
         "O campo e-mail Destinatário deve estar preenchido. Por favor, verifique.",
         "EMAIL_DESTINATARIO"},
        {"35 attachment 0",
         {{"TAMANHO_MAXIMO_ANEXO", 0}},
         W,
         "Tamanho do anexo não pode ser menor ou igual a 0 Mb!",
         "TAMANHO_MAXIMO_ANEXO (selecionado)"},
        {"35 attachment -1",
         {{"TAMANHO_MAXIMO_ANEXO", -1}},
         W,
         "Tamanho do anexo não pode ser menor ou igual a 0 Mb!",
         "TAMANHO_MAXIMO_ANEXO (selecionado)"},
        {"35 attachment empty",
         {{"TAMANHO_MAXIMO_ANEXO", Nulo}},
         W,
         "Tamanho do anexo não pode ser menor ou igual a 0 Mb!",
         "TAMANHO_MAXIMO_ANEXO (selecionado)"},
        {"36 attachment 100.5",
         {{"TAMANHO_MAXIMO_ANEXO", 100.5}},
         W,
         "Tamanho do anexo não pode ser maior que 100 Mb!",
         "TAMANHO_MAXIMO_ANEXO (selecionado)"},
        {"38 inactive title agent",
         {{"CODIGO_REPRESENTANTE_TIT", 2}},
         E,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         ""},
        {"38 unknown title agent",
         {{"CODIGO_REPRESENTANTE_TIT", 9}},
         E,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         ""},
        {"39 inactive return agent",
         {{"CODIGO_REPRESENTANTE_DEV", 2}},
         E,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         ""},
        {"40 inactive employee",
         {{"USUARIO_SOLICITACAO_AUTOMATICA", 2}},
         E,
         "Atenção! Esse Funcionário encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         ""},
        {"40 unknown employee",
         {{"USUARIO_SOLICITACAO_AUTOMATICA", 9}},
         E,
         "Atenção! Esse Funcionário encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         ""},
        {"41 title local company",
         {{"GERAR_TITULO_RECEBER", 1}},
         E,
         MsgTitulo + "Empresa Local. Verifique!",
         ""},
        {"41 title agent", TituloCompleto, E, MsgTitulo + "Agente. Verifique!", ""},
        {"42 advance local company",
         {{"GERA_ADIANTAMENTO_DEVOLUCAO", 1}},
         E,
         MsgAdto + "Empresa Local. Verifique!",
         ""},
        {"42 advance account",
         {{"GERA_ADIANTAMENTO_DEVOLUCAO", 1},
          {"CODIGO_EMPRESA_LOCAL_ADTO", 1},
          {"CODIGO_ESPECIE_ADTO", "AD"},
          {"CODIGO_TIPO_BAIXA_ADTO", 1}},
         E,
         MsgAdto + "Conta Conbábil. Verifique!",
         ""},
        {"42 advance cost object", AdtoCompleto, E, MsgAdto + "Objeto Custo. Verifique!", ""},
        {"43 occurrence",
         {{"ID_OCORRENCIA_DEVOLUCAO", Nulo}},
         E,
         "Atenção! Ao marcar o campo Gerar Ocorrência deve ser preenchido o campo Ocorrência. "
         "Verifique!",
         ""},
        {"44 deadline text",
         {{"ENVIA_NOTIF_PRAZO_ENTREGA", 1}},
         W,
         "Ao marcar opção de envio de notificação, o auto texto se torna obrigatório!",
         "ID_AUTO_TEXTO_PRAZO_ENTREGA"},
        {"44 approved order text",
         {{"NOTIF_COMPRA_APROVADA", 1}},
         W,
         "Ao marcar opção de envio de notificação, o auto texto se torna obrigatório!",
         "ID_AUTOTEXTO_COMPRAAPROVADA"},
        {"45 deadline hour",
         {{"ENVIA_NOTIF_PRAZO_ENTREGA", 1},
          {"ID_AUTO_TEXTO_PRAZO_ENTREGA", 1},
          {"HR_EXECUCAO_PRAZO_ENTREGA", "  :  "}},
         W,
         "Ao marcar opção de envio de \"Enviar Notificação Prazo Entrega\", o Horário Execução "
         "torna-se obrigatório!",
         "HR_EXECUCAO_PRAZO_ENTREGA"},
        {"46 cancelling hour",
         {{"CANCELAR_REQUISICAO_AUTOMATIC", 1}, {"DIAS_REQUISICAO", 1}},
         W,
         "Ao marcar opção \"Cancelar Requisições Pendentes\", o Horário Execução torna-se "
         "obrigatório!",
         "DESC_HR_EXECUCAO_CANCELA_REQ"},
        {"48 reservation storeroom",
         {{"GERA_RESERVA_PREVENTIVA", 1}},
         W,
         MsgReserva + "Almoxarifado para Reservas torna-se obrigatório!",
         "ALMOXARIFADO_RESERVA"},
        {"49 reservation days -1", Com(Reserva, {{"DIAS_EXECUCAO_RESERVA", -1}}), W,
         MsgReserva + "campo de Dias para Reservas torna-se obrigatório!", "DIAS_EXECUCAO_RESERVA"},
        {"50 reservation hour", Reserva, W, MsgReserva + "Horário Execução torna-se obrigatório!",
         "DESC_HR_EXECUCAO_JOB_RESERVA"},
        {"53 inclusion reason",
         {{"UTILIZA_WORKFLOW_PRODUTOS", 1}},
         W,
         "Ao marcar a opção \"Utiliza Workflow para Produtos\", o Motivo Inativar Inclusão "
         "torna-se "
         "obrigatório",
         "ID_MOTIVO_INATIVAR_INCLUSAO"},
        {"54 inactive inclusion reason",
         {{"UTILIZA_WORKFLOW_PRODUTOS", 1}, {"ID_MOTIVO_INATIVAR_INCLUSAO", 3}},
         W,
         "Atenção! Motivo Bloqueio Inclusão não localizado. Por favor verifique!",
         "ID_MOTIVO_INATIVAR_INCLUSAO"},
        {"55 change reason",
         {{"UTILIZA_WORKFLOW_PRODUTOS", 1}, {"ID_MOTIVO_INATIVAR_INCLUSAO", 1}},
         W,
         "Ao marcar a opção \"Utiliza Workflow para Produtos\", o Motivo Inativar Alteração "
         "torna-se obrigatório",
         "ID_MOTIVO_INATIVAR_ALTERACAO"},
        {"55 inactive change reason",
         {{"UTILIZA_WORKFLOW_PRODUTOS", 1},
          {"ID_MOTIVO_INATIVAR_INCLUSAO", 1},
          {"ID_MOTIVO_INATIVAR_ALTERACAO", 3}},
         W,
         "Atenção! Motivo Bloqueio Alteração não localizado. Por favor verifique!",
         "ID_MOTIVO_INATIVAR_ALTERACAO"},
        {"57 quality sector",
         {{"BRC_CONTROLE_QUALIDADE", 1}},
         W,
         "Atenção! É obrigatório informar o Setor Responsável, aba Normativa BRC -> Recepção de "
         "Materiais Rastreados. Por favor verifique!",
         ""},
        {"58 quality reason",
         {{"BRC_CONTROLE_QUALIDADE", 1}, {"BRC_BLOQUEIO_RECEPCAO_SETOR", 1}},
         W,
         "Atenção! É obrigatório informar o Motivo Bloqueio, aba Normativa BRC -> Recepção de "
         "Materiais Rastreados. Por favor verifique!",
         ""},
        {"59 DIFAL supplier",
         {{"GERAR_TITULO_PAGAR_DIFAL", 1}},
         W,
         MsgDifal + "o Fornecedor torna-se obrigatório!",
         "CODIGO_FORNECEDOR_DIFAL",
         DIFAL},
        {"60 DIFAL account",
         {{"GERAR_TITULO_PAGAR_DIFAL", 1}, {"CODIGO_FORNECEDOR_DIFAL", 1}},
         W,
         MsgDifal + "a Conta Contábil torna-se obrigatória!",
         "CODIGO_CONTA_CONTABIL_DIFAL",
         DIFAL},
        {"61 DIFAL cost object", Com(Difal, {{"CODIGO_CONTA_CONTABIL_DIFAL", 3101}}), W,
         "Atenção! É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\"!",
         "CODIGO_OBJETO_CUSTO_DIFAL", DIFAL},
        {"63 DIFAL prefix", Com(Difal, {{"PREFIXO_DOCUMENTO_DIFAL", "  "}}), W,
         MsgDifal + "o Prefixo Documento torna-se obrigatória!", "PREFIXO_DOCUMENTO_DIFAL", DIFAL},
        {"64 DIFAL next month", Com(Difal, {{"VENCIMENTO_PROXIMO_MES_DIFAL", 0}}), W,
         MsgDifal + "o Vencimento no Próximo Mês torna-se obrigatório!",
         "VENCIMENTO_PROXIMO_MES_DIFAL", DIFAL},
        {"65 reimbursement company", Com(Ressarcimento, {{"CODIGO_EMPRESA_LOCAL", Nulo}}), I,
         "É necessário informar a Empresa Local do Ressarcimento!", "CODIGO_EMPRESA_LOCAL", RES},
        {"66 reimbursement kind", Com(Ressarcimento, {{"CODIGO_ESPECIE_RESSARCIMENTO", " "}}), I,
         "É necessário informar a Espécie do Ressarcimento!", "CODIGO_ESPECIE_RESSARCIMENTO", RES},
        {"67 reimbursement account", Com(Ressarcimento, {{"CONTA_CONTABIL", Nulo}}), I,
         "É necessário informar a Conta Contábil do Ressarcimento!", "CONTA_CONTABIL", RES},
        {"68 reimbursement collection", Com(Ressarcimento, {{"ID_ESPECIE_COBRANCA", Nulo}}), I,
         "É necessário informar a Espécie Cobrança do Ressarcimento!", "ID_ESPECIE_COBRANCA", RES},
        {"69 reimbursement bank 0",
         Com(Ressarcimento,
             {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO_ESPECIE_COBRANCA", "CO"}, {"CODIGO_BANCO", 0}}),
         I, "É necessário informar o Banco do Ressarcimento!", "CODIGO_BANCO", RES},
        {"70 reimbursement current account",
         Com(Ressarcimento,
             {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO_ESPECIE_COBRANCA", "CO"}, {"CODIGO_BANCO", 341}}),
         I, "É necessário informar a Conta Corrente do Ressarcimento!", "NUMERO_CONTA_CORRENTE",
         RES},
        {"70 reimbursement current account blank",
         Com(Ressarcimento, {{"ID_ESPECIE_COBRANCA", 1},
                             {"TIPO_ESPECIE_COBRANCA", "CO"},
                             {"CODIGO_BANCO", 341},
                             {"NUMERO_CONTA_CORRENTE", "   "}}),
         I, "É necessário informar a Conta Corrente do Ressarcimento!", "NUMERO_CONTA_CORRENTE",
         RES},
        {"70 reimbursement current account 0",
         Com(Ressarcimento, {{"ID_ESPECIE_COBRANCA", 1},
                             {"TIPO_ESPECIE_COBRANCA", "CO"},
                             {"CODIGO_BANCO", 341},
                             {"NUMERO_CONTA_CORRENTE", " 0 "}}),
         I, "É necessário informar a Conta Corrente do Ressarcimento!", "NUMERO_CONTA_CORRENTE",
         RES},
        {"71 reimbursement currency", Com(Ressarcimento, {{"CODIGO_INDICE", Nulo}}), I,
         "É necessário informar a Moeda do Ressarcimento!", "CODIGO_INDICE", RES},
        {"73 reimbursement due day", Com(Ressarcimento, {{"DIAS_VENCIMENTO", 0}}), I,
         "É necessário informar o Dia Vencimento do Ressarcimento!", "DIAS_VENCIMENTO", RES},
    };
}

// Adds to the fixture the two helpers these tests share: one to write a list of values into the
// row being edited, one to read a column back from it before anything is stored.
class LivroDeRegras : public ParametrosTeste {
protected:
    // Sets the columns one after another in list order, so a repeated column ends with its last
    // value, which the lists made by Com() depend on. It needs a row in edit, so NovaLinhaValida()
    // has to come first.
    void Aplica(const Valores &valores)
    {
        for (const auto &v : valores)
            Define(v.first, v.second);
    }
    // Reads the row in the editor, not the table, and so also works after a refused save. The
    // value comes as text, and the tests expect "" for a cleared column. Use Armazenado() for what
    // reached the database, where the same number can look different: "3" here, "3.00" there.
    QString Campo(const char *coluna)
    {
        return lista->Q_Parametros->FieldByName(QString::fromLatin1(coluna))->AsString();
    }
};

// The baseline row passes every rule and is stored.
TEST_F(LivroDeRegras, BaselineRowIsSaved)
{
    // The other tests rest on this row. If it broke a rule by itself, the cases below would be
    // refused for that rule instead of their own, so look at a failure here first.
    NovaLinhaValida();
    EXPECT_TRUE(Grava()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 1);
    // An accepted save must not move the focus either.
    EXPECT_TRUE(editor->Focos.isEmpty());
}

// Each rule refuses the row that breaks only it, exactly as it says, and nothing is written.
TEST_F(LivroDeRegras, EachRuleRefusesTheRowThatBreaksIt)
{
    // The cases share one editor, one dialog double and one dataset, so whatever a pass leaves
    // behind has to be cleared before the next. The checks are EXPECT, not ASSERT, so that a wrong
    // rule does not hide the results of those after it.
    for (const CasoRegra &caso : Casos()) {
        SCOPED_TRACE(caso.nome);
        NovaLinhaValida();
        // Cleared after the row is built, so that what is recorded from here on comes from the
        // changes and the save. Otherwise the focus of the previous case would still be in the
        // list and the exact comparison below would fail.
        editor->Focos.clear();
        editor->Abas.clear();
        Aplica(caso.valores);
        // The expectation has to be in place before Grava(), which raises the dialog. It is held
        // by reference because the title may still be added to the registered expectation; a copy
        // would take the title and lose it.
        auto &esperado = dialogs->Expect(caso.tipo, caso.mensagem);
        if (caso.caixaAtencao)
            esperado.Title(QStringLiteral("Atenção"));
        EXPECT_FALSE(Grava());
        // Verified inside the loop, so a dialog that did not appear is reported under the case it
        // belongs to and not at the end of the test.
        dialogs->Verify();
        // A refusal by a rule is a dialog and not an error: this list must stay empty, or the save
        // failed for some other reason.
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        // The whole list is compared, so a second focus change fails as much as a missing one. For
        // the attachment cases the entry includes the suffix " (selecionado)".
        EXPECT_EQ(editor->Focos, caso.foco.isEmpty() ? QStringList() : QStringList{caso.foco});
        // Compared as a list for the same reason: exactly one tab opened, or none when the case
        // names none.
        EXPECT_EQ(editor->Abas, caso.aba == AbaParametros::Nenhuma
                                    ? QList<AbaParametros>()
                                    : QList<AbaParametros>{caso.aba});
        // No case stores a row, so the table needs no emptying between passes. One wrongly
        // accepted row would make the count fail for the following cases too; the first failure is
        // the one to read.
        EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);
        // The row stays in the editor as typed.
        EXPECT_EQ(lista->Q_Parametros->State(), vex::platform::dsInsert);
        // Drops the refused row, which is still being inserted, so the next pass can begin a new
        // one without the values of this case.
        lista->Q_Parametros->Cancel();
    }
}

// A rule that fails leaves the values the earlier rules set in the row (the editor shows them).
TEST_F(LivroDeRegras, EarlierRulesValuesStayWhenALaterRuleFails)
{
    // Each value set here is one that an earlier rule must replace or clear. The workflow and
    // quality options stay off, so their reasons, sector and description have to be emptied, and
    // tax search "P" has to empty the DIFAL cost object. Values that were blank from the start
    // would prove nothing.
    NovaLinhaValida();
    Aplica({{"RAZAO_SOCIAL", "NOME ANTIGO"},
            {"TIPO_TOLERANCIA_PRAZO_PAGTO", "D"},
            {"DIAS_TOLERANCIA_PRAZO_PAGTO", 3},
            {"ID_MOTIVO_INATIVAR_INCLUSAO", 1},
            {"ID_MOTIVO_INATIVAR_ALTERACAO", 1},
            {"BRC_BLOQUEIO_RECEPCAO_SETOR", 1},
            {"DESCRICAO_BRC_BLOQ_REC_SETOR", "EXPEDIÇÃO"},
            {"BRC_BLOQUEIO_RECEPCAO_MOTIVO", 1},
            {"BUSCA_TIPO_IMPOSTO_DIFAL", "P"},
            {"CODIGO_OBJETO_CUSTO_DIFAL", 40},
            {"DESCRICAO_OBJETO_CUSTO_DIFAL", "ADMINISTRAÇÃO"}});
    Aplica(Difal);
    Aplica(Ressarcimento);
    // Must come after Ressarcimento, which sets the due day to 10. With 0 the row is refused by
    // rule 73, the last one in the table, so the value-setting rules before it have all had their
    // turn.
    Aplica({{"DIAS_VENCIMENTO", 0}});
    dialogs->Expect(Message::Information,
                    "É necessário informar o Dia Vencimento do Ressarcimento!");
    EXPECT_FALSE(Grava());
    // The number at the end of each line is the rule that leaves the value. "NOME ANTIGO" has
    // given way to the company's name, and the 3 days were copied to the tolerance value because
    // its kind is "D". The prefix of rule 72 is the closest call, set just before rule 73 refuses.
    EXPECT_EQ(Campo("RAZAO_SOCIAL"), "METALURGICA TESTE LTDA"); // 2
    EXPECT_EQ(Campo("DEVOLUCAO_FINANCEIRA_DEFAULT"), "OC");     // 12
    EXPECT_EQ(Campo("DEVOLUCAO_MT_PRIMA_DEFAULT"), "OC");       // 12
    EXPECT_EQ(Campo("VALOR_TOLERANCIA_PRAZO_PAGTO"), "3");      // 37
    EXPECT_EQ(Campo("ID_MOTIVO_INATIVAR_INCLUSAO"), "");        // 52
    EXPECT_EQ(Campo("ID_MOTIVO_INATIVAR_ALTERACAO"), "");       // 52
    EXPECT_EQ(Campo("BRC_BLOQUEIO_RECEPCAO_SETOR"), "");        // 56
    EXPECT_EQ(Campo("DESCRICAO_BRC_BLOQ_REC_SETOR"), "");       // 56
    EXPECT_EQ(Campo("BRC_BLOQUEIO_RECEPCAO_MOTIVO"), "");       // 56
    EXPECT_EQ(Campo("CODIGO_OBJETO_CUSTO_DIFAL"), "");          // 62
    EXPECT_EQ(Campo("DESCRICAO_OBJETO_CUSTO_DIFAL"), "");       // 62
    EXPECT_EQ(Campo("PREFIXO_DOCUMENTO"), "RESSARCIMENTO /");   // 72
}

// The rules after a failing one do not run: none of their values reach the row.
TEST_F(LivroDeRegras, LaterRulesDoNotRunAfterAFailure)
{
    NovaLinhaValida();
    // The company is cleared so that rule 3 refuses, and the other columns are inputs that rules
    // 37 and 52 would act on if they ran. Without them the unchanged values below would say
    // nothing.
    Aplica({{"CODIGO_EMPRESA", Nulo},
            {"TIPO_TOLERANCIA_PRAZO_PAGTO", "D"},
            {"DIAS_TOLERANCIA_PRAZO_PAGTO", 3},
            {"ID_MOTIVO_INATIVAR_INCLUSAO", 1}});
    Aplica(Ressarcimento);
    // The prefix is cleared by hand after the reimbursement is switched on. That is the state in
    // which rule 72 would write "RESSARCIMENTO /", so a prefix still empty after the save shows
    // that it did not run.
    Aplica({{"PREFIXO_DOCUMENTO", Nulo}});
    dialogs->Expect(Message::Information, "Empresa Deve Ser Informada !");
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Campo("RAZAO_SOCIAL"), "METALURGICA TESTE LTDA"); // rule 2 ran before
    EXPECT_EQ(Campo("DEVOLUCAO_FINANCEIRA_DEFAULT"), "");
    EXPECT_EQ(Campo("VALOR_TOLERANCIA_PRAZO_PAGTO"), "");
    // Still "1", whereas the previous test expects the same column to be emptied by rule 52. The
    // difference comes from stopping at rule 3.
    EXPECT_EQ(Campo("ID_MOTIVO_INATIVAR_INCLUSAO"), "1");
    EXPECT_EQ(Campo("PREFIXO_DOCUMENTO"), "");
}

// Without the right to change them, the two return defaults follow the first option that is on;
// with it, they stay as chosen.
TEST_F(LivroDeRegras, ReturnDefaultsDerivedFromTheOptions)
{
    // The valid row has the occurrence option on, so every case here starts with at least "OC"
    // available. Together the cases fix the order of preference: the advance "AD" wins over the
    // write-off "AB", that over the title "TR", and the occurrence "OC" comes last. In the second
    // case AB, TR and OC are all on and "AB" is stored. A null padrao marks the case where the
    // user's own choices must be kept.
    const struct {
        const char *nome;
        Valores opcoes;
        const char *padrao;
    } casos[] = {
        {"occurrence only", {}, "OC"},
        {"write-off and title",
         Com(TituloCompleto, {{"ABATIMENTO_TITULO_DEVOLUCAO", 1},
                              {"CODIGO_BAIXA_DEVOLUCAO", 1},
                              {"CODIGO_REPRESENTANTE_TIT", 1}}),
         "AB"},
        {"title only", Com(TituloCompleto, {{"CODIGO_REPRESENTANTE_TIT", 1}}), "TR"},
        {"all four",
         Com(Com(TituloCompleto, AdtoCompleto), {{"ABATIMENTO_TITULO_DEVOLUCAO", 1},
                                                 {"CODIGO_BAIXA_DEVOLUCAO", 1},
                                                 {"CODIGO_REPRESENTANTE_TIT", 1},
                                                 {"CODIGO_OBJETO_CUSTO_ADTO", 40}}),
         "AD"},
        {"chosen by the user",
         {{"PERMITE_ALTERAR_DEV_FINANCEIRA", 1},
          {"DEVOLUCAO_FINANCEIRA_DEFAULT", "SD"},
          {"DEVOLUCAO_MT_PRIMA_DEFAULT", "TR"}},
         nullptr},
    };
    int empresa = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Emptied directly in the database, so that the company codes can be used again by later
        // cases.
        SuiteDatabase::Get().Admin().Exec("TRUNCATE orbeq_mat.parametro_materiais");
        // Alternates the company: the five cases use 1, 2, 1, 2, 1. The dataset is not reopened
        // here, so a new row does not repeat the company of the one saved just before it.
        NovaLinhaValida(1 + (empresa++ % 2));
        Aplica(caso.opcoes);
        // ASSERT and not EXPECT, because after a refused save there is no stored row for the
        // checks below to read.
        ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
        // Read from the saved row, since the counter has already moved on when the case reaches
        // this point.
        const int codigo = lista->Q_Parametros->FieldByName("CODIGO_EMPRESA")->AsInteger();
        // With the user's choice, the two columns are expected to differ, "SD" here and "TR"
        // below. Deriving them would give the same code in both, and swapping them would show as
        // well.
        EXPECT_EQ(Armazenado(codigo, "devolucao_financeira_default"),
                  caso.padrao ? caso.padrao : "SD");
        EXPECT_EQ(Armazenado(codigo, "devolucao_mt_prima_default"),
                  caso.padrao ? caso.padrao : "TR");
    }
}

// The payment-term tolerance stored is the percentage or the days, by its kind.
TEST_F(LivroDeRegras, ToleranceCopiedByItsKind)
{
    // Both the percentage and the days are filled in each pass, so the kind alone decides which is
    // stored: "P" takes the 10 and gives "10.00", "D" takes the 3 and gives "3.00".
    const struct {
        const char *tipo;
        const char *armazenado;
    } casos[] = {{"P", "10.00"}, {"D", "3.00"}};
    // Each pass stores a row for a different company, 1 and then 2, so the table does not have to
    // be emptied in between.
    int empresa = 1;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tipo);
        NovaLinhaValida(empresa);
        Aplica({{"TIPO_TOLERANCIA_PRAZO_PAGTO", caso.tipo},
                {"PERC_TOLERANCIA_PRAZO_PAGTO", 10},
                {"DIAS_TOLERANCIA_PRAZO_PAGTO", 3}});
        ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
        EXPECT_EQ(Armazenado(empresa, "valor_tolerancia_prazo_pagto"), caso.armazenado);
        ++empresa;
    }
}

// Rows on the edges the rules let through are stored as the rules leave them.
TEST_F(LivroDeRegras, EdgeValuesAccepted)
{
    // Counterparts of the refusals above, close to their limits: 100 Mb is stored where 100.5 is
    // refused, and half an hour passes while monitoring is off but not in case 31. For the
    // referenced note, type 3 is refused, while type 12 and the unknown 77 are accepted. Title
    // agent 0 passes where the unknown 9 does not. In the current account cases the column read
    // back is the account's sequence, not its number. The last two check keys filled in by the
    // save: table 10 gives key 5, condition "30D" gives key 7.
    const struct {
        const char *nome;
        Valores valores;
        const char *coluna;
        const char *armazenado;
    } casos[] = {
        {"attachment of 100", {{"TAMANHO_MAXIMO_ANEXO", 100}}, "tamanho_maximo_anexo", "100.00"},
        {"half an hour while not monitoring",
         {{"QTD_HORAS_PROCESSO_COMPRA", 0.5}},
         "qtd_horas_processo_compra",
         "0.50"},
        {"reservation with 0 days", Com(Reserva, {{"HR_EXECUCAO_RESERVA", 0.5}}),
         "dias_execucao_reserva", "0"},
        {"unknown referenced note type",
         {{"TIPO_MOV_NOTA_REFERENCIADA", 77}},
         "tipo_mov_nota_referenciada",
         "77"},
        {"entry type of cost as referenced note",
         {{"TIPO_MOV_NOTA_REFERENCIADA", 12}},
         "tipo_mov_nota_referenciada",
         "12"},
        {"exit type as balance exit", {{"SAIDA_BALANCO", 4}}, "saida_balanco", "4"},
        {"reimbursement without prefix", Com(Ressarcimento, {{"PREFIXO_DOCUMENTO", Nulo}}),
         "prefixo_documento", "RESSARCIMENTO /"},
        {"reimbursement by card needs no bank", Com(Ressarcimento, {{"CODIGO_BANCO", 0}}),
         "codigo_banco", "0"},
        // A current account is a text: its dash does not make it a missing number.
        {"reimbursement current account with a dash",
         Com(Ressarcimento, {{"ID_ESPECIE_COBRANCA", 1},
                             {"TIPO_ESPECIE_COBRANCA", "CO"},
                             {"CODIGO_BANCO", 341},
                             {"SEQUENCIAL_CONTA_CORRENTE", 1},
                             {"NUMERO_CONTA_CORRENTE", "45210-3"}}),
         "sequencial_conta_corrente", "1"},
        {"reimbursement current account of letters and digits",
         Com(Ressarcimento, {{"ID_ESPECIE_COBRANCA", 1},
                             {"TIPO_ESPECIE_COBRANCA", "CO"},
                             {"CODIGO_BANCO", 341},
                             {"SEQUENCIAL_CONTA_CORRENTE", 2},
                             {"NUMERO_CONTA_CORRENTE", "0001X"}}),
         "sequencial_conta_corrente", "2"},
        {"DIFAL by parameter clears the cost object",
         Com(Difal, {{"BUSCA_TIPO_IMPOSTO_DIFAL", "P"}, {"CODIGO_OBJETO_CUSTO_DIFAL", 40}}),
         "codigo_objeto_custo_difal", ""},
        {"DIFAL account with its cost object",
         Com(Difal, {{"CODIGO_CONTA_CONTABIL_DIFAL", 3101}, {"CODIGO_OBJETO_CUSTO_DIFAL", 40}}),
         "codigo_objeto_custo_difal", "40"},
        {"active agent", {{"CODIGO_REPRESENTANTE_TIT", 1}}, "codigo_representante_tit", "1"},
        {"agent code 0", {{"CODIGO_REPRESENTANTE_TIT", 0}}, "codigo_representante_tit", "0"},
        {"active employee",
         {{"USUARIO_SOLICITACAO_AUTOMATICA", 1}},
         "usuario_solicitacao_automatica",
         "1"},
        {"price table key derived",
         {{"NUMERO_TABELA_DEV", 10}},
         "sequencial_tabela_preco_dev",
         "5"},
        {"payment condition key derived",
         {{"CODIGO_CONDICAO_PAGTO_DEV", "30D"}},
         "sequencial_condicao_pagto_dev",
         "7"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Every case saves company 1, so the row of the previous pass has to go before the same
        // company can be inserted and read back.
        SuiteDatabase::Get().Admin().Exec("TRUNCATE orbeq_mat.parametro_materiais");
        NovaLinhaValida();
        Aplica(caso.valores);
        ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
        EXPECT_EQ(Armazenado(1, caso.coluna), caso.armazenado);
        // Reopens the dataset so that the next case does not start from one still standing on the
        // row just saved.
        lista->Q_Parametros->Close();
        lista->Q_Parametros->Open();
    }
}

// The four movement types the editor shows are stored as their edits show them.
TEST_F(LivroDeRegras, ShownMovementTypesAreStored)
{
    NovaLinhaValida();
    // The texts the editor is made to show, by column. They have to be set before Grava(), since
    // the save takes these four columns from them.
    editor->TextosMostrados = {{"REQUISICAO_SAIDA", "4"},
                               {"APLICACAO_DIRETA", "8"},
                               {"ENTRADA_BALANCO", "3"},
                               {"DEVOLUCAO_ENTRADA", ""}};
    // Puts 7 in the row while the edit for the same column shows nothing. The two disagree on
    // purpose: the empty text must win, so the stored value is expected to be empty and not "7".
    Aplica({{"DEVOLUCAO_ENTRADA", 7}});
    ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Armazenado(1, "requisicao_saida"), "4");
    EXPECT_EQ(Armazenado(1, "aplicacao_direta"), "8");
    EXPECT_EQ(Armazenado(1, "entrada_balanco"), "3");
    EXPECT_EQ(Armazenado(1, "devolucao_entrada"), "");
}

} // namespace
