/*
 * Describes the parameters editor as fixed data: its tab paths, the column, caption and object of
 * its inputs, and the row columns without an input of their own. Small builders, one per shape of
 * entry, turn each line of the main table into an ItemInventario. The tables refer to each other
 * by text: an entry's tab is a path in the tab list, and a lookup's key column is listed among the
 * columns without a control. The accessors at the end hand out read-only references, and nothing
 * here changes once the tables are filled.
 */
#include "parameters/inventario_parametros.h"

namespace {

using T = TipoControle;

// Each of these constants is the full path of a tab, from the top level down, and has to match an
// item of Abas letter for letter. Abas repeats the texts as literals of its own, so paths must be
// compared by content: two equal literals need not share an address. Accented names are UTF-8 and
// take QString::fromUtf8; fromLatin1 would turn the two bytes of "ç" into two characters.
const char *const Geral = "Geral";
const char *const TipoMov = "Tipo Movimentação Estoque";
// The parent "Requisições" has no constant because no entry sits on it directly; its controls are
// on this page and on the cancellation page.
const char *const ReqGeral = "Requisições/Geral";
// DBCheckBox10 on this page decides whether ConverteHoraCancelamento converts the text of
// edtHoraExecCancelaRequisicoes when saving. With the box clear, the save leaves that hour alone.
const char *const ReqCanc = "Requisições/Cancelamento Automático de Requisições";
// A page inside "Normativa BRC", which carries the UTILIZA_NORMATIVA_BRC box itself. That parent
// is written as a literal in its entry, as are "Custo Médio", "Alçada" and "Nota Energia
// Elétrica", so renaming one of those tabs means changing the entries as well as Abas.
const char *const BrcRecepcao = "Normativa BRC/Recepção de Materiais Rastreados";
// This page holds controls of its own and also five sub-pages, so one path can be both a place for
// entries and the start of longer paths. Matching by prefix would bring the entries of
// "Compras/Geral/Solicitação" here as well; the whole path has to be compared.
const char *const ComprasGeral = "Compras/Geral";
// Each notification on this page takes two entries: a check box straight on the tab, and an auto
// text lookup in a group titled like the box. The save insists on the text for two of them:
// cxSCompraReprovada needs edtSCompraR, and cxOrdemCompraR needs edtOCompraR.
const char *const Solicitacao = "Compras/Geral/Solicitação";
const char *const Cotacao = "Compras/Geral/Cotação";
// The last name contains a slash of its own, with a space on each side. Cutting this path at every
// "/" gives five pieces and a page that doesn't exist. The separators between levels have no
// spaces around them, so the four real names are Compras, Geral, Cotação and Formato E-Mail / Web.
const char *const FormatoWeb = "Compras/Geral/Cotação/Formato E-Mail / Web";
const char *const ProcessoWeb = "Compras/Geral/Cotação/Processo Web";
const char *const OrdemCompra = "Compras/Geral/Ordem Compra";
const char *const FollowUp = "Compras/Geral/Follow-Up";
const char *const Adiantamento = "Compras/Geral/Adiantamento";
const char *const Monitoramento = "Compras/Monitoramento";
const char *const Usuarios = "Compras/Usuários";
const char *const Devolucao = "Devolução";
const char *const Difal = "DIFAL";
// The seven lookups of this tab are the ones VerificaRessarcimento checks on saving, with the same
// pairs of code and description column. A pair changed here has to change in CodigosRessarcimento
// too, or the save would look at another column to tell whether the code was found.
const char *const Ressarc = "Ressarcimento";

// Builds a lookup: coluna holds the code, descricao names the column with the text that goes with
// it, and chave, when given, a further key column of the row. CODIGO_ESPECIE, for example, comes
// with DESCRICAO and SEQUENCIAL_ESPECIE_DEFAULT. chave stands before grupo, so an entry with a
// group and no key must pass nullptr in between, as ALMOXARIFADO_RESERVA does; without it
// "Reserva" would be taken for a key column.
ItemInventario Lk(const char *coluna, const char *aba, const char *legenda, const char *objeto,
                  const char *descricao, const char *chave = nullptr, const char *grupo = nullptr)
{
    // The braces fill the members by position. Column and tab are both plain text, as are caption
    // and object, so swapping two of them compiles and shows up only as a wrong entry.
    ItemInventario i{coluna, aba, T::Lookup, legenda, objeto};
    i.descricao = descricao;
    // Each key column passed in the table is also in SemControle, because it has no control of its
    // own. A new entry with a key needs its line there too.
    i.chave = chave;
    i.grupo = grupo;
    return i;
}

// Builds a radio group. codigos and itens are lists cut at "|" and paired by position: for
// RESSARCIMENTO_AUTOMATICO, "N|P|G" with "Não Gerar|Perguntar|Gerar Automaticamente" makes G the
// code of the third choice. Other code compares the column with these codes, as
// VerificaRessarcimento does with "N", so a caption can be reworded on its own, while a changed
// code has to be followed wherever it is tested.
ItemInventario Rd(const char *coluna, const char *aba, const char *legenda, const char *objeto,
                  const char *codigos, const char *itens, int colunas, const char *grupo = nullptr)
{
    ItemInventario i{coluna, aba, T::Radio, legenda, objeto};
    // Both lists must have the same number of parts, and nothing here counts them. A choice
    // inserted in the middle of one list alone would shift the later captions onto other codes.
    i.codigos = codigos;
    i.itens = itens;
    // The columns of the layout, not the number of choices: METODO_CALC_PRAZO_ENTREGA_OC has three
    // choices and passes 1, while RESSARCIMENTO_AUTOMATICO has three and passes 3.
    i.colunas = colunas;
    i.grupo = grupo;
    return i;
}

// Builds the entries that need no more than a column, a caption and an object, so the caller names
// the control type. A radio, lookup or list made through it would lack its codes, its description
// column or its list name; those types go through Rd, Lk and Ls.
ItemInventario It(const char *coluna, const char *aba, T controle, const char *legenda,
                  const char *objeto, const char *grupo = nullptr)
{
    ItemInventario i{coluna, aba, controle, legenda, objeto};
    // Left out, grupo is null and the entry belongs straight to its tab. Entries with the same
    // text on the same tab belong to one group, so the text has to be repeated exactly: the "
    // Serviço " of the Follow-Up page, with its outer spaces, is not equal to the "Serviço" of the
    // general requisitions page.
    i.grupo = grupo;
    return i;
}

// Builds a choice list. lista is the name of the query that supplies the choices, such as
// qryTipoLigacao, and not a column of the row.
ItemInventario Ls(const char *coluna, const char *aba, const char *legenda, const char *objeto,
                  const char *lista, const char *grupo = nullptr)
{
    ItemInventario i{coluna, aba, T::Lista, legenda, objeto};
    // The query's name travels in descricao, the member that names a description column in a
    // lookup. A reader has to look at the control type first: taken as a column, qryGrupoTensao
    // would be searched for in the row.
    i.descricao = lista;
    i.grupo = grupo;
    return i;
}

// A caption shared by many lookups, which only their tab, group, column and object tell apart. A
// caption is therefore no key to an entry.
const char *const AutoTexto = "Auto Texto";

// The entries of one tab stand together. An empty caption leaves the meaning to the neighbours or
// the group: PERIODO_CONSUMO_FINAL has none because it closes the period begun by the entry before
// it. The two job hours are listed under their DESC_ columns, while ConverteHora writes the day
// fraction to HR_EXECUCAO_RESERVA and HR_EXECUCAO_CANCELAMENTO_REQ, found in SemControle. The
// delivery-term hour is stored as text, so it is listed under its stored column,
// HR_EXECUCAO_PRAZO_ENTREGA.
const std::vector<ItemInventario> Inventario = {
    // Geral
    It("PORTA_IMPRESSAO_ETIQUETAS", Geral, T::Combo, "Porta Impressão Etiquetas",
       "cmbPortaImpressaoEtiquetas"),
    Lk("ID_LAYOUT_ETQ_MATERIAL", Geral, "Layout Etiqueta Material", "DBEdit18",
       "DESCRICAO_LAYOUT_EXP"),
    It("PERIODO_CONSUMO_INICIAL", Geral, T::Data, "Período Consumo Compra",
       "dtPeriodoConsumoInicial"),
    It("PERIODO_CONSUMO_FINAL", Geral, T::Data, "", "dtPeriodoConsumoFinal"),
    It("COMPLEMENTO_TITULO", Geral, T::Edit, "Complemento Título", "edtComplementoTitulo"),
    Lk("CODIGO_ESPECIE", Geral, "Espécie Título", "DBEdit6", "DESCRICAO",
       "SEQUENCIAL_ESPECIE_DEFAULT"),
    It("IMPRIME_ETIQUETA_COD_BARRA", Geral, T::Check, "Imprime Etiqueta Código de Barras",
       "ckbImprimeEtiquetaCodBarra"),
    It("ISENTA_IPI", Geral, T::Check, "Isenta IPI", "ckbIsentaIPI"),
    It("UTILIZA_DEVOLUCAO_FUNCIONARIO", Geral, T::Check,
       "Utiliza Devolução  Funcionário (Requisições).", "ckbUtilizaDevolucaoFuncionario"),
    It("DATA_INICIO_TRANSFERENCIAS", Geral, T::Data, "Data Início Transferências",
       "dtDataInicioTransferencias"),
    It("VALIDAR_VALOR_COMBINADO", Geral, T::Check, "Validar Valor Combinado CTe na Nota de Entrada",
       "ckbValidarValorCombinado"),
    It("UTILIZA_WORKFLOW_PRODUTOS", Geral, T::Check, "Utiliza Workflow para Produtos",
       "ckbUtilizaWorkflowProduto"),
    Lk("ID_MOTIVO_INATIVAR_INCLUSAO", Geral, "Motivo Bloqueio Inclusão",
       "edtMotivoInativarInclusao", "DESC_MOTIVO_INATIVAR_INCLUSAO"),
    Lk("ID_MOTIVO_INATIVAR_ALTERACAO", Geral, "Motivo Bloqueio Alteração",
       "edtMotivoInativarAlteracao", "DESC_MOTIVO_INATIVAR_ALTERACAO"),

    // Tipo Movimentação Estoque
    Lk("REQUISICAO_SAIDA", TipoMov, "Requisição", "DBEdit2", "DESCRICAO_REQUISICAO"),
    Lk("APLICACAO_DIRETA", TipoMov, "Aplicação Direta", "DBEdit3", "DESCRICAO_APLICACAO"),
    Lk("ENTRADA_BALANCO", TipoMov, "Entrada Balanço", "DBEdit4", "DESCRICAO_ENTRADA"),
    Lk("SAIDA_BALANCO", TipoMov, "Saída Balanço", "DBEdit21", "DESCRICAO_SAIDA"),
    Lk("DEVOLUCAO_ENTRADA", TipoMov, "Devolução Requisição", "DBEdit9", "DESCRICAO_DEVOLUCAO"),
    It("DIAS_FUTUROS_ESTOQUE", TipoMov, T::Edit, "Dias Futuros Estoque", "edtDiasFuturosEstoque"),
    Lk("TIPO_MOV_DEVOLUCAO_ENTRADA", TipoMov, "Devolução Nota Entrada", "DBEdit10",
       "DESCRICAO_DEVOL_ENTRADA"),
    Lk("TIPO_MOV_CANCEL_DEVOL_ENTRADA", TipoMov, "Cancelamento Dev. N. Entrada", "DBEdit11",
       "DESCRICAO_CANCEL_DEVOL_ENT"),
    Lk("TIPO_MOV_CANCEL_DEVOL_SAIDA", TipoMov, "Cancelamento Dev. N. Saída", "DBEdit12",
       "DESCRICAO_CANCEL_DEVOL_SAI"),
    Lk("TIPO_MOV_SAIDA_FATURAMENTO", TipoMov, "Baixa automática Faturamento", "DBEdit13",
       "DESCRICAO_SAIDA_FATURAMENTO"),
    Lk("TIPO_MOV_AJUSTE_ENTRADA", TipoMov, "Ajuste Entrada (Recepção Física)", "edtAjusteEntrada",
       "DESCRICAO_AJUSTE_ENTRADA"),
    Lk("TIPO_MOV_AJUSTE_SAIDA", TipoMov, "Ajuste Saída (Recepção Física)", "edtAjusteSaida",
       "DESCRICAO_AJUSTE_SAIDA"),
    Lk("TIPO_MOV_NOTA_REFERENCIADA", TipoMov, "Notas Referenciadas", "edtNotasReferenciadas",
       "DESC_TIPO_MOVIMENTO_REF"),
    Lk("TP_MOV_RETORNO_MATERIAL", TipoMov, "Retorno de Material Requisição", "DBEditRetMatREq",
       "DESC_TIPO_RETMAT"),
    Lk("TP_MOV_ENTRADA_ALMOX_DESTINO", TipoMov, "Entrada Requisição Almoxarifado", "DBEdtEntReqAlm",
       "DESC_TIPO_ENT"),
    Lk("TP_MOV_OS_MANUT_INDUSTRIAL", TipoMov, "Ordem Serviço (Manut. Industrial)",
       "edTipoManutencao", "DESCRICAO_MV_MANUTENCAO"),

    // Custo Médio
    It("DESCONTO_AUTOMATICO_CUSTO", "Custo Médio", T::Check,
       "Desconto Produtos com Substituição PIS/COFINS", "DBCheckBox3"),
    It("PERCENTUAL_DESCONTO_CUSTO", "Custo Médio", T::Edit, "Percentual", "DBEdit5"),

    // Alçada
    It("UTILIZA_ALCADA_MINIMO", "Alçada", T::Check, "Utiliza Alçada Mínimo",
       "ckbUtilizaAlcadaMinimo"),

    // Requisições / Geral
    It("UTILIZA_LEITURA_CRACHA", ReqGeral, T::Check, "Utiliza Leitura Cracha",
       "ckbUtilizaLeituraCracha"),
    It("IMPRIME_VALE_FUNCIONARIO", ReqGeral, T::Check,
       "Imprime Vale Funcionário na Saída do Material", "ckbImprimeValeFuncionario"),
    It("GERA_RESERVA_PREVENTIVA", ReqGeral, T::Check,
       "Gerar Reserva Materiais para Execução Preventivas",
       "ckbGerarReservaMateriaisExecucaoPreventivas"),
    Lk("ALMOXARIFADO_RESERVA", ReqGeral, "Almoxarifado para Reservas", "edtAlmoxarifadoReserva",
       "DESCRICAO_ALMOXARIFADO_RESERVA", nullptr, "Reserva"),
    It("DIAS_EXECUCAO_RESERVA", ReqGeral, T::Edit, "Reservar Materiais para Preventivas com até",
       "edtDiasExecucaoReserva", "Reserva"),
    It("NUMERO_JOB_RESERVA", ReqGeral, T::Texto, "ID Job", "txtNumeroJobReserva", "Serviço"),
    It("ULTIMA_EXEC_JOB_RESERVA", ReqGeral, T::Texto, "Última Execução", "txtUltimaExecJobReserva",
       "Serviço"),
    It("PROXIMA_EXEC_JOB_RESERVA", ReqGeral, T::Texto, "Próxima Execução",
       "txtProximaExecJobReserva", "Serviço"),
    It("DESC_HR_EXECUCAO_JOB_RESERVA", ReqGeral, T::Hora, "Horário Execução", "edtHoraExecReserva",
       "Serviço"),
    It("CODIGO_BARRAS_SAIDA_MATERIAL", ReqGeral, T::Check,
       "Utiliza Saída de Materiais com Leitura de Código de Barras",
       "cbUtilizaSaidaMateriaisLeituraCodBarras"),
    It("BLOQUEAR_REQUISI_ERRO_LEITURA", ReqGeral, T::Check,
       "Bloquear requisição caso Código de Barras lido seja de material não presente na "
       "Requisição",
       "cbBloquearRequisicaoCodBarras", "Código de Barras"),

    // Requisições / Cancelamento Automático de Requisições
    It("CANCELAR_REQUISICAO_AUTOMATIC", ReqCanc, T::Check, "Cancelar Requisições Pendentes ",
       "DBCheckBox10"),
    It("DIAS_REQUISICAO", ReqCanc, T::Spin, "Após", "DBEdit20", "Cancelamento"),
    It("NUMERO_JOB_CANCELAMENTO_REQ", ReqCanc, T::Texto, "ID Job", "txtNumeroJobCancelaReq",
       "Cancelamento"),
    It("DESC_ULTIMA_EXEC_CANCELA_REQ", ReqCanc, T::Texto, "Última Execução",
       "txtUltimaExecCancelaReq", "Cancelamento"),
    It("DESC_PROXIMA_EXEC_CANCELA_REQ", ReqCanc, T::Texto, "Próxima Execução",
       "txtProximaExecCancelaReq", "Cancelamento"),
    It("DESC_HR_EXECUCAO_CANCELA_REQ", ReqCanc, T::Hora, "Horário Execução",
       "edtHoraExecCancelaRequisicoes", "Cancelamento"),

    // Nota Energia Elétrica
    Ls("CODIGO_TIPO_LIGACAO", "Nota Energia Elétrica", "Tipo Ligação", "cmbTipoLigacao",
       "qryTipoLigacao"),
    Ls("CODIGO_GRUPO_TENSAO", "Nota Energia Elétrica", "Grupo Tensão", "cmbGrupoTensao",
       "qryGrupoTensao"),

    // Normativa BRC
    It("UTILIZA_NORMATIVA_BRC", "Normativa BRC", T::Check,
       "Utiliza Normativa BRC na Rastreabilidade do Recebimento", "chkUtilizaBRC"),
    Lk("ALMOXARIFADO_RECEP_MATERIAL", BrcRecepcao, "Almoxarifado Recepção",
       "edtAlmoxarifadoRecepcao", "DESC_ALMOXARIFADO_RECEPCAO"),
    It("BRC_CONTROLE_QUALIDADE", BrcRecepcao, T::Check,
       "Enviar itens recepcionados ao Controle de Qualidade",
       "ckbEnviaItensRecepcionadosControleQualidade"),
    Lk("CODIGO_BRC_BLOQ_REC_SETOR", BrcRecepcao, "Setor Responsável", "edtSetorResponsavelBRC",
       "DESCRICAO_BRC_BLOQ_REC_SETOR", "BRC_BLOQUEIO_RECEPCAO_SETOR", "Controle de Qualidade"),
    Lk("CODIGO_BRC_BLOQ_REC_MOTIVO", BrcRecepcao, "Motivo Bloqueio", "edtMotivoBloqueioBRC",
       "DESCRICAO_BRC_BLOQ_REC_MOTIVO", "BRC_BLOQUEIO_RECEPCAO_MOTIVO", "Controle de Qualidade"),

    // Compras / Geral, upper area
    It("ESTOQUE_SEGURANCA", ComprasGeral, T::Edit, "Fator Estoque Segurança",
       "edtEstoqueSeguranca"),
    It("CONSIDERA_DESC_OC_NE", ComprasGeral, T::Check,
       "Considerar Desconto O.C. na Nota de Entrada", "ckbConsideraDescOCNE"),
    Rd("EMPENHO_OBJETO_COMPRA_DIRETA", ComprasGeral, "Distribuição Financeira",
       "rdgEmpenhoObjetoCompraDireta", "U|I", "Única|Por Item", 2, "Direta"),
    It("PERMITE_OBJ_CUSTO_BEM_BAIXADO", ComprasGeral, T::Check,
       "Permite Objeto de Custo Relacionado a bem baixado ", "ckbPermiteObjCustoBemBaixado",
       "Direta"),
    Rd("FORMATO_CONDICAO_PAGAMENTO", ComprasGeral, "Formato Condição Pagamento",
       "rdgFormatoCondicaoPagamento", "0|1", "Parcelas|Prazo Pagamento em Dias", 2, "Direta"),

    // Solicitação
    Lk("USUARIO_SOLICITACAO_AUTOMATICA", Solicitacao, "Funcionário Responsável",
       "DBEUsuarioSolicitacaoAutomatica", "NOME_FUNCIONARIO_SOLIC_AUTOM", nullptr,
       "Solicitação Automática"),
    It("OBS_SOLICITACAO_AUTOMATICA", Solicitacao, T::Memo, "Observação",
       "memObsSolicitacaoAutomatica", "Solicitação Automática"),
    It("UNICA_SOLICITACAO_COMPRA_MAT", Solicitacao, T::Check,
       "Única Solicitação de Compra por Material", "chbUnicaSolicitacao"),
    Rd("FORMA_GERA_SOLICITACAO_COMPRA", Solicitacao, "", "rdgUnicaSolicitacao", "A|O",
       "Enquanto Não Tiver Aprovada|Enquanto Não Tiver Gerado O.C", 2),
    It("NOTIF_SOLICITACAO_APROVADA", Solicitacao, T::Check,
       "Notificar Solicitação de Compra Aprovada", "cxSCompraAprovada"),
    Lk("ID_AUTO_TEXTO_SOL_APROVADA", Solicitacao, AutoTexto, "DBEditliaprovada",
       "DESC_AUTO_TEXTO_APROV", nullptr, "Notificar Solicitação de Compra Aprovada"),
    It("NOTIF_SOLICITACAO_REPROVADA", Solicitacao, T::Check,
       "Notificar Solicitação de Compra Reprovada", "cxSCompraReprovada"),
    Lk("ID_AUTO_TEXTO_SOL_REPROVADA", Solicitacao, AutoTexto, "edtSCompraR", "DESC_AUTO_TEXTO_REPR",
       nullptr, "Notificar Solicitação de Compra Reprovada"),
    It("NOTIF_PROCESSO_LIBERADO", Solicitacao, T::Check,
       "Notificar Processo de Compra Liberado para Aprovação", "cxProcessoLiberado"),
    Lk("ID_AUTO_TEXTO_PROC_LIBERADO", Solicitacao, AutoTexto, "DBEditocaprovada",
       "DESC_AUTO_TEXTO_OCLIB", nullptr, "Notificar Processo de Compra Liberado para Aprovação"),
    It("NOTIF_COMPRA_APROVADA", Solicitacao, T::Check, "Notificar Ordem de Compra Aprovada",
       "cxOrdemCompraA"),
    Lk("ID_AUTOTEXTO_COMPRAAPROVADA", Solicitacao, AutoTexto, "dbdtocaprovada",
       "DESC_AUTO_TEXTO_COMPAP", nullptr, "Notificar Ordem de Compra Aprovada"),
    It("NOTIF_COMPRA_REPROVADA", Solicitacao, T::Check, "Notificar Ordem de Compra Reprovada",
       "cxOrdemCompraR"),
    Lk("ID_AUTOTEXTO_COMPRAREPROVADA", Solicitacao, AutoTexto, "edtOCompraR",
       "DESC_AUTO_TEXTO_COMPRE", nullptr, "Notificar Ordem de Compra Reprovada"),
    It("NOTIF_NOTAENTRADA_FECHADA", Solicitacao, T::Check, "Notificar Nota de Entrada Fechada",
       "cxNotaEntradaFechada"),
    Lk("ID_AUTO_TEXTO_NOTA_FECHADA", Solicitacao, AutoTexto, "DBEditnot", "DESC_AUTO_TEXTO_NEFEC",
       nullptr, "Notificar Nota de Entrada Fechada"),

    // Cotação
    It("PERMITE_VARIOS_VENCEDORES", Cotacao, T::Check,
       "Permitir mais que um Vencedor para o mesmo Material", "ckbPermiteVariosVencedores"),
    It("TAMANHO_MAXIMO_ANEXO", Cotacao, T::Edit, "Tamanho Máximo Anexo(Mega)",
       "edtTamanhoMaximoAnexo"),
    It("LINK_COTACAO_WEB", FormatoWeb, T::Edit, "Link", "edtLinkCotacaoWeb"),
    Lk("ID_AUTO_TEXTO_COTACAO", FormatoWeb, AutoTexto, "edtAutoTextoCotacao",
       "DESC_AUTO_TEXTO_COTACAO"),
    It("UTILIZA_PROCESSO_WEB", ProcessoWeb, T::Check, "Utiliza Processo WEB",
       "chbUtilizaProcessoWEB"),
    It("URL_CRIPTOGRAFIA_COTACAO", ProcessoWeb, T::Edit, "URL Criptografia",
       "edtUrlCriptografiaCotacao", "Processo WEB"),
    It("URL_PROCESSO_WEB", ProcessoWeb, T::Edit, "URL Aplicação WEB", "edtUrlProcessoWeb",
       "Processo WEB"),
    Lk("ID_AUTO_TEXTO_PROCESSO_WEB", ProcessoWeb, AutoTexto, "edtAutoTextoProcessoWEB",
       "DESC_AUTO_TEXTO_PROCESSO_WEB", nullptr, "Processo WEB"),

    // Ordem Compra
    It("ATIVAR_ALCADAS_COMPRAS", OrdemCompra, T::Check,
       "Ativar Alçadas para Compras (Família/Grupo e Objetos de Custos)",
       "ckbAtivarAlcadasCompras"),
    Lk("ID_AUTO_TEXTO_ORDEM_COMPRA", OrdemCompra, AutoTexto, "edtAutoTextoOrdemCompra",
       "DESC_AUTO_TEXTO_ORDEM_COMPRA"),
    It("ATIVA_VALIDACAO_PAGAMENTO_OC", OrdemCompra, T::Check,
       "Ativa validação e tratamento dos Dados de Pagamento", "ckbAtivaValidacaoPagamentoOC"),
    Rd("TIPO_TOLERANCIA_PRAZO_PAGTO", OrdemCompra, "", "rdgPercentual", "P|D", "Percentual|Dias", 2,
       "Percentual Tolerância para Alteração de Prazo de Pagamento (Baseado no Prazo Médio)"),
    It("PERC_TOLERANCIA_PRAZO_PAGTO", OrdemCompra, T::Edit, "", "edtPercToleranciaPrazoPagto",
       "Percentual Tolerância para Alteração de Prazo de Pagamento (Baseado no Prazo Médio)"),
    It("DIAS_TOLERANCIA_PRAZO_PAGTO", OrdemCompra, T::Edit, "", "edtDiasToleranciaPrazoPagto",
       "Percentual Tolerância para Alteração de Prazo de Pagamento (Baseado no Prazo Médio)"),
    Rd("METODO_CALC_PRAZO_ENTREGA_OC", OrdemCompra, "", "rdgMetodoCalcPrazoEntregaOC", "E|A|V",
       "Data Emissão da O.C.|Data Aprovação da O.C.|Data Envio da O.C.", 1,
       "Cálculo Prazo Entrega da Ordem Compra a partir"),
    Rd("IMPRIME_PRAZO_PGTO_OC", OrdemCompra, "", "rdgImprimePrazoPgtoOC", "D|P",
       "Por Data Vencimento|Por Dias Vencimento", 2, "Imprime Prazo de Pagamento na Ordem Compra"),

    // Follow-Up
    It("UTILIZA_NOTIFY_FOLLOW_UP", FollowUp, T::Check, "Utiliza Notify", "chbUtilizaNotifyFollowUP",
       "Envio Manual Pendências Entrega"),
    Lk("ID_AUTO_TEXTO_FOLLOW_UP", FollowUp, AutoTexto, "edtAutoTextoFollowUP",
       "DESC_AUTO_TEXTO_FOLLOW_UP", nullptr, "Envio Manual Pendências Entrega"),
    It("ENVIA_NOTIF_PRAZO_ENTREGA", FollowUp, T::Check, "Enviar Notificação Prazo Entrega",
       "DBCheckBoxnotfc"),
    Lk("ID_AUTO_TEXTO_PRAZO_ENTREGA", FollowUp, AutoTexto, "DBEditautoenviarnot",
       "DESC_AUTO_TEXTO_NOTIF", nullptr, "Prazo Entrega"),
    It("TEMPO_ATINGIDO_PRAZOENTREGA", FollowUp, T::Edit, "Percentual Tempo Atingido",
       "edtTempoAtingidoPrazoEntrega", "Prazo Entrega"),
    It("NUMERO_JOB_PRAZO_ENTREGA", FollowUp, T::Texto, "ID Job", "txtNumeroJobPrazoEntrega",
       " Serviço "),
    It("DESC_ULTIMA_EXEC", FollowUp, T::Texto, "Última Execução", "txtUltimaExec", " Serviço "),
    It("DESC_PROXIMA_EXEC", FollowUp, T::Texto, "Próxima Execução", "txtProximaExec", " Serviço "),
    It("HR_EXECUCAO_PRAZO_ENTREGA", FollowUp, T::Hora, "Horário Execução", "edtHoraPrazo",
       " Serviço "),

    // Adiantamento
    Lk("EMPRESA_LOCAL_ADTO_OC", Adiantamento, "Empresa Local", "edtEmpresaLocalAdtoOC",
       "DESC_EMPRESA_LOCAL_ADTO_OC"),
    Lk("CODIGO_ESPECIE_ADTO_OC", Adiantamento, "Espécie Título", "edtEspecieAdtoOC",
       "DESC_ESPECIE_ADTO_OC", "ESPECIE_TITULO_ADTO_OC"),
    Lk("CONTA_ADTO_OC", Adiantamento, "Conta Contábil", "edtContaAdtoOC",
       "DESC_CONTA_CONTABIL_ADTO_OC", "CONTA_CONTABIL_ADTO_OC"),
    Lk("OBJETO_CUSTO_ADTO_OC", Adiantamento, "Objeto Custo", "edtObjetoCustoAdtoOC",
       "DESC_OBJTO_CUSTO_ADTO_OC"),

    // Monitoramento
    It("MONITORAR_PROCESSA_COMPRA", Monitoramento, T::Check, "Monitorar Processo Compra",
       "dbcMonitorarProcessoCompra"),
    Lk("ID_AUTO_TEXTO_MONITORAR", Monitoramento, AutoTexto, "DBEAutoTextoMonitorar",
       "DESC_AUTO_TEXTO_MONITORAR", nullptr, "Monitoramento"),
    It("QTD_HORAS_SOLICITACAO_URGENTE", Monitoramento, T::Edit, "Qtd. Horas Solicitação Urgente",
       "edtQtdHorasSolicitacaoUrgente", "Monitoramento"),
    It("QTD_HORAS_SOLICITACAO_NORMAL", Monitoramento, T::Edit, "Qtd. Horas Solicitação Normal",
       "edtQtdHorasSolicitacaoNormal", "Monitoramento"),
    It("QTD_HORAS_PROCESSO_COMPRA", Monitoramento, T::Edit, "Qtd. Horas Processo Compra",
       "edtQtdHorasProcessoCompra", "Monitoramento"),
    It("QTD_HORAS_REQUISICAO_MATERIAL", Monitoramento, T::Edit, "Qtd. Horas Requisição Material",
       "edtQtdHorasRequisicaoMaterial", "Monitoramento"),
    It("REENVIAR_MONITORAR", Monitoramento, T::Check, "Reenviar Monitoramento",
       "dbcReenviarMonitorarProcessoCompra", "Monitoramento"),
    It("QTD_HORAS_REENVIO_MONITORAR", Monitoramento, T::Edit, "Qtd. Horas Reenvio",
       "edtQtdHorasReenvioMonitorar", "Monitoramento"),
    It("EMAIL_DESTINATARIO", Monitoramento, T::Edit, "e-Mail Destinatário", "edtEmailDestinatario",
       "Monitoramento"),
    It("EMAIL_DESTINATARIO_CC", Monitoramento, T::Edit, "e-Mail Destinatário C.C",
       "edtEmailDestinatarioCC", "Monitoramento"),

    // Usuários
    It("PERMITE_BAIXAR_DIVERGENCIA_NE", Usuarios, T::Check,
       "Permissão para Baixar Divergência Nota Entrada Suprimentos", "DBCheckBox6"),

    // Devolução
    It("PERMITE_ALTERAR_DEV_FINANCEIRA", Devolucao, T::Check,
       "Permite alterar Devolução Financeira", "ckbPermiteAlterarDevFinanceira", "Financeiro"),
    Ls("DEVOLUCAO_FINANCEIRA_DEFAULT", Devolucao, "Default Suprimento",
       "cmbDevolucaoFinanceiraDefault", "Q_DevolucaoFinanceiraDefault", "Financeiro"),
    Ls("DEVOLUCAO_MT_PRIMA_DEFAULT", Devolucao, "Default Matéria-Prima",
       "cmbDevolucaoFinanceiraDefaultMP", "Q_DevolucaoFinanceiraDefaultMP", "Financeiro"),
    It("ABATIMENTO_TITULO_DEVOLUCAO", Devolucao, T::Check, "Utiliza Abatimento de Título",
       "ckUtilizaAbatimentotTitulo", "Devolução Financeira"),
    Lk("CODIGO_BAIXA_DEVOLUCAO", Devolucao, "Tipo Baixa", "edtTipoBaixa", "TIPO_BAIXA", nullptr,
       "Devolução Financeira"),
    It("GERAR_TITULO_RECEBER", Devolucao, T::Check, "Gerar Título Receber", "chkGerarTituloReceber",
       "Devolução Financeira"),
    Lk("CODIGO_EMPRESA_LOCAL_TIT", Devolucao, "Empresa local", "edtEmpresaLocal",
       "EMPRESA_LOCAL_TIT", nullptr, "Gerar Título Receber"),
    Lk("CODIGO_INDICE_TIT", Devolucao, "Moeda", "edtMoeda", "DESC_MOEDA_TIT", nullptr,
       "Gerar Título Receber"),
    Lk("CONTA_CONTABIL_TIT", Devolucao, "Conta Contabil", "edtContaContabil",
       "DESC_CONTA_CONTABIL_TIT", "CODIGO_CONTA_CONTABIL_TIT", "Gerar Título Receber"),
    Lk("ID_ESPECIE_COBRANCA_TIT", Devolucao, "Espécie Cobrança", "edtEspecieCobrancaTit",
       "DESC_ESPECIE_COBRANCA_TIT", nullptr, "Gerar Título Receber"),
    Lk("CODIGO_ESPECIE_TITULO_TIT", Devolucao, "Espécie Título", "edtEspecieTitulo",
       "DESC_ESPECIE_TITULO_TIT", "SEQUENCIAL_ESPECIE_TITULO_TIT", "Gerar Título Receber"),
    Lk("CODIGO_REPRESENTANTE_TIT", Devolucao, "Agente", "edtAgenteTitulo", "DESC_REPRESENTANTE_TIT",
       nullptr, "Gerar Título Receber"),
    It("DIAS_VENCIMENTO", Devolucao, T::Edit, "Dias para Vencimento", "edtDiasVencimento",
       "Gerar Título Receber"),
    It("GERA_ADIANTAMENTO_DEVOLUCAO", Devolucao, T::Check, "Gerar Adiantamento",
       "ckbGerarAdiantamentoDevolucao", "Devolução Financeira"),
    Lk("CODIGO_EMPRESA_LOCAL_ADTO", Devolucao, "Empresa Local", "edtEmpresaLocalAdto",
       "DESC_EMPRESA_LOCAL_ADTO", nullptr, "Gerar Adiantamento"),
    Lk("CODIGO_ESPECIE_ADTO", Devolucao, "Espécie Título", "edtEspecieTituloAdto",
       "DESC_ESPECIE_ADTO", "SEQUENCIAL_ESPECIE_TITULO_ADTO", "Gerar Adiantamento"),
    Lk("CODIGO_TIPO_BAIXA_ADTO", Devolucao, "Tipo Baixa", "edtTipoBaixaAdto",
       "DESC_TIPO_BAIXA_ADTO", nullptr, "Gerar Adiantamento"),
    Lk("CONTA_CONTABIL_ADTO", Devolucao, "Conta Contábil", "edtContaContabilAdto",
       "DESC_CONTA_CONTABIL_ADTO", "CODIGO_CONTA_CONTABIL_ADTO", "Gerar Adiantamento"),
    Lk("CODIGO_OBJETO_CUSTO_ADTO", Devolucao, "Objeto Custo", "edtObjetoCustoAdto",
       "DESC_OBJTO_CUSTO_ADTO", nullptr, "Gerar Adiantamento"),
    It("GERAR_OCORRENCIA", Devolucao, T::Check, "Gerar Ocorrência", "ckbGeraOcorrencia",
       "Devolução Financeira"),
    Lk("ID_OCORRENCIA_DEVOLUCAO", Devolucao, "Ocorrência", "edtOcorrencia",
       "DESCRICAO_OCORRENCIA_DEVOLUCAO", nullptr, "Gerar Ocorrência"),
    Lk("SEQUENCIAL_CATEGORIA_DEV", Devolucao, "Categoria Saída", "edtCategoriaSaida",
       "DESCRICAO_CATEGORIA_DEV", nullptr, "Devolução de Nota de Entrada com Recepção Física"),
    Lk("CODIGO_REPRESENTANTE_DEV", Devolucao, "Agente", "edtAgente", "RAZAO_SOCIAL_AGENTE", nullptr,
       "Devolução de Nota de Entrada com Recepção Física"),
    Lk("NUMERO_TABELA_DEV", Devolucao, "Tabela Preço", "edtTabelaPreco", "DESC_TABELA_DEV",
       "SEQUENCIAL_TABELA_PRECO_DEV", "Devolução de Nota de Entrada com Recepção Física"),
    Lk("CODIGO_CONDICAO_PAGTO_DEV", Devolucao, "Condição Pagamento", "edtCondicaoPagamento",
       "DESC_CONDICAO_PAGTO_DEV", "SEQUENCIAL_CONDICAO_PAGTO_DEV",
       "Devolução de Nota de Entrada com Recepção Física"),
    Lk("ID_ESPECIE_COBRANCA_DEV", Devolucao, "Espécie Cobrança", "edtEspecieCobranca",
       "DESC_ESPECIE_COBRANCA_DEV", nullptr, "Devolução de Nota de Entrada com Recepção Física"),

    // DIFAL
    It("MARCAR_AUTO_NOTA_ENTRADA_DIFAL", Difal, T::Check,
       "Marcar automaticamente o Diferencial de Alíquota do Grupo Estoque da Nota de Entrada",
       "ckbMarcarAutoNotaEntradaDifal"),
    It("GERAR_TITULO_PAGAR_DIFAL", Difal, T::Check,
       "Gerar Titulo a Pagar para o Diferencial de Alíquota", "Ckb_GerarTituloPagarDifal"),
    Lk("CODIGO_FORNECEDOR_DIFAL", Difal, "Fornecedor", "Edt_CodigoFornecedorDifal",
       "RAZAO_SOCIAL_FORNECEDOR_DIFAL", nullptr, "Título a Pagar"),
    Lk("CODIGO_CONTA_CONTABIL_DIFAL", Difal, "Conta Contábil", "Edt_ContaContabilDifal",
       "DESC_CONTA_CONTABIL_DIFAL", "CONTA_CONTABIL_DIFAL", "Título a Pagar"),
    Rd("BUSCA_TIPO_IMPOSTO_DIFAL", Difal, "Objeto Custo", "RdG_BuscaTipoImpostoDifal", "N|P",
       "Nota Entrada|Parametrizado", 1, "Título a Pagar"),
    Lk("CODIGO_OBJETO_CUSTO_DIFAL", Difal, "", "Edt_CodigoObjetoCustoDifal",
       "DESCRICAO_OBJETO_CUSTO_DIFAL", nullptr, "Título a Pagar"),
    It("PREFIXO_DOCUMENTO_DIFAL", Difal, T::Edit, "Prefixo Documento", "edtPrefixoDocumentoDifal",
       "Título a Pagar"),
    It("DIA_VENCIMENTO_DIFAL", Difal, T::Spin, "Dia Vencimento", "spnDiaVencimentoDifal",
       "Título a Pagar"),
    Rd("FATO_GERADOR_VENCIMENTO_DIFAL", Difal, "Fato Gerador Vencimento",
       "rdgFatoGeradorVencimentoDifal", "C|P", "Competência|Data Pagamento", 2, "Título a Pagar"),
    It("VENCIMENTO_PROXIMO_MES_DIFAL", Difal, T::Check, "Vencimento no Próximo Mês",
       "ckbVencimentoProximoMesDifal", "Título a Pagar"),
    It("ANTECIPA_VENCIMENTO_DIFAL", Difal, T::Check,
       "Antecipa dia vencimento caso este não seja dia útil", "ckbAntecipaVencimentoDifal",
       "Título a Pagar"),

    // Ressarcimento
    Rd("RESSARCIMENTO_AUTOMATICO", Ressarc, "Ressarcimento Automático",
       "RdG_RessarcimentoAutomatico", "N|P|G", "Não Gerar|Perguntar|Gerar Automaticamente", 3),
    Lk("CODIGO_EMPRESA_LOCAL", Ressarc, "Empresa Local", "Edt_CodigoEmpresaLocal",
       "DESCRICAO_EMPRESA_LOCAL"),
    Lk("CODIGO_ESPECIE_RESSARCIMENTO", Ressarc, "Espécie", "Edt_SequencialEspecieTitulo",
       "DESCRICAO_ESPECIE_RESSARC", "SEQUENCIAL_ESPECIE_TITULO"),
    Lk("CONTA_CONTABIL", Ressarc, "Conta Contábil", "Edt_CodigoContaContabil",
       "DESCRICAO_CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL"),
    Lk("ID_ESPECIE_COBRANCA", Ressarc, "Espécie Cobrança", "Edt_IdEspecieCobranca",
       "DESCRICAO_ESPECIE_COBRANCA"),
    Lk("CODIGO_BANCO", Ressarc, "Banco", "Edt_CodigoBanco", "DESCRICAO_BANCO"),
    Lk("NUMERO_CONTA_CORRENTE", Ressarc, "Conta Corrente", "Edt_SequencialContaCorrente",
       "DESCRICAO_CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE"),
    Lk("CODIGO_INDICE", Ressarc, "Moeda", "Edt_Moeda", "DESCRICAO_MOEDA"),
    It("PREFIXO_DOCUMENTO", Ressarc, T::Edit, "Prefixo Documento", "edtPrefixoDocumento"),
    It("DIAS_VENCIMENTO", Ressarc, T::Spin, "Dia Vencimento", "SpE_DiaVencimento"),
    It("VENCIMENTO_PROXIMO_MES", Ressarc, T::Check, "Vencimento no Próximo Mês",
       "ckbVencimentoProximoMes"),
};

// Listed level by level, with each parent ahead of its children: eleven top tabs, then the pages
// inside them, then those of Compras/Geral and last those of Cotação. One pass can therefore
// attach each page to a parent already met; a child moved above its parent would break that. Four
// paths have no entry in Inventario: "Requisições", "Compras", the page converting material to
// product and "Participantes", so the tabs can't be worked out from the entries alone.
const std::vector<const char *> Abas = {
    "Geral",
    "Tipo Movimentação Estoque",
    "Custo Médio",
    "Alçada",
    "Requisições",
    "Nota Energia Elétrica",
    "Normativa BRC",
    "Compras",
    "Devolução",
    "DIFAL",
    "Ressarcimento",
    "Requisições/Geral",
    "Requisições/Cancelamento Automático de Requisições",
    "Normativa BRC/Configuração conversão Material para Produto",
    "Normativa BRC/Recepção de Materiais Rastreados",
    "Compras/Geral",
    "Compras/Monitoramento",
    "Compras/Usuários",
    "Compras/Geral/Solicitação",
    "Compras/Geral/Cotação",
    "Compras/Geral/Ordem Compra",
    "Compras/Geral/Follow-Up",
    "Compras/Geral/Adiantamento",
    "Compras/Geral/Cotação/Formato E-Mail / Web",
    "Compras/Geral/Cotação/Participantes",
    "Compras/Geral/Cotação/Processo Web",
};

// Columns that no entry of Inventario has as its own coluna. Among them are the keys that go with
// a lookup's code, such as SEQUENCIAL_CONTA_CORRENTE beside NUMERO_CONTA_CORRENTE, and the stored
// job hours, which are edited through their DESC_ columns. A column that gains an entry has to
// leave this list, or it would count both as having a control and as having none. The description
// columns of the lookups are not repeated here; they are found in descricao.
const std::vector<const char *> SemControle = {
    "ID_PARAMETRO_MATERIAIS",
    "RAZAO_SOCIAL",
    "SEQUENCIAL_ESPECIE_DEFAULT",
    "CODIGO_CONTA_CONTABIL_TIT",
    "SEQUENCIAL_ESPECIE_TITULO_TIT",
    "SEQUENCIAL_ESPECIE_TITULO_ADTO",
    "CODIGO_CONTA_CONTABIL_ADTO",
    "BRC_BLOQUEIO_RECEPCAO_SETOR",
    "BRC_BLOQUEIO_RECEPCAO_MOTIVO",
    "CONTA_CONTABIL_DIFAL",
    "ESPECIE_TITULO_ADTO_OC",
    "CONTA_CONTABIL_ADTO_OC",
    "SEQUENCIAL_ESPECIE_TITULO",
    "CODIGO_CONTA_CONTABIL",
    "SEQUENCIAL_CONTA_CORRENTE",
    "HR_EXECUCAO_RESERVA",
    "HR_EXECUCAO_CANCELAMENTO_REQ",
    "SEQUENCIAL_TABELA_PRECO_DEV",
    "SEQUENCIAL_CONDICAO_PAGTO_DEV",
    "VALOR_TOLERANCIA_PRAZO_PAGTO",
    "DESC_TIPO_LIGACAO",
    "DESC_GRUPO_TENSAO",
    "POSSUI_CENTRO_CUSTO_ADTO",
    "POSSUI_CENTRO_CUSTO_ADTO_OC",
    "TIPO_ESPECIE_COBRANCA",
    "SEQUENCIA_EXPORTACAO_COMPRA",
    "VISUALIZA_SUGESTAO_COMPRA",
    "DEVOLUCAO_CONSIDERA_DESCONTO",
    "USUARIO_INVOICECARE",
    "SENHA_INVOICECARE",
    "EMAIL_INVOICECARE",
    "URL_INVOICECARE",
    "DIAS_VENCIMENTO_RESSARCIMENTO",
    "FORMATO_ASSUNTO_MAIL",
    "FORMATO_MENSAGEM_MAIL",
    "FORMATO_ASSUNTO_WEB",
    "FORMATO_MENSAGEM_WEB",
    "ASSUNTO_MAIL_ORDEM_COMPRA",
    "MENSAGEM_MAIL_ORDEM_COMPRA",
    "COMPRA_ATUALIZA_TABELA_PRECO",
};

} // namespace

// The vector lives as long as the program, so a caller may keep the reference and the text
// pointers in it. It is filled, like the other two, by this unit's static initialization; an
// initializer of a static in another unit can't count on finding it ready.
const std::vector<const char *> &AbasParametros()
{
    return Abas;
}

// To place a column of the row, search coluna first, then descricao and chave of the lookups, then
// ColunasSemControle. DESCRICAO_MOEDA, for instance, turns up only in the entry of CODIGO_INDICE.
const std::vector<ItemInventario> &InventarioParametros()
{
    return Inventario;
}

// Being in this result doesn't mean that the editor ignores a column: the lookup keys are here and
// in the chave of their entries as well. Leave those out to get the columns that no entry
// mentions.
const std::vector<const char *> &ColunasSemControle()
{
    return SemControle;
}
