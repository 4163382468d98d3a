/*
 * Supplies the SQL text for one purchase process: its participating suppliers, the parameters and
 * checks around them, and the detaching of requested materials. Nothing is executed here, so
 * transactions and call order rest with the caller. Some reads come in two forms, per supplier or
 * slot and for the whole process; a change to the filter or order of one has to be repeated in the
 * other. Only SqlFornecedoresProcesso avoids this, by deriving its text from SqlFornecedor.
 */
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"

#include <QString>

// The lookups are LEFT JOINs, so a participant without currency, condition or place still returns,
// with nulls there. tem_credito is a count of unidentified credits, not a flag, and ordem_compra
// is a constant 0. SqlFornecedoresProcesso matches the main FROM line and the ORDEM condition by
// exact text, spaces included.
const char *const SqlFornecedor = R"(
SELECT /*PRG# 7131*/ CF.*,
       I.DESCRICAO descricao_moeda,
       P.DESCRICAO descricao_condicao_pagamento,
       COALESCE(F.NOME_FANTASIA, F.RAZAO_SOCIAL) razao_social_fornecedor,
       F.E_MAIL e_mail_fornecedor,
       I.CIFRA cifra_moeda,
       CASE WHEN CF.TIPO_DESCONTO = 'P' THEN '%' ELSE '$' END descricao_tipo_desconto,
       CASE WHEN CF.TIPO_ACRESCIMO = 'P' THEN '%' ELSE '$' END descricao_tipo_acrescimo,
       (SELECT COUNT(1)
          FROM ORBEQ_FIN.CREDITO_PAGAR CP
         WHERE CP.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR
           AND CP.DATA_IDENTIFICACAO IS NULL) tem_credito,
       CASE WHEN F.NOME_VENDEDOR IS NOT NULL THEN F.NOME_VENDEDOR || ' - ' END || F.FONE Vendedor,
       F.NOME_VENDEDOR nome_vendedor,
       COALESCE(CF.FORMATO_ENVIO, 'W') tipo_envio_proposta,
       L.DESCRICAO_LOCAL descricao_local,
       0 ordem_compra,
       F.ID_ENTIDADE id_entidade
  FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
  JOIN ORBEQ_MAT.COTACAO_COMPRA C ON C.ID_COTACAO_COMPRA = CF.ID_COTACAO_COMPRA
  LEFT JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR
  LEFT JOIN ORBEQ_FIN.INDICE I ON I.CODIGO_INDICE = CF.CODIGO_MOEDA
  LEFT JOIN ORBEQ_MAT.CONDICAO_PAGAMENTO_COMPRA P
    ON P.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA
  LEFT JOIN ORBEQ_MAT.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = CF.SEQUENCIAL_LOCAL_ENTREGA
 WHERE C.ANO_PROCESSO = :ano_processo
   AND C.NUMERO_PROCESSO = :numero_processo
   AND CF.ORDEM = :ordem
)";

// Every listed column is written on each call, so unchanged values must be bound too; a null bind
// clears the column. Supplier, slot and quotation id are not in the list, so a participant keeps
// them. The process list sums ENCERRADA and compares it with the participant count.
const char *const SqlAlteraFornecedor = R"(
UPDATE ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR
   SET CODIGO_MOEDA = :CODIGO_MOEDA,
       TIPO_FRETE = :TIPO_FRETE,
       VALOR_FRETE = :VALOR_FRETE,
       DESCONTO = :DESCONTO,
       ACRESCIMO = :ACRESCIMO,
       TIPO_ACRESCIMO = :TIPO_ACRESCIMO,
       PRAZO_ENTREGA = :PRAZO_ENTREGA,
       VALOR_TOTAL = :VALOR_TOTAL,
       ENCERRADA = :ENCERRADA,
       TIPO_DESCONTO = :TIPO_DESCONTO,
       DATA_VALIDADE = :DATA_VALIDADE,
       OBSERVACAO = :OBSERVACAO,
       ENVIOU_PROPOSTA = :ENVIOU_PROPOSTA,
       SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,
       ID_CONDICAO_PAGAMENTO_COMPRA = :ID_CONDICAO_PAGAMENTO_COMPRA,
       NOME_ANEXO = :NOME_ANEXO,
       FORMATO_ENVIO = :FORMATO_ENVIO,
       OBSERVACAO_FORNECEDOR = :OBSERVACAO_FORNECEDOR
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :OLD_ID_COTACAO_COMPRA_FORNECEDOR
)";

