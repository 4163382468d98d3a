/*
 * Holds the SQL texts for editing an item, checking it and splitting its value into cost lines;
 * nothing is executed here. Macros paste shared fragments together at compile time, so a check of
 * a typed code and the search that offers such codes filter by common conditions, and each macro
 * is undefined once its constants are built. Values arrive as named parameters, while some search
 * texts carry %1, which the caller replaces with a number before running them. The texts ending in
 * FOR UPDATE hold their row until the transaction ends, so they belong in the transaction that
 * writes it.
 */
#include "directorder/item/sql_item_compra.h"

// The materials the item may take: bought (situation 'D') of an existing family and group; a
// direct-application item's also bought directly or by either form and allowed to the session
// user for direct purchases.
#define MATERIAIS_COMPRADOS                                                                        \
    "  FROM ORBEQ_MAT.MATERIAL M\n"                                                                \
    "  JOIN ORBEQ_MAT.FAMILIA F ON F.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"                          \
    "  JOIN ORBEQ_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
// Starts with AND because it is pasted after a WHERE clause, and it needs the alias M for the
// material. The user comes from session_user, so the caller has no user parameter to fill.
#define COMPRA_DIRETA_PERMITIDA                                                                    \
    "   AND M.FORMA_COMPRA IN ('DI', 'AM')\n"                                                      \
    "   AND EXISTS (SELECT 1\n"                                                                    \
    "                 FROM ORBEQ_MAT.GRUPO_USUARIO U\n"                                            \
    "                WHERE U.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"                                  \
    "                  AND U.CODIGO_GRUPO = M.CODIGO_GRUPO\n"                                      \
    "                  AND U.USUARIO = session_user\n"                                             \
    "                  AND U.PERMITE_COMPRA_DIRETA = 1)\n"
// The family and group joins drop a material that lacks either, while the LEFT JOIN keeps one
// without a BRC type. The text stops inside the WHERE clause so that further AND conditions can
// follow.
#define MATERIAL_ITEM                                                                              \
    "SELECT M.NOME, M.CODIGO_UNIDADE_MEDIDA,\n"                                                    \
    "       NVL(BRC.ID_TIPO_MATERIAL_BRC, 0) ID_TIPO_MATERIAL_BRC,\n"                              \
    "       COALESCE(BRC.DESCRICAO, '-') DESCRICAO_TIPO_MATERIAL_BRC\n" MATERIAIS_COMPRADOS         \
    "  LEFT JOIN ORBEQ_MAT.BRC_TIPO_MATERIAL BRC ON BRC.ID_TIPO_MATERIAL_BRC = M.ID_TIPO_MATERIAL_BRC\n" \
    " WHERE M.SITUACAO = 'D'\n"
// The sort is left to the constants below, because the optional direct-purchase condition has to
// come before ORDER BY.
#define PESQUISA_MATERIAL                                                                          \
    "SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\", M.CODIGO_UNIDADE_MEDIDA \"Unidade Medida\"\n" \
    MATERIAIS_COMPRADOS " WHERE M.SITUACAO = 'D'\n"

// Gives one material by its code, or no row when the code exists but the material fails the
// conditions of the search.
const char *const SqlMaterialItem = MATERIAL_ITEM "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL";
// A code typed by hand passes the same purchase-form and user permission test as the codes in
// SqlPesquisaMaterialAplicacao, so typing cannot reach a material which that search would leave
// out.
const char *const SqlMaterialItemAplicacao =
    MATERIAL_ITEM COMPRA_DIRETA_PERMITIDA "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL";
const char *const SqlPesquisaMaterial = PESQUISA_MATERIAL " ORDER BY M.NOME";
const char *const SqlPesquisaMaterialAplicacao = PESQUISA_MATERIAL COMPRA_DIRETA_PERMITIDA " ORDER BY M.NOME";

#undef PESQUISA_MATERIAL
#undef MATERIAL_ITEM
#undef COMPRA_DIRETA_PERMITIDA
#undef MATERIAIS_COMPRADOS

const char *const SqlPesquisaTabelaRateio =
    "SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM ORBEQ_GER.TABELA_RATEIO";

// The first row is the one with the latest final date. Nothing filters by date, so rows of past
// periods come too and the reader has to look at the dates.
const char *const SqlHomologacaoFornecedor = R"(
SELECT H.*
  FROM ORBEQ_MAT.V_BRC_HOMOLOG_FORNCEDOR H
 WHERE H.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
 ORDER BY H.DATA_FINAL DESC
)";

