#include "purchasing/solicitacao/sql_cotacao_compra_detalhe_solicitacao.h"

const char *const SqlEmpresaSolicitacoes = R"(
SELECT E.CODIGO_EMPRESA,
       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL
  FROM ORBEQ_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ORBEQ.EMPRESAS_PERMITIDAS)
UNION
SELECT 0, '(0) <Todas>'
  FROM DUAL
 ORDER BY 2
)";

// A pickable request: approved, of the usual form, neither in a process nor written off, of the
// company in force (any with 0) and one the session may use, of a type whose box is ticked.
const char *const SqlFamiliaGrupo = R"(
SELECT F.CODIGO_FAMILIA,
       F.NOME NOME_FAMILIA,
       G.CODIGO_GRUPO,
       G.NOME NOME_GRUPO,
       CAST(:EMPRESA AS numeric) EMPRESA
  FROM ORBEQ_MAT.FAMILIA F
  JOIN ORBEQ_MAT.GRUPO G ON G.CODIGO_FAMILIA = F.CODIGO_FAMILIA
 WHERE EXISTS (SELECT 1
                 FROM ORBEQ_MAT.SOLICITACAO_COMPRA SOL
                 JOIN ORBEQ_MAT.MATERIAL MAT ON MAT.CODIGO_MATERIAL = SOL.CODIGO_MATERIAL
                WHERE MAT.CODIGO_FAMILIA = F.CODIGO_FAMILIA
                  AND MAT.CODIGO_GRUPO = G.CODIGO_GRUPO
                  AND SOL.ANO_PROCESSO IS NULL
                  AND SOL.NUMERO_PROCESSO IS NULL
                  AND SOL.FORMA = 1
                  AND SOL.APROVADO = 'S'
                  AND SOL.DATA_BAIXA IS NULL
                  AND SOL.USUARIO_BAIXA IS NULL
                  AND (CAST(:EMPRESA AS numeric) = 0 OR SOL.CODIGO_EMPRESA = :EMPRESA)
                  AND SOL.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ORBEQ.EMPRESAS_PERMITIDAS)
                  AND ((SOL.TIPO = 1 AND CAST(:ESTOQUE AS numeric) = 1)
                    OR (SOL.TIPO = 2 AND CAST(:APLICACAO_DIRETA AS numeric) = 1)))
/* Clausula ORDER BY */
 ORDER BY F.CODIGO_FAMILIA, G.CODIGO_GRUPO
)";

// The families and groups for which a request of the filtered list exists; %1 is that list.
const char *const SqlFamiliaGrupoFiltrada = R"(
SELECT F.CODIGO_FAMILIA,
       F.NOME NOME_FAMILIA,
       G.CODIGO_GRUPO,
       G.NOME NOME_GRUPO,
       CAST(:EMPRESA AS numeric) EMPRESA
  FROM ORBEQ_MAT.FAMILIA F
  JOIN ORBEQ_MAT.GRUPO G ON G.CODIGO_FAMILIA = F.CODIGO_FAMILIA
 WHERE EXISTS (SELECT 1
                 FROM (%1) s
                WHERE s.CODIGO_FAMILIA = F.CODIGO_FAMILIA
                  AND s.CODIGO_GRUPO = G.CODIGO_GRUPO)
/* Clausula ORDER BY */
 ORDER BY F.CODIGO_FAMILIA, G.CODIGO_GRUPO
)";