const char *const SqlExcluiFornecedor = R"(
DELETE FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :OLD_ID_COTACAO_COMPRA_FORNECEDOR
)";

// A condition without a supplier is open to all. With a null :codigo_fornecedor the equality is
// not true, so just those open conditions return.
const char *const SqlPrazoPagamento = R"(
SELECT /*PRG# 7131*/ P.ID_CONDICAO_PAGAMENTO_COMPRA, P.DESCRICAO, P.DESCONTO
  FROM ORBEQ_MAT.CONDICAO_PAGAMENTO_COMPRA P
 WHERE (P.CODIGO_FORNECEDOR IS NULL OR P.CODIGO_FORNECEDOR = :codigo_fornecedor)
 ORDER BY P.DESCRICAO
)";

// The payment conditions each supplier of the process may be given (those of no supplier and its
// own), as SqlPrazoPagamento reads them, with the supplier they are read for (as text) last; a
// supplier that may be given none has one row of nulls.
const char *const SqlPrazosPagamentoProcesso = R"(
SELECT /*PRG# 7131*/ P.ID_CONDICAO_PAGAMENTO_COMPRA, P.DESCRICAO, P.DESCONTO,
       CAST(F.CODIGO_FORNECEDOR AS text) fornecedor_lido
  FROM (SELECT DISTINCT CF.CODIGO_FORNECEDOR
          FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
          JOIN ORBEQ_MAT.COTACAO_COMPRA C ON C.ID_COTACAO_COMPRA = CF.ID_COTACAO_COMPRA
         WHERE C.ANO_PROCESSO = :ano_processo
           AND C.NUMERO_PROCESSO = :numero_processo) F
  LEFT JOIN ORBEQ_MAT.CONDICAO_PAGAMENTO_COMPRA P
    ON (P.CODIGO_FORNECEDOR IS NULL OR P.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR)
 ORDER BY F.CODIGO_FORNECEDOR, P.DESCRICAO
)";

const char *const SqlTotalFornecedores = R"(
SELECT /*PRG# 7131*/ COUNT(1) total_fornecedor
  FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
  JOIN ORBEQ_MAT.COTACAO_COMPRA C ON C.ID_COTACAO_COMPRA = CF.ID_COTACAO_COMPRA
 WHERE C.ANO_PROCESSO = :ano_processo
   AND C.NUMERO_PROCESSO = :numero_processo
)";

// Null currencies are not counted: 1, 1 and null count as 1 and give 'N', while 1 and 2 count as 2
// and give 'S'. Only a count of exactly 1 gives 'N', so a quotation with no currency at all gives
// 'S'.
const char *const SqlVerificaConversao = R"(
SELECT /*PRG# 7131*/ decode(CAST(count(distinct CF.codigo_moeda) AS integer), 1, 'N', 'S') converter
  FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
 WHERE CF.id_cotacao_compra = :id_cotacao_compra
)";

// Only 'N' skips the index function; any other :converter, null included, calls it.
const char *const SqlValorIndice = R"(
SELECT /*PRG# 7131*/ CASE WHEN CAST(:converter AS varchar2) = 'N' THEN 1
                          ELSE ORBEQ_FIN.VALOR_INDICE(:codigo_moeda, :data_base)
                     END valor_indice
  FROM DUAL
)";