// Looks for one BRC type inside one supplier homologation; no row means that the homologation does
// not list that type.
const char *const SqlTipoMaterialHomologado = R"(
SELECT H.ID_HOMOLOG_FORNEC_MATERIAL, H.ID_TIPO_MATERIAL_BRC, T.DESCRICAO
  FROM ORBEQ_MAT.BRC_HOMOLOG_FORNEC_MATERIAL H
  JOIN ORBEQ_MAT.BRC_TIPO_MATERIAL T ON T.ID_TIPO_MATERIAL_BRC = H.ID_TIPO_MATERIAL_BRC
 WHERE H.ID_HOMOLOG_FORNECEDOR = :ID_HOMOLOG_FORNECEDOR
   AND H.ID_TIPO_MATERIAL_BRC = :ID_TIPO_MATERIAL_BRC
)";

// NVL covers a null setting, not an absent row: a company without a parameter row gives an empty
// result instead of 0.
const char *const SqlAlcadasAtivas = R"(
SELECT NVL(P.ATIVAR_ALCADAS_COMPRAS, 0) ATIVAR_ALCADAS_COMPRAS
  FROM ORBEQ_MAT.PARAMETRO_MATERIAIS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
)";

// The lowest ID decides which item is first. The item being edited is not excluded, so once stored
// it can be its own first item. A material without family or group gives 0 for it.
const char *const SqlPrimeiroItemIncluido = R"(
SELECT NVL(M.CODIGO_FAMILIA, 0) CODIGO_FAMILIA, NVL(M.CODIGO_GRUPO, 0) CODIGO_GRUPO
  FROM ORBEQ_MAT.ITEM_COMPRA I
  JOIN ORBEQ_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
 WHERE I.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA
   AND I.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA
   AND I.TIPO_APLICACAO = :TIPO_APLICACAO
 ORDER BY I.ID_ITEM_COMPRA
 FETCH FIRST 1 ROW ONLY
)";

// Both joins are inner, so a material whose family or group is not registered gives no row at all
// rather than empty names.
const char *const SqlFamiliaGrupoMaterial = R"(
SELECT M.CODIGO_FAMILIA, M.CODIGO_GRUPO, F.NOME NOME_FAMILIA, G.NOME NOME_GRUPO
  FROM ORBEQ_MAT.MATERIAL M
  JOIN ORBEQ_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
  JOIN ORBEQ_MAT.FAMILIA F ON F.CODIGO_FAMILIA = M.CODIGO_FAMILIA
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL
)";

// The rule rows (value flag and levels) of the company's set for a family and group, or for a
// cost object; two of them united and grouped give one row when the rules agree.
#define REGRAS_GRUPO(FAMILIA, GRUPO)                                                               \
    "SELECT G.ALCADA_VALOR, G.NIVEL_1, G.NIVEL_2, G.NIVEL_3, G.NIVEL_4\n"                          \
    "  FROM ORBEQ_GER.ALCADA_WF_GRUPO G\n"                                                         \
    "  JOIN ORBEQ_GER.ALCADA_WF A ON A.ID_ALCADA_WF = G.ID_ALCADA_WF\n"                            \
    " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"                                                  \
    "   AND G.CODIGO_FAMILIA = " FAMILIA "\n"                                                      \
    "   AND G.CODIGO_GRUPO = " GRUPO "\n"
// OBJETO is the parameter name to paste in, which lets the same text appear twice in one union
// with different parameters. The columns match those of REGRAS_GRUPO, as AGRUPADAS groups by these
// five names.
#define REGRAS_CUSTO(OBJETO)                                                                       \
    "SELECT C.ALCADA_VALOR, C.NIVEL_1, C.NIVEL_2, C.NIVEL_3, C.NIVEL_4\n"                          \
    "  FROM ORBEQ_GER.ALCADA_WF_CUSTO C\n"                                                         \
    "  JOIN ORBEQ_GER.ALCADA_WF A ON A.ID_ALCADA_WF = C.ID_ALCADA_WF\n"                            \
    " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"                                                  \
    "   AND C.CODIGO_OBJETO_CUSTO = " OBJETO "\n"
// Gives one row for each distinct combination of flag and levels, so the number of rows tells
// whether rules differ, while REGRAS only counts the repeats. Two rules with equal levels give one
// row with REGRAS = 2; if only NIVEL_2 differs, they give two rows with REGRAS = 1. GROUP BY puts
// nulls together, so two empty levels count as equal.
#define AGRUPADAS(UNIAO) "SELECT COUNT(*) REGRAS\n  FROM (" UNIAO ") R\n GROUP BY ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4"