namespace {

// One branch of the pending list: the requests of one type (%2, shown as %1 under "Aplicação
// Direta"), offered while the box of the parameter %3 is ticked. The two branches are joined by
// UNION.
const char *const SqlRamoPendente = R"(
SELECT SOL.ANO_PROCESSO, SOL.NUMERO_PROCESSO, SOL.DATA, SOL.CODIGO_MATERIAL,
       MAT.NOME NOME_MATERIAL, SOL.CODIGO_UNIDADE_MEDIDA, SOL.QUANTIDADE, SOL.MARCA,
       SOL.ANO_SOLICITACAO, SOL.NUMERO_SOLICITACAO,
       SOL.ANO_SOLICITACAO || '/' || SOL.NUMERO_SOLICITACAO SOLICITACAO,
       SOL.APROVADO, SOL.CODIGO_FUNCIONARIO, SOL.PRIORIDADE, FUN.NOME NOME_FUNCIONARIO,
       MAT.MINIMO_PARTICIPANTE, SOL.CODIGO_EMPRESA,
       CAST('%1' AS varchar2(3)) APLICAO_DIRETA, SOL.TIPO,
       FAM.NOME NOME_FAMILIA, GRU.NOME NOME_GRUPO, SOL.OBSERVACAO, SOL.PREVISAO_ENTREGA,
       SUBSTR(SOL.USO_INTERNO, 1, 150) USO_INTERNO, SOL.FORMA,
       SOL.CODIGO_OBJETO_CUSTO_ORCAMENTO, SOL.CODIGO_EMPENHO, MAT.CODIGO_FAMILIA,
       MAT.CODIGO_GRUPO, MAT.ID_TIPO_MATERIAL_BRC, TM.DESCRICAO DESC_TIPO_MATERIAL_BRC,
       OBC.DESCRICAO DESCRICAO_OBJETO_CUSTO
  FROM ORBEQ_MAT.SOLICITACAO_COMPRA SOL
  JOIN ORBEQ_MAT.MATERIAL MAT ON MAT.CODIGO_MATERIAL = SOL.CODIGO_MATERIAL
  JOIN ORBEQ_RH.FUNCIONARIO FUN ON FUN.CODIGO_FUNCIONARIO = SOL.CODIGO_FUNCIONARIO
  JOIN ORBEQ_MAT.FAMILIA FAM ON FAM.CODIGO_FAMILIA = MAT.CODIGO_FAMILIA
  JOIN ORBEQ_MAT.GRUPO GRU ON GRU.CODIGO_FAMILIA = MAT.CODIGO_FAMILIA
                          AND GRU.CODIGO_GRUPO = MAT.CODIGO_GRUPO
  LEFT JOIN ORBEQ_MAT.BRC_TIPO_MATERIAL TM ON TM.ID_TIPO_MATERIAL_BRC = MAT.ID_TIPO_MATERIAL_BRC
  LEFT JOIN ORBEQ_GER.OBJETO_CUSTO OBC
    ON OBC.CODIGO_OBJETO_CUSTO = SOL.CODIGO_OBJETO_CUSTO_ORCAMENTO
 WHERE SOL.ANO_PROCESSO IS NULL
   AND SOL.NUMERO_PROCESSO IS NULL
   AND SOL.FORMA = 1
   AND SOL.APROVADO = 'S'
   AND SOL.DATA_BAIXA IS NULL
   AND SOL.USUARIO_BAIXA IS NULL
   AND SOL.TIPO = %2
   AND CAST(:%3 AS numeric) = 1
   AND (CAST(:EMPRESA AS numeric) = 0 OR SOL.CODIGO_EMPRESA = :EMPRESA)
   AND SOL.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ORBEQ.EMPRESAS_PERMITIDAS)
   AND (CAST(:CODIGO_FAMILIA AS numeric) = 0 OR MAT.CODIGO_FAMILIA = :CODIGO_FAMILIA)
   AND (CAST(:CODIGO_GRUPO AS numeric) = 0 OR MAT.CODIGO_GRUPO = :CODIGO_GRUPO))";

} // namespace

QString SqlSolicitacaoPendente()
{
    const QString ramo = QString::fromUtf8(SqlRamoPendente);
    return ramo.arg(QStringLiteral("Não"), QStringLiteral("1"), QStringLiteral("ESTOQUE")) +
           QStringLiteral("\nUNION") +
           ramo.arg(QStringLiteral("Sim"), QStringLiteral("2"),
                    QStringLiteral("APLICACAO_DIRETA")) +
           QStringLiteral("\n/* Clausula ORDER BY */\n ORDER BY ANO_PROCESSO, NUMERO_PROCESSO, "
                          "ANO_SOLICITACAO, NUMERO_SOLICITACAO\n");
}

const char *const SqlAtivarAlcadas = R"(
SELECT NVL(ATIVAR_ALCADAS_COMPRAS, 0) ATIVAR_ALCADAS_COMPRAS, UTILIZA_NORMATIVA_BRC
  FROM ORBEQ_MAT.PARAMETRO_MATERIAIS
 WHERE CODIGO_EMPRESA = :codigo_empresa
)";

// What the process holds now: its materials, how many are tracked, and its participants.
const char *const SqlItensProcesso = R"(
SELECT count(DISTINCT S.CODIGO_MATERIAL) ITENS,
       count(DISTINCT CASE WHEN M.ID_TIPO_MATERIAL_BRC > 0 THEN S.CODIGO_MATERIAL END) RASTREADOS
  FROM ORBEQ_MAT.SOLICITACAO_COMPRA S
  JOIN ORBEQ_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL
 WHERE S.ANO_PROCESSO = :ano_processo
   AND S.NUMERO_PROCESSO = :numero_processo
)";

const char *const SqlParticipantes = R"(
SELECT CF.ORDEM, CF.CODIGO_FORNECEDOR, F.CODIGO_FORNECEDOR FORNECEDOR_CADASTRADO
  FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
  LEFT JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR
 WHERE CF.ID_COTACAO_COMPRA = :id_cotacao_compra
 ORDER BY CF.ORDEM
)";