// Returns one row per winning line, so several may come back; the presence of a row is the answer,
// not their number.
const char *const SqlExisteVencedor = R"(
SELECT /*PRG# 7131*/ 1
  FROM ORBEQ_MAT.COTACAO_COMPRA_MATERIAL CM
  JOIN ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
    ON CF.ID_COTACAO_COMPRA_FORNECEDOR = CM.ID_COTACAO_COMPRA_FORNECEDOR
 WHERE CM.VENCEDOR = 1
   AND CF.ID_COTACAO_COMPRA = :id_cotacao_compra
)";

// Sorted by number alone, without the year: 2025/1 comes before 2024/2. No row means the process
// has no order.
const char *const SqlExisteOrdemCompra = R"(
SELECT /*PRG# 7131*/ ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA ordem_compra
  FROM ORBEQ_MAT.ORDEM_COMPRA
 WHERE ANO_PROCESSO = :ano_processo
   AND NUMERO_PROCESSO = :numero_processo
 ORDER BY NUMERO_ORDEM_COMPRA
)";

// Without GROUP BY the count would always return a row; HAVING removes it unless it exceeds 1. One
// request gives no row, three give one row holding 3.
const char *const SqlVerificaSolicitacao = R"(
SELECT /*PRG# 7131*/ count(1)
  FROM ORBEQ_MAT.SOLICITACAO_COMPRA
 WHERE ANO_PROCESSO = :ano_processo
   AND NUMERO_PROCESSO = :numero_processo
   AND CODIGO_MATERIAL = :codigo_material
having count(1) > 1
)";

// A null calculation method counts as 'E', and an unknown code gives the bare 'dias'. These
// defaults need a parameters row: a company without one gets no row at all.
const char *const SqlParametrosDetalhe = R"(
SELECT /*PRG# 7131*/ PERMITE_VARIOS_VENCEDORES, ID_PARAMETRO_MATERIAIS, UTILIZA_PROCESSO_WEB,
       URL_PROCESSO_WEB, TIPO_TOLERANCIA_PRAZO_PAGTO, VALOR_TOLERANCIA_PRAZO_PAGTO,
       UTILIZA_NORMATIVA_BRC, NVL(ATIVA_VALIDACAO_PAGAMENTO_OC, 0) ATIVA_VALIDACAO_PAGAMENTO_OC,
       CASE COALESCE(METODO_CALC_PRAZO_ENTREGA_OC, 'E')
            WHEN 'E' THEN 'dias a contar da Data Emissão da O.C.'
            WHEN 'A' THEN 'dias a contar da Data Aprovação da O.C.'
            WHEN 'V' THEN 'dias a contar da Data Envio da O.C.'
            ELSE 'dias'
       END descricao_prazo_entrega
  FROM ORBEQ_MAT.PARAMETRO_MATERIAIS
 WHERE CODIGO_EMPRESA = :codigo_empresa
)";

// Needs the ID_PARAMETRO_MATERIAIS that SqlParametrosDetalhe returns, so that one is read first.
// The bands come in id order, which need not be the order of their values.
const char *const SqlParametroCotacaoParticipante = R"(
SELECT /*PRG# 7131*/ ID_PARAMETRO_MATERIAIS, VALOR_INICIAL, VALOR_FINAL, QUANTIDADE_PARTICIPANTE,
       ID_PARAM_COTACAO_PARTICIPANTE
  FROM ORBEQ_MAT.PARAMETRO_COTACAO_PARTICIPANTE
 WHERE ID_PARAMETRO_MATERIAIS = :ID_PARAMETRO_MATERIAIS
 ORDER BY ID_PARAM_COTACAO_PARTICIPANTE
)";

// The names of the binds mean nothing to the procedure: the arguments are passed by position, so
// their order must follow its signature.
const char *const SqlGeraCotacao = R"(
CALL /*PRG# 7131*/ PKG_COTACAO_COMPRA_MATERIAL.GERA_COTACAO_MATERIAL(:id_cotacao_compra, :tipo, :chave)
)";