// Any row at all means that the company has a rule for this family and group.
const char *const SqlRegraGrupoExiste = REGRAS_GRUPO(":CODIGO_FAMILIA", ":CODIGO_GRUPO");
// Both halves share :CODIGO_EMPRESA, so rules are compared within one company. A group compared
// with itself only doubles the counts and adds no combination. A half without rules adds nothing,
// which is why existence has its own statement.
const char *const SqlRegrasGrupo = AGRUPADAS(REGRAS_GRUPO(":CODIGO_FAMILIA", ":CODIGO_GRUPO") "UNION ALL\n"
                                                 REGRAS_GRUPO(":FAMILIA_PRIMEIRO", ":GRUPO_PRIMEIRO"));
// The company is matched on ALCADA_WF, the parent row, because the cost rule is reached through
// its ID_ALCADA_WF.
const char *const SqlRegraCustoExiste = REGRAS_CUSTO(":CODIGO_OBJETO_CUSTO");
// Works as SqlRegrasGrupo does, with the cost object of the line in one half and that of the first
// line in the other.
const char *const SqlRegrasCusto =
    AGRUPADAS(REGRAS_CUSTO(":CODIGO_OBJETO_CUSTO") "UNION ALL\n" REGRAS_CUSTO(":OBJETO_PRIMEIRO"));

#undef AGRUPADAS
#undef REGRAS_CUSTO
#undef REGRAS_GRUPO

// GravaRegistro uses this to tell whether another user changed or deleted the item. The defaults
// for null columns have to match those of the query that loaded the item: a null defaulted on one
// side only would look like a change. FOR UPDATE keeps the row as checked until the write is done.
const char *const SqlItemGravado = R"(
SELECT IC.ID_ITEM_COMPRA, IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, IC.CODIGO_MATERIAL,
       IC.QUANTIDADE, IC.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO, IC.PERCENTUAL_IPI,
       NVL(IC.VALOR_IPI, 0) VALOR_IPI, NVL(IC.VALOR_ICMS_ST, 0) VALOR_ICMS_ST,
       COALESCE(IC.TIPO_IPI, 'P') TIPO_IPI, IC.TIPO_APLICACAO, COALESCE(IC.MARCA, 'DEFAULT') MARCA,
       NVL(IC.DESCONTO_PERCENTUAL, 0) DESCONTO_PERCENTUAL, NVL(IC.DESCONTO_VALOR, 0) DESCONTO_VALOR,
       NVL(IC.DESCONTO_PROMOCIONAL, 0) DESCONTO_PROMOCIONAL, NVL(IC.DESCONTO_OUTROS, 0) DESCONTO_OUTROS,
       NVL(IC.ACRESCIMO_PERCENTUAL, 0) ACRESCIMO_PERCENTUAL, NVL(IC.ACRESCIMO_VALOR, 0) ACRESCIMO_VALOR,
       IC.QUANTIDADE_GERADA, NVL(IC.VALOR_TOTAL, 0) VALOR_TOTAL, IC.TIPO_FRETE, IC.CODIGO_OBJETO_CUSTO
  FROM ORBEQ_MAT.ITEM_COMPRA IC
 WHERE IC.ID_ITEM_COMPRA = :ID
   FOR UPDATE
)";

// Without GROUP BY the sums always give exactly one row. An item of 100.00 with no lines yields 0
// and 100.00; with lines of 60.00 and 25.00 it yields 85.00 and 15.00. The total is the stored
// one, so a value still being edited does not count.
const char *const SqlTotalDistribuicao = R"(
SELECT NVL(SUM(NVL(C.VALOR, 0)), 0) VALOR_DISTRIBUIDO,
       NVL((SELECT I.VALOR_TOTAL FROM ORBEQ_MAT.ITEM_COMPRA I WHERE I.ID_ITEM_COMPRA = :ID_ITEM_COMPRA), 0)
           - NVL(SUM(NVL(C.VALOR, 0)), 0) VALOR_A_DISTRIBUIR
  FROM ORBEQ_MAT.ITEM_COMPRA_CUSTO C
 WHERE C.ID_ITEM_COMPRA = :ID_ITEM_COMPRA
)";