// The keys of the first request of the candidate's type in the process, first by the order of
// the quotation's material rows.
const char *const SqlDadosPrimeiroItemIncluido = R"(
SELECT NVL(S.CODIGO_OBJETO_CUSTO_ORCAMENTO, 0) CODIGO_OBJETO_CUSTO_ORCAMENTO,
       NVL(M.CODIGO_FAMILIA, 0) CODIGO_FAMILIA,
       NVL(M.CODIGO_GRUPO, 0) CODIGO_GRUPO,
       S.TIPO
  FROM ORBEQ_MAT.SOLICITACAO_COMPRA S
  JOIN ORBEQ_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL
  JOIN ORBEQ_MAT.COTACAO_COMPRA C
    ON C.ANO_PROCESSO = S.ANO_PROCESSO AND C.NUMERO_PROCESSO = S.NUMERO_PROCESSO
  LEFT JOIN (SELECT CF.ID_COTACAO_COMPRA, CM.CODIGO_MATERIAL,
                    MIN(CM.ID_COTACAO_COMPRA_MATERIAL) ID_COTACAO_COMPRA_MATERIAL
               FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
               JOIN ORBEQ_MAT.COTACAO_COMPRA_MATERIAL CM
                 ON CM.ID_COTACAO_COMPRA_FORNECEDOR = CF.ID_COTACAO_COMPRA_FORNECEDOR
              GROUP BY CF.ID_COTACAO_COMPRA, CM.CODIGO_MATERIAL) L
    ON L.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA AND L.CODIGO_MATERIAL = S.CODIGO_MATERIAL
 WHERE S.ANO_PROCESSO = :ano_processo
   AND S.NUMERO_PROCESSO = :numero_processo
   AND S.TIPO = :tipo
 ORDER BY L.ID_COTACAO_COMPRA_MATERIAL NULLS LAST, S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO
 LIMIT 1
)";

namespace {

// The levels of one rule of the company's rule set: a family and group of the stock rules, or a
// cost object of the direct-application rules. %1 is the rule table, %2 the key condition, whose
// parameters carry the suffix %3.
const char *const SqlRegra = R"(
SELECT R.ALCADA_VALOR, R.NIVEL_1, R.NIVEL_2, R.NIVEL_3, R.NIVEL_4
  FROM ORBEQ_GER.%1 R
  JOIN ORBEQ_GER.ALCADA_WF A ON A.ID_ALCADA_WF = R.ID_ALCADA_WF
 WHERE A.CODIGO_EMPRESA = :codigo_empresa
   AND %2)";

} // namespace

const char *const CondicaoRegraGrupo =
    "R.CODIGO_FAMILIA = :codigo_familia%1 AND R.CODIGO_GRUPO = :codigo_grupo%1";
const char *const CondicaoRegraCusto = "R.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo%1";

// The candidate's rule and the first item's, as one list of distinct level combinations: more
// than one means the two differ.
const char *const SqlComparaRegra = R"(
SELECT ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4
  FROM (%1
        UNION%2) regras
 GROUP BY ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4
)";

QString Regra(const char *tabela, const char *condicao, const QString &sufixo)
{
    return QString::fromUtf8(SqlRegra).arg(QString::fromLatin1(tabela),
                                           QString::fromLatin1(condicao).arg(sufixo));
}

// Distinct suppliers, so that one with several items of the material counts once.
const char *const SqlContratoDisponivel = R"(
SELECT DISTINCT F.CODIGO_FORNECEDOR
  FROM ORBEQ_MAT.CONTRATO_FORNECEDOR F
  JOIN ORBEQ_MAT.CONTRATO_FORNECEDOR_ITEM I ON I.ID_CONTRATO_FORNECEDOR = F.ID_CONTRATO_FORNECEDOR
 WHERE F.DATA_VALIDADE >= TRUNC(SYSDATE())
   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL
   AND F.CODIGO_FORNECEDOR NOT IN (SELECT CF.CODIGO_FORNECEDOR
                                     FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
                                    WHERE CF.ID_COTACAO_COMPRA = :ID_COTACAO_COMPRA)
 ORDER BY F.CODIGO_FORNECEDOR
)";

const char *const SqlFornecedorForaCotacao = R"(
SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL
  FROM ORBEQ_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = :codigo_fornecedor
   AND NOT EXISTS (SELECT 1
                     FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
                    WHERE CF.ID_COTACAO_COMPRA = :id_cotacao_compra
                      AND CF.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR)
)";

const char *const SqlVagas = R"(
select (5 - nvl(max(ordem),0)) qtd_disponivel from ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR
 where ID_COTACAO_COMPRA = :id_cotacao_compra
)";

// The homologation's row of the material type; its id is Null when the type is not covered.
const char *const SqlTipoMaterialHomologado = R"(
SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, HM.ID_HOMOLOG_FORNEC_MATERIAL
  FROM ORBEQ_MAT.V_BRC_HOMOLOG_FORNCEDOR H
  JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = H.CODIGO_FORNECEDOR
  LEFT JOIN ORBEQ_MAT.BRC_HOMOLOG_FORNEC_MATERIAL HM
    ON HM.ID_HOMOLOG_FORNECEDOR = H.ID_HOMOLOG_FORNECEDOR
   AND HM.ID_TIPO_MATERIAL_BRC = :id_tipo_material_brc
 WHERE H.ID_HOMOLOG_FORNECEDOR = :id_homolog_fornecedor
)";

const char *const SqlIncluiSolicitacao = R"(
SELECT /*PRG# 7129*/ orbeq_mat.inclui_solicitacao_cotacao(:ano_solicitacao, :numero_solicitacao,
       :ano_processo, :numero_processo, :id_cotacao_compra, :codigo_empresa,
       :inclui_fornecedores_contrato) incluidos
  FROM DUAL
)";