// Descending order puts nulls first, so a homologation without an end date would come before the
// dated ones.
const char *const SqlFornecedorHomologBRC = R"(
SELECT /*PRG# 7131*/ H.*
  FROM ORBEQ_MAT.V_BRC_HOMOLOG_FORNCEDOR H
 WHERE H.CODIGO_FORNECEDOR = :codigo_fornecedor
 ORDER BY H.DATA_FINAL DESC
)";

// The BRC homologations of every supplier of the process, each supplier's in the order of
// SqlFornecedorHomologBRC, as text: the supplier, the state and the id.
const char *const SqlFornecedoresHomologBRCProcesso = R"(
SELECT /*PRG# 7131*/ CAST(H.CODIGO_FORNECEDOR AS text) fornecedor_lido,
       CAST(H.DESCRICAO_SITUACAO AS text) descricao_situacao,
       CAST(H.ID_HOMOLOG_FORNECEDOR AS text) id_homolog_fornecedor
  FROM ORBEQ_MAT.V_BRC_HOMOLOG_FORNCEDOR H
 WHERE H.CODIGO_FORNECEDOR IN (SELECT CF.CODIGO_FORNECEDOR
                                 FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
                                 JOIN ORBEQ_MAT.COTACAO_COMPRA C
                                   ON C.ID_COTACAO_COMPRA = CF.ID_COTACAO_COMPRA
                                WHERE C.ANO_PROCESSO = :ano_processo
                                  AND C.NUMERO_PROCESSO = :numero_processo)
 ORDER BY H.CODIGO_FORNECEDOR, H.DATA_FINAL DESC
)";

// Both joins are inner, so no row means the type is not covered; a null type matches nothing.
const char *const SqlTipoMaterialHomologBRC = R"(
SELECT /*PRG# 7131*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, HM.ID_HOMOLOG_FORNEC_MATERIAL
  FROM ORBEQ_MAT.V_BRC_HOMOLOG_FORNCEDOR H
  JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = H.CODIGO_FORNECEDOR
  JOIN ORBEQ_MAT.BRC_HOMOLOG_FORNEC_MATERIAL HM
    ON HM.ID_HOMOLOG_FORNECEDOR = H.ID_HOMOLOG_FORNECEDOR
   AND HM.ID_TIPO_MATERIAL_BRC = :id_tipo_material_brc
 WHERE H.ID_HOMOLOG_FORNECEDOR = :id_homolog_fornecedor
)";

const char *const SqlPermiteAlterar = R"(
SELECT /*PRG# 7131*/ PERMITE_PRORROGAR_ENTR_VENC
  FROM ORBEQ_RH.FUNCIONARIO
 WHERE USERNAME = :username
)";

// The search dialog takes no parameters: the process and the material come from the session's
// IN-list rows of keys 71311 to 71313. "Número" keeps the sign position of the four-digit year ("
// 2024/15"): the chosen value is read back by position.
const char *const SqlSolicitacoesMaterial = R"(
SELECT /*PRG# 7131*/ SUBSTR(TO_CHAR(S.ANO_SOLICITACAO, '0000'), 1, 20) || '/' || S.NUMERO_SOLICITACAO "Número",
       S.DATA "Data",
       S.QUANTIDADE "Quantidade"
  FROM ORBEQ_MAT.SOLICITACAO_COMPRA S
  LEFT JOIN ORBEQ_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO
 WHERE S.ANO_PROCESSO IN (SELECT I.NUMERO FROM ORBEQ.CLAUSULA_IN I WHERE I.CHAVE = 71311)
   AND S.NUMERO_PROCESSO IN (SELECT I.NUMERO FROM ORBEQ.CLAUSULA_IN I WHERE I.CHAVE = 71312)
   AND S.CODIGO_MATERIAL IN (SELECT I.NUMERO FROM ORBEQ.CLAUSULA_IN I WHERE I.CHAVE = 71313)
)";

// The request itself survives, merely without a process. Year and number are cleared together
// because only the pair identifies a process.
const char *const SqlDesvinculaSolicitacao = R"(
UPDATE /*PRG# 7131*/ ORBEQ_MAT.SOLICITACAO_COMPRA
   SET ANO_PROCESSO = NULL,
       NUMERO_PROCESSO = NULL
 WHERE ANO_SOLICITACAO = :ano_solicitacao
   AND NUMERO_SOLICITACAO = :numero_solicitacao
)";