// The LEFT JOINs keep a line that has no cost object or account, with an empty description.
// Ordering by ID is also what gives SqlPrimeiraDistribuicao its meaning.
#define LINHAS_ITEM                                                                                \
    "SELECT C.*, O.DESCRICAO DESCRICAO_OBJ, E.DESCRICAO DESCRICAO_EMPENHO\n"                       \
    "  FROM ORBEQ_MAT.ITEM_COMPRA_CUSTO C\n"                                                       \
    "  LEFT JOIN ORBEQ_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"      \
    "  LEFT JOIN ORBEQ_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"                     \
    " WHERE C.ID_ITEM_COMPRA = :ID_ITEM_COMPRA\n"                                                  \
    " ORDER BY C.ID_ITEM_COMPRA_CUSTO\n"

const char *const SqlDistribuicaoItem = LINHAS_ITEM;
// The row limit applies after the sort, so this is the line with the lowest ID of the item, or no
// row when it has none.
const char *const SqlPrimeiraDistribuicao = LINHAS_ITEM " FETCH FIRST 1 ROW ONLY";

#undef LINHAS_ITEM

// The mask writes ',' and '.' literally and TRANSLATE swaps them in a single pass: 1234.5 becomes
// '1,234.50' and then '1.234,50'. No lines give 0 and '0,00'. The mask has room for nine digits
// before the decimals.
const char *const SqlSomaDistribuicao = R"(
SELECT ROUND(NVL(SUM(C.VALOR), 0), 2) VALOR,
       TRANSLATE(TO_CHAR(ROUND(NVL(SUM(C.VALOR), 0), 2), 'FM999,999,990.00'), ',.', '.,') VALOR_TEXTO
  FROM ORBEQ_MAT.ITEM_COMPRA_CUSTO C
 WHERE C.ID_ITEM_COMPRA = :ID_ITEM_COMPRA
)";

// Reads the cost table alone, without the joined descriptions, so the lock falls on the cost line
// only.
const char *const SqlLinhaGravada =
    "SELECT C.* FROM ORBEQ_MAT.ITEM_COMPRA_CUSTO C WHERE C.ID_ITEM_COMPRA_CUSTO = :ID FOR UPDATE";

// Removes the whole distribution of an item. GravaRegistro runs it when a stored item is saved as
// no longer of direct application.
const char *const SqlExcluiDistribuicao =
    "DELETE FROM ORBEQ_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = :ID_ITEM_COMPRA";

// The casts give the procedure two NUMERIC arguments whatever type the driver binds. The lines are
// created on the server, so a dataset that is already open has to be read again to show them.
const char *const SqlGeraDistribuicao =
    "CALL PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_COMPRA(CAST(:P_ID_TABELA_RATEIO AS NUMERIC), "
    "CAST(:P_ID_ITEM_COMPRA AS NUMERIC))";

// Offers a cost object only when the ledger account has exactly one: a single link to object 40
// gives 40, while three links give null and leave the choice open. Ledger accounts of a company
// that lists this one as its branch are accepted too, so several rows can come back; the company's
// own sorts first, and a reader of the first row depends on that order.
const char *const SqlContaContabil = R"(
SELECT X.CODIGO_EMPENHO, X.POSSUI_CENTRO_CUSTO, X.POSSUI_OBJETO_CUSTO,
       CASE WHEN X.POSSUI_OBJETO_CUSTO = 1 THEN X.OBJETO_UNICO END CODIGO_OBJETO_CUSTO,
       X.CODIGO_CONTA_CONTABIL, X.CONTA, O.DESCRICAO DESCRICAO_OBJ
  FROM (SELECT E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO, C.CODIGO_CONTA_CONTABIL, C.CONTA,
               C.CODIGO_EMPRESA,
               (SELECT COUNT(*) FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO
                 WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,
               (SELECT MIN(CO.CODIGO_OBJETO_CUSTO) FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO
                 WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) OBJETO_UNICO
          FROM ORBEQ_GER.EMPENHO E
          JOIN ORBEQ_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO
         WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO
           AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA
                OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ORBEQ_FIS.FILIAL F
                                         WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) X
  LEFT JOIN ORBEQ_GER.OBJETO_CUSTO O
    ON O.CODIGO_OBJETO_CUSTO = CASE WHEN X.POSSUI_OBJETO_CUSTO = 1 THEN X.OBJETO_UNICO END
 ORDER BY CASE WHEN X.CODIGO_EMPRESA = :CODIGO_EMPRESA THEN 0 ELSE 1 END, X.CODIGO_CONTA_CONTABIL
)";

// The accounts a direct-application item's material may be charged to: its group's own
// account, the accounts listed for a group without one, or any account when the group allows all.
#define CONTAS_GRUPO_MATERIAL(MATERIAL, TIPO_GRUPO)                                                \
    "SELECT G.CODIGO_EMPENHO FROM ORBEQ_MAT.MATERIAL M\n"                                          \
    "  JOIN ORBEQ_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n" \
    "  JOIN ORBEQ_GER.EMPENHO E1 ON E1.CODIGO_EMPENHO = G.CODIGO_EMPENHO\n"                        \
    "  LEFT JOIN ORBEQ_GER.GRUPO_EMPENHO GE ON GE.CODIGO_GRUPO_EMPENHO = E1.CODIGO_GRUPO_EMPENHO\n" \
    " WHERE M.CODIGO_MATERIAL = " MATERIAL "\n"                                                    \
    "   AND G.CODIGO_EMPENHO IS NOT NULL AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0" TIPO_GRUPO "\n" \
    "UNION\n"                                                                                      \
    "SELECT GO.CODIGO_EMPENHO FROM ORBEQ_MAT.MATERIAL M\n"                                         \
    "  JOIN ORBEQ_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n" \
    "  JOIN ORBEQ_MAT.GRUPO_OBJETO_EMPENHO GO ON GO.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"           \
    "                                        AND GO.CODIGO_GRUPO = M.CODIGO_GRUPO\n"               \
    "  JOIN ORBEQ_GER.EMPENHO E1 ON E1.CODIGO_EMPENHO = GO.CODIGO_EMPENHO\n"                       \
    "  LEFT JOIN ORBEQ_GER.GRUPO_EMPENHO GE ON GE.CODIGO_GRUPO_EMPENHO = E1.CODIGO_GRUPO_EMPENHO\n" \
    " WHERE M.CODIGO_MATERIAL = " MATERIAL "\n"                                                    \
    "   AND G.CODIGO_EMPENHO IS NULL AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0" TIPO_GRUPO "\n" \
    "UNION\n"                                                                                      \
    "SELECT E1.CODIGO_EMPENHO FROM ORBEQ_MAT.MATERIAL M\n"                                         \
    "  JOIN ORBEQ_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n" \
    "  CROSS JOIN ORBEQ_GER.EMPENHO E1\n"                                                          \
    "  LEFT JOIN ORBEQ_GER.GRUPO_EMPENHO GE ON GE.CODIGO_GRUPO_EMPENHO = E1.CODIGO_GRUPO_EMPENHO\n" \
    " WHERE M.CODIGO_MATERIAL = " MATERIAL "\n"                                                    \
    "   AND G.PERMITE_TODAS_CONTAS_CONSUMO = 1 AND E1.ATIVO = 1" TIPO_GRUPO "\n"

// The three parts of the list exclude one another by the group's settings: all accounts allowed,
// an own account, or listed accounts. :CODIGO_MATERIAL appears in each of them under one name. No
// group-type condition is pasted in here, and the account has to be active in every case.
const char *const SqlContaGrupoMaterial =
    "SELECT E.CODIGO_EMPENHO\n"
    "  FROM ORBEQ_GER.EMPENHO E\n"
    " WHERE E.CODIGO_EMPENHO = :EMPENHO\n"
    "   AND E.ATIVO = 1\n"
    "   AND E.CODIGO_EMPENHO IN (\n" CONTAS_GRUPO_MATERIAL(":CODIGO_MATERIAL", "") ")";

// The marker %1 occurs three times, once in each part of the union, and one QString::arg call
// fills them all. The condition on GE.TIPO also drops accounts without an account group, because a
// null type is not in the list.
const char *const SqlPesquisaContaGrupoMaterial =
    "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"\n"
    "  FROM ORBEQ_GER.EMPENHO E\n"
    " WHERE E.ATIVO = 1\n"
    "   AND E.CODIGO_EMPENHO IN (\n" CONTAS_GRUPO_MATERIAL("%1", " AND GE.TIPO IN ('D', 'I')") ")";

#undef CONTAS_GRUPO_MATERIAL

// Active financial accounts of group type 'D' or 'I': with a childless ledger account of the
// company or of a company that lists it as branch (unified chart), or linked for the company to
// a cost object of the session user's employee (plain chart). EMPRESA is a parameter, or a number
// read from the database in the searches.
#define CONTAS_FINANCEIRAS                                                                         \
    "  FROM ORBEQ_GER.EMPENHO E\n"                                                                 \
    "  JOIN ORBEQ_GER.GRUPO_EMPENHO GE ON GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"       \
    " WHERE E.ATIVO = 1\n"                                                                         \
    "   AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"                                                       \
    "   AND GE.TIPO IN ('D', 'I')\n"