// The materials query starts from the requests, so after this the material no longer appears
// there, even while its quotation rows still exist. SqlExcluiCotacaoMaterial removes those.
const char *const SqlDesvinculaMaterial = R"(
UPDATE /*PRG# 7131*/ ORBEQ_MAT.SOLICITACAO_COMPRA
   SET ANO_PROCESSO = NULL,
       NUMERO_PROCESSO = NULL
 WHERE ANO_PROCESSO = :ano_processo
   AND NUMERO_PROCESSO = :numero_processo
   AND CODIGO_MATERIAL = :codigo_material
)";

// Quotation rows know their participant but not their process, hence the subquery; without it the
// material would lose its quotations in every process. Winning rows are deleted as well, which can
// change what SqlExisteVencedor finds.
const char *const SqlExcluiCotacaoMaterial = R"(
DELETE /*PRG# 7131*/ FROM ORBEQ_MAT.COTACAO_COMPRA_MATERIAL
 WHERE CODIGO_MATERIAL = :codigo_material
   AND ID_COTACAO_COMPRA_FORNECEDOR IN (SELECT CF.ID_COTACAO_COMPRA_FORNECEDOR
                                          FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
                                         WHERE CF.ID_COTACAO_COMPRA = :id_cotacao_compra)
)";

// The lock lasts until the transaction ends, so this must run inside the transaction that makes
// the change. A second session locking the same row waits, while plain reads do not. No row means
// nothing was locked.
const char *const SqlBloqueiaCotacao = R"(
SELECT /*PRG# 7131*/ C.ID_COTACAO_COMPRA
  FROM ORBEQ_MAT.COTACAO_COMPRA C
 WHERE C.ID_COTACAO_COMPRA = :id_cotacao_compra
   FOR UPDATE
)";

const char *const SqlPesquisaLocalEntrega =
    R"(SELECT /*PRG#7131*/ SEQUENCIAL_LOCAL_ENTREGA "Código", DESCRICAO_LOCAL "Descrição" FROM ORBEQ_MAT.LOCAL_ENTREGA)";

// A session that had to wait for the lock gets the values the other one committed, under the
// default read committed isolation.
const char *const SqlProcessoGravado = R"(
SELECT /*PRG# 7131*/ P.*
  FROM ORBEQ_MAT.PROCESSO_COMPRA P
 WHERE P.ANO_PROCESSO = :ano_processo
   AND P.NUMERO_PROCESSO = :numero_processo
   FOR UPDATE
)";

// Deriving the text keeps the columns identical to the single-slot read, so a column added to
// SqlFornecedor appears here too. The :ordem bind disappears; only the process year and number
// remain to be bound.
QString SqlFornecedoresProcesso()
{
    // SqlFornecedor without its slot's condition, the slot last, in slot order.
    QString sql = QString::fromUtf8(SqlFornecedor);
    // This condition is the last line of the WHERE clause, so the ORDER BY that takes its place
    // lands where SQL allows it.
    const QString deUmSlot = QStringLiteral("   AND CF.ORDEM = :ordem\n");
    const QString origem = QStringLiteral("\n  FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF\n");
    // The assertion vanishes in release builds, and replace() does nothing when the text is not
    // found. After editing SqlFornecedor, run a debug build to check that both fragments still
    // match.
    Q_ASSERT(sql.contains(deUmSlot) && sql.contains(origem));
    sql.replace(deUmSlot, QStringLiteral(" ORDER BY CF.ORDEM\n"));
    // The fragment starts at the line break before FROM, so the comma directly follows the last
    // selected column; the fragment is then put back after the new one. The FROM inside the credit
    // subquery names another table and is not matched.
    sql.replace(origem, QStringLiteral(",\n       CAST(CF.ORDEM AS text) slot_lido") + origem);
    return sql;
}