// EXISTS keeps an account to one row however many ledger accounts match it. If company 7 is listed
// as a branch of company 1, asking for 7 accepts ledger accounts of 7 and of 1. The argument is
// pasted in twice.
#define CONTA_CONTABIL_DA_EMPRESA(EMPRESA)                                                         \
    "   AND EXISTS (SELECT 1\n"                                                                    \
    "                 FROM ORBEQ_FIS.CONTA_CONTABIL C\n"                                           \
    "                WHERE C.CONTA = E.CODIGO_EMPENHO\n"                                           \
    "                  AND (C.CODIGO_EMPRESA = " EMPRESA "\n"                                      \
    "                       OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ORBEQ_FIS.FILIAL F\n" \
    "                                                WHERE F.CODIGO_EMPRESA_FILIAL = " EMPRESA "))\n" \
    "                  AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)\n"
// Here the link must be for the company itself; a company that lists it as a branch does not
// count. TRIM lets a user name stored with padding still equal session_user.
#define EMPENHO_DO_FUNCIONARIO(EMPRESA)                                                            \
    "   AND EXISTS (SELECT 1\n"                                                                    \
    "                 FROM ORBEQ_GER.EMPENHO_CONTA EC\n"                                           \
    "                 JOIN ORBEQ_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO\n" \
    "                 JOIN ORBEQ_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n" \
    "                WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO\n"                                 \
    "                  AND EC.CODIGO_EMPRESA = " EMPRESA "\n"                                      \
    "                  AND TRIM(FU.USERNAME) = session_user)\n"

// The cost-line check runs this before a post; no row means that the account is refused.
const char *const SqlContaUnificada = "SELECT E.CODIGO_EMPENHO\n" CONTAS_FINANCEIRAS
    "   AND E.CODIGO_EMPENHO = :EMPENHO\n" CONTA_CONTABIL_DA_EMPRESA(":CODIGO_EMPRESA");
// Lists what SqlContaUnificada would accept, with the company pasted in at both %1 markers.
const char *const SqlPesquisaContaUnificada = "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"\n"
    CONTAS_FINANCEIRAS CONTA_CONTABIL_DA_EMPRESA("%1");
// Plain-chart counterpart of SqlContaUnificada: the same base conditions, with the employee link
// in place of the ledger account.
const char *const SqlEmpenhoFuncionario = "SELECT E.CODIGO_EMPENHO\n" CONTAS_FINANCEIRAS
    "   AND E.CODIGO_EMPENHO = :EMPENHO\n" EMPENHO_DO_FUNCIONARIO(":CODIGO_EMPRESA");
const char *const SqlPesquisaEmpenhoFuncionario = "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\"\n"
    CONTAS_FINANCEIRAS EMPENHO_DO_FUNCIONARIO("%1");

#undef EMPENHO_DO_FUNCIONARIO
#undef CONTA_CONTABIL_DA_EMPRESA
#undef CONTAS_FINANCEIRAS

// An inactive cost object counts as not permitted even when it is linked. The key is the ledger
// account's code, not the account number in CODIGO_EMPENHO.
const char *const SqlObjetoPermitido = R"(
SELECT 1
  FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO
  JOIN ORBEQ_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO
 WHERE CO.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL
   AND CO.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO
   AND O.ATIVO = 1
)";

// Lists the objects that SqlObjetoPermitido accepts for the same ledger account, through the same
// join and active condition.
const char *const SqlPesquisaObjetoConta = R"(
SELECT O.CODIGO_OBJETO_CUSTO "Objeto Custo", O.DESCRICAO "Descrição"
  FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO
  JOIN ORBEQ_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO
 WHERE CO.CODIGO_CONTA_CONTABIL = %1
   AND O.ATIVO = 1
)";

// Lists active cost objects without tying them to an account.
const char *const SqlPesquisaObjetoAtivo = R"(
SELECT O.CODIGO_OBJETO_CUSTO "Código", O.DESCRICAO "Descrição"
  FROM ORBEQ_GER.OBJETO_CUSTO O
 WHERE O.ATIVO = 1
 ORDER BY O.CODIGO_OBJETO_CUSTO
)";
