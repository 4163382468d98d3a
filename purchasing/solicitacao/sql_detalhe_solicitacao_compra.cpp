/*
 * Holds the SQL behind entering a purchase request: the settings read, the search lists offered,
 * the checks on a chosen value, the stock figures, the attachments and a locking read of the
 * stored request. Values arrive as named parameters, and in several statements a code of 0 means
 * "do not filter by this". Rights follow the database login through session_user or a permission
 * function, so the same statement gives different rows to different sessions. The two cost-object
 * searches share one macro, as do the account list and its search, so a condition changed there
 * changes both. The request is read FOR UPDATE, so its row stays locked until the caller's
 * transaction ends.
 */
#include "purchasing/solicitacao/sql_detalhe_solicitacao_compra.h"

// NVL makes a switch that was never filled in read as 0, so the caller does not meet a null. There
// is no WHERE, so the result has as many rows as the table.
const char *const SqlConfiguracao =
    R"(SELECT NVL(DATA_SOLICITACAO_COMPRA, 0) DATA_SOLICITACAO_COMPRA,
       NVL(PLANO_CONTAS_UNIFICADO, 0) PLANO_CONTAS_UNIFICADO,
       NVL(UTILIZA_REPLICACAO_DADOS, 0) UTILIZA_REPLICACAO_DADOS,
       NVL(UTILIZA_LEAD_TIME, 0) UTILIZA_LEAD_TIME,
       NVL(UTILIZA_BAIXA_SOLICIT_COMPRA, 0) UTILIZA_BAIXA_SOLICIT_COMPRA
  FROM ORBEQ.CONFIG_ORBEQ)";

// The quoted aliases keep their accents, spaces and capitals, so code that reads these columns by
// name has to spell them exactly like this.
const char *const SqlPesquisaEmpresa =
    R"(SELECT CODIGO_EMPRESA "Código Empresa", RAZAO_SOCIAL "Razão Social"
  FROM ORBEQ_FIS.EMPRESA
 WHERE ORBEQ.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1
 ORDER BY CODIGO_EMPRESA)";

// A material is listed only if its group is active and the session's user holds the request right
// on that group. Warehouse 0 accepts any warehouse, but at least one stock row must still exist;
// EXISTS keeps a material stocked in several warehouses from repeating. Only the newest
// block-history row counts, and a material without history is taken as 'D', so it stays in. The
// last condition bites only for :TIPO 1: a material with APLICACAO_DIRETA 1 drops out there, while
// with :TIPO 2 the first half is already true and it stays.
const char *const SqlPesquisaMaterial =
    R"(SELECT M.CODIGO_MATERIAL "Código", M.NOME "Descrição"
  FROM ORBEQ_MAT.MATERIAL M, ORBEQ_MAT.GRUPO G, ORBEQ_MAT.GRUPO_USUARIO GU
 WHERE G.CODIGO_FAMILIA = M.CODIGO_FAMILIA
   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
   AND G.ATIVO = 1
   AND GU.CODIGO_FAMILIA = M.CODIGO_FAMILIA
   AND GU.CODIGO_GRUPO = M.CODIGO_GRUPO
   AND GU.USUARIO = TRIM(session_user)
   AND GU.SOLICITA_COMPRA = 1
   AND EXISTS (SELECT 1 FROM ORBEQ_MAT.ESTOQUE E
                WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL
                  AND (E.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO OR :CODIGO_ALMOXARIFADO = 0))
   AND COALESCE((SELECT H.TIPO FROM ORBEQ_MAT.HISTORICO_BLOQUEIO_MATERIAL H
                   WHERE H.CODIGO_MATERIAL = M.CODIGO_MATERIAL
                   ORDER BY H.DATA DESC LIMIT 1), 'D') <> 'B'
   AND (:TIPO <> 1 OR NVL(M.APLICACAO_DIRETA, 0) = 0)
 ORDER BY M.NOME)";

// The join gives one row for each material stocked in a warehouse, and DISTINCT folds these into
// one row per warehouse. With :CODIGO_MATERIAL 0, a warehouse of the company needs just one active
// stock row of whatever material to appear.
const char *const SqlPesquisaAlmoxarifado =
    R"(SELECT DISTINCT A.NOME "Nome", A.CODIGO_ALMOXARIFADO "Almoxarifado"
  FROM ORBEQ_MAT.V_ALMOXARIFADO A, ORBEQ_MAT.ESTOQUE E
 WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO
   AND E.ATIVO = 1
   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND (E.CODIGO_MATERIAL = :CODIGO_MATERIAL OR :CODIGO_MATERIAL = 0)
 ORDER BY 1)";

// The pattern is compared as it comes, without UPPER or added wildcards: the caller puts in the %
// signs, and without them only a complete name matches.
const char *const SqlPesquisaFuncionario =
    R"(SELECT NOME "Nome", CODIGO_FUNCIONARIO "Código"
  FROM ORBEQ_RH.FUNCIONARIO
 WHERE NOME LIKE :WordSearch
 ORDER BY NOME)";

// The active cost objects the session's employee may use: those listed for it and its own.
#define OBJETOS_CUSTO_DO_USUARIO                                                                   \
    "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Objeto de Custo\"\n"                \
    "  FROM ORBEQ_GER.OBJETO_CUSTO O\n"                                                            \
    " WHERE O.ATIVO = 1\n"                                                                         \
    "   AND UPPER(O.DESCRICAO) LIKE UPPER(:WordSearch)\n"                                          \
    "   AND (O.CODIGO_OBJETO_CUSTO IN (SELECT OCF.CODIGO_OBJETO_CUSTO\n"                           \
    "                                    FROM ORBEQ_GER.OBJETO_CUSTO_FUNCIONARIO OCF,\n"           \
    "                                         ORBEQ_RH.FUNCIONARIO F\n"                            \
    "                                   WHERE OCF.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO\n"     \
    "                                     AND UPPER(F.USERNAME) = UPPER(session_user))\n"          \
    "        OR O.CODIGO_OBJETO_CUSTO IN (SELECT F.CODIGO_OBJETO_CUSTO FROM ORBEQ_RH.FUNCIONARIO F\n" \
    "                                      WHERE UPPER(F.USERNAME) = UPPER(session_user)))\n"

// The macro ends inside its WHERE clause with a line break, so a user of it can append either
// further AND conditions or, as here, the ORDER BY directly.
const char *const SqlPesquisaObjetoCusto = OBJETOS_CUSTO_DO_USUARIO " ORDER BY O.DESCRICAO";

// Narrows the same list to the cost objects linked to one account. The parameter is matched
// against the account's CONTA, not its internal key CODIGO_CONTA_CONTABIL. There is no shortcut
// for 0 here: an account with no linked cost objects gives an empty list.
const char *const SqlPesquisaObjetoCustoConta =
    OBJETOS_CUSTO_DO_USUARIO
    "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO\n"
    "                                   FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO,\n"
    "                                        ORBEQ_FIS.CONTA_CONTABIL C\n"
    "                                  WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
    "                                    AND C.CONTA = :CODIGO_EMPENHO)\n"
    " ORDER BY O.DESCRICAO";

// An order counts as open only while both closing dates are null; a pre-closing alone already
// removes it from the list.
const char *const SqlPesquisaOrdemServico =
    R"(SELECT SEQUENCIAL_ORDEM_SERVICO "Código", DATA_ABERTURA "Data Abertura",
       DESCRICAO "Descrição"
  FROM ORBEQ_MAN.ORDEM_SERVICO
 WHERE DATA_PRE_ENCERRAMENTO IS NULL
   AND DATA_ENCERRAMENTO IS NULL
 ORDER BY DATA_ABERTURA DESC)";

// The accounting accounts of the company or of the company it is a branch of, without children.
#define CONTA_DA_EMPRESA                                                                           \
    "(C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"                                                         \
    "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ORBEQ_FIS.FILIAL F\n"             \
    "                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"          \
    "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"

// The accounts configured for the family and group: their cost-object/account rows, and the
// group's own account when it does not allow every account.
#define CONTAS_CONFIGURADAS                                                                        \
    "SELECT GOE.CODIGO_EMPENHO FROM ORBEQ_MAT.GRUPO_OBJETO_EMPENHO GOE\n"                          \
    "                 WHERE GOE.CODIGO_FAMILIA = :CODIGO_FAMILIA\n"                                 \
    "                   AND GOE.CODIGO_GRUPO = :CODIGO_GRUPO\n"                                     \
    "                UNION\n"                                                                      \
    "                SELECT G.CODIGO_EMPENHO FROM ORBEQ_MAT.GRUPO G\n"                             \
    "                 WHERE G.CODIGO_FAMILIA = :CODIGO_FAMILIA\n"                                   \
    "                   AND G.CODIGO_GRUPO = :CODIGO_GRUPO\n"                                       \
    "                   AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0"

// The '0' half is the fallback: active accounts of financial type 1, given only when no configured
// account belongs to the company or its parent. The '1' half gives the configured accounts, even
// inactive ones, plus all active accounts if the material's group permits every account. For
// example, if the group is set to account 10 and the company has it, NOT EXISTS fails, the '0'
// half is empty and 10 comes back as '1'. If account 10 exists only in an unrelated company, the
// fallback applies. UNION merges repeats only when MENSAGEM is equal too. The text ends after the
// alias CONTAS, so a WHERE can follow.
#define CONTAS_VALIDAS                                                                             \
    "SELECT * FROM (\n"                                                                            \
    "SELECT E.DESCRICAO, E.CODIGO_EMPENHO, '0' MENSAGEM\n"                                         \
    "  FROM ORBEQ_GER.EMPENHO E, ORBEQ_FIS.CONTA_CONTABIL C\n"                                     \
    " WHERE C.CONTA = E.CODIGO_EMPENHO\n"                                                          \
    "   AND E.ATIVO = 1\n"                                                                         \
    "   AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"                                                       \
    "   AND " CONTA_DA_EMPRESA "\n"                                                                \
    "   AND NOT EXISTS (SELECT 1 FROM ORBEQ_FIS.CONTA_CONTABIL C2\n"                               \
    "                    WHERE " "C2.CONTA IN (" CONTAS_CONFIGURADAS ")\n"                          \
    "                      AND (C2.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"                             \
    "                           OR C2.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA\n"                \
    "                                                      FROM ORBEQ_FIS.FILIAL F\n"              \
    "                                                     WHERE F.CODIGO_EMPRESA_FILIAL =\n"       \
    "                                                           :CODIGO_EMPRESA)))\n"              \
    "UNION\n"                                                                                      \
    "SELECT E.DESCRICAO, E.CODIGO_EMPENHO, '1' MENSAGEM\n"                                         \
    "  FROM ORBEQ_GER.EMPENHO E, ORBEQ_FIS.CONTA_CONTABIL C\n"                                     \
    " WHERE C.CONTA = E.CODIGO_EMPENHO\n"                                                          \
    "   AND " CONTA_DA_EMPRESA "\n"                                                                \
    "   AND (E.CODIGO_EMPENHO IN (" CONTAS_CONFIGURADAS ")\n"                                      \
    "        OR (E.ATIVO = 1\n"                                                                    \
    "            AND EXISTS (SELECT 1 FROM ORBEQ_MAT.MATERIAL M, ORBEQ_MAT.GRUPO G\n"              \
    "                         WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"                        \
    "                           AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"                         \
    "                           AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"                             \
    "                           AND G.PERMITE_TODAS_CONTAS_CONSUMO = 1)))\n"                       \
    ") CONTAS\n"

// Serves both as list and as check: code 0 returns all the valid accounts, another code returns
// its row or nothing when it is not valid for this company, family, group and material. The family
// and group parameters must be those of the material, because the macro uses all three separately.
const char *const SqlContasValidas = CONTAS_VALIDAS
    " WHERE (CONTAS.CODIGO_EMPENHO = :CODIGO_EMPENHO OR :CODIGO_EMPENHO = 0)\n"
    " ORDER BY CONTAS.MENSAGEM, CONTAS.CODIGO_EMPENHO";

// CONTAS_VALIDAS already closes with its own alias, so it is wrapped once more; the outer CONTAS
// is a separate scope and does not clash. UPPER and TRIM on both sides make the search ignore case
// and surrounding spaces. MENSAGEM is dropped, so the user of this list cannot tell fallback
// accounts from configured ones.
const char *const SqlPesquisaContasValidas =
    "SELECT CONTAS.DESCRICAO \"Descrição\", CONTAS.CODIGO_EMPENHO \"Código\" FROM (\n" CONTAS_VALIDAS
    ") CONTAS\n"
    " WHERE UPPER(TRIM(CONTAS.DESCRICAO)) LIKE UPPER(TRIM(:WordSearch))\n"
    " ORDER BY CONTAS.DESCRICAO";

// The presence of a row is the answer: none means that the session's user may not request this
// material for this warehouse and type. LIMIT 1 is needed because warehouse 0 would otherwise
// return a row for each stock row of the material. The address is a LEFT JOIN and filters nothing,
// while the inner join on the warehouse does require it to exist. The block history read by
// SqlPesquisaMaterial plays no part here.
const char *const SqlMaterialAlmoxarifado = R"(SELECT M.CODIGO_MATERIAL
  FROM ORBEQ_MAT.ESTOQUE E
  JOIN ORBEQ_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO
  LEFT JOIN ORBEQ_MAT.ENDERECO_ALMOXARIFADO EA
         ON EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
  JOIN ORBEQ_MAT.MATERIAL M ON M.CODIGO_MATERIAL = E.CODIGO_MATERIAL
  JOIN ORBEQ_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA
                        AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
  JOIN ORBEQ_MAT.GRUPO_USUARIO GU ON GU.CODIGO_FAMILIA = M.CODIGO_FAMILIA
                                 AND GU.CODIGO_GRUPO = M.CODIGO_GRUPO
 WHERE E.CODIGO_MATERIAL = :CODIGO_MATERIAL
   AND (E.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO OR :CODIGO_ALMOXARIFADO = 0)
   AND G.ATIVO = 1
   AND GU.USUARIO = TRIM(session_user)
   AND GU.SOLICITA_COMPRA = 1
   AND (:TIPO <> 1 OR NVL(M.APLICACAO_DIRETA, 0) = 0)
 LIMIT 1)";

// Applies the same group, user and type rules as SqlMaterialAlmoxarifado but without touching
// stock, so a material that has no stock row in any warehouse can still pass.
const char *const SqlValidacaoMaterial = R"(SELECT M.CODIGO_MATERIAL
  FROM ORBEQ_MAT.MATERIAL M
  JOIN ORBEQ_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA
                        AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
  JOIN ORBEQ_MAT.GRUPO_USUARIO GU ON GU.CODIGO_FAMILIA = M.CODIGO_FAMILIA
                                 AND GU.CODIGO_GRUPO = M.CODIGO_GRUPO
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL
   AND G.ATIVO = 1
   AND GU.USUARIO = TRIM(session_user)
   AND GU.SOLICITA_COMPRA = 1
   AND (:TIPO <> 1 OR NVL(M.APLICACAO_DIRETA, 0) = 0))";

// Unit and identification are LEFT JOINs, so a material lacking either still comes back, with
// COMPRA as 0 when there is no identification. Family and group are required: without them no row
// returns. The group's active flag is a column rather than a condition, which lets the caller tell
// an inactive group from an unknown material.
const char *const SqlPesquisaMaterialDados =
    R"(SELECT M.NOME MATERIAL, M.CODIGO_FAMILIA, F.NOME FAMILIA, M.CODIGO_GRUPO, G.NOME GRUPO,
       U.DESCRICAO UNIDADE_MEDIDA, M.CODIGO_UNIDADE_MEDIDA, M.CODIGO_ALMOXARIFADO,
       M.TIPO_MATERIAL, NVL(M.APLICACAO_DIRETA, 0) APLICACAO_DIRETA, NVL(M.LEAD_TIME, 0) LEAD_TIME,
       G.ATIVO GRUPO_ATIVO, NVL(I.COMPRA, 0) COMPRA
  FROM ORBEQ_MAT.MATERIAL M
  JOIN ORBEQ_MAT.FAMILIA F ON F.CODIGO_FAMILIA = M.CODIGO_FAMILIA
  JOIN ORBEQ_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA
                        AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
  LEFT JOIN ORBEQ_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA
  LEFT JOIN ORBEQ_MAT.IDENTIFICACAO I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL)";

// Reads the same table that feeds the configured accounts in CONTAS_VALIDAS, here together with
// the cost object of each row. Several rows may return, even for one account, since it can be
// paired with different cost objects.
const char *const SqlGrupoObjetoEmpenho = R"(SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO
  FROM ORBEQ_MAT.GRUPO_OBJETO_EMPENHO
 WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA
   AND CODIGO_GRUPO = :CODIGO_GRUPO
   AND (CODIGO_EMPENHO = :CODIGO_EMPENHO OR :CODIGO_EMPENHO = 0))";

// POSSUI_OBJETO_CUSTO is a count, not a 0/1 flag, so three linked cost objects give 3. The code
// and the description are separate minimums and surely belong together only when that count is 1:
// with 10 "Pintura" and 20 "Administração" linked, the row holds 10 and "Administração". With none
// linked, both are null. The text stops at an open AND, which the macro completes; the macro's own
// parentheses around its OR keep the account condition in force for both companies.
const char *const SqlContaContabil =
    R"(SELECT NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,
       (SELECT COUNT(*) FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO
         WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,
       (SELECT MIN(CO.CODIGO_OBJETO_CUSTO) FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO
         WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,
       (SELECT MIN(O.DESCRICAO) FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO,
               ORBEQ_GER.OBJETO_CUSTO O
         WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL
           AND O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO) DESCRICAO_OBJETO_CUSTO
  FROM ORBEQ_GER.EMPENHO E, ORBEQ_FIS.CONTA_CONTABIL C
 WHERE C.CONTA = E.CODIGO_EMPENHO
   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO
   AND )" CONTA_DA_EMPRESA;

// ATIVO is returned instead of filtered on, so an inactive account still yields its description
// and the caller decides what to do with it.
const char *const SqlEmpenho = R"(SELECT DESCRICAO, ATIVO
  FROM ORBEQ_GER.EMPENHO
 WHERE CODIGO_EMPENHO = :CODIGO_EMPENHO)";

// Works like SqlEmpenho: an inactive cost object is still found, and only an unknown code gives no
// row.
const char *const SqlObjetoCustoSolicitacao = R"(SELECT DESCRICAO, ATIVO
  FROM ORBEQ_GER.OBJETO_CUSTO
 WHERE CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO)";

// The user comes in as a parameter here, not from session_user. A null permission reads as 0, but
// a user without an employee record gives no row at all, which the caller has to handle
// separately.
const char *const SqlAlterarEmpenho = R"(SELECT NVL(ALTERAR_EMPENHO_SOLICIT_COMPRA, 0) ALTERAR
  FROM ORBEQ_RH.FUNCIONARIO
 WHERE UPPER(USERNAME) = UPPER(:USUARIO))";

// With warehouse 0 the stock row is that of the material's default warehouse. Its conditions,
// ATIVO included, sit in the ON clause so that a material without such a row still returns.
// Minimum and maximum come from the stock row, then the material, then 0: null and 50 give 50, but
// a stored 0 stays 0. On 15 March the current month runs from 1 March until now, and the previous
// one from 1 February to the day before 1 March. Those two follow the server's clock, whereas the
// average, the open requests and the last purchase are given :DATA.
const char *const SqlDadosEstoque =
    R"(SELECT NVL(ORBEQ_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(M.CODIGO_MATERIAL,
                                                   NVL(E.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO),
                                                   SYSDATE()), 0) ESTOQUE_ATUAL,
       NVL(NVL(E.ESTOQUE_MINIMO, M.ESTOQUE_MINIMO), 0) ESTOQUE_MINIMO,
       NVL(NVL(E.ESTOQUE_MAXIMO, M.ESTOQUE_MAXIMO), 0) ESTOQUE_MAXIMO,
       NVL(ORBEQ_MAT.SAIDAS(M.CODIGO_MATERIAL, TRUNC(SYSDATE(), 'MM'), SYSDATE(),
                            :CODIGO_EMPRESA), 0) CONSUMO_MES_ATUAL,
       NVL(ORBEQ_MAT.SAIDAS(M.CODIGO_MATERIAL, ADD_MONTHS(TRUNC(SYSDATE(), 'MM'), -1),
                            TRUNC(SYSDATE(), 'MM') - 1, :CODIGO_EMPRESA), 0) CONSUMO_MES_ANTERIOR,
       NVL(PKG_SOLICITACAO_COMPRA.CONSUMO_MEDIO_TRIMESTRE(M.CODIGO_MATERIAL, :DATA,
                                                          :CODIGO_EMPRESA), 0) CONSUMO_MEDIO,
       NVL(PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(M.CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO,
                                                         :CODIGO_EMPRESA, :DATA,
                                                         :ANO_SOLICITACAO,
                                                         :NUMERO_SOLICITACAO), 0) SOLICITACOES,
       NVL(PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(M.CODIGO_MATERIAL, :CODIGO_EMPRESA), 0) ORDENS,
       NVL(PKG_SOLICITACAO_COMPRA.VALOR_ULTIMA_COMPRA(M.CODIGO_MATERIAL, :DATA,
                                                      :CODIGO_EMPRESA), 0) ULTIMA_COMPRA
  FROM ORBEQ_MAT.MATERIAL M
  LEFT JOIN ORBEQ_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO
  LEFT JOIN ORBEQ_MAT.ESTOQUE E
         ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL
        AND E.CODIGO_ALMOXARIFADO = CASE WHEN :CODIGO_ALMOXARIFADO = 0
                                         THEN NVL(A.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO)
                                         ELSE :CODIGO_ALMOXARIFADO END
        AND E.ATIVO = 1
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL
 LIMIT 1)";

// The file content in ANEXO is left out on purpose of size: listing the attachments does not fetch
// the files themselves.
const char *const SqlAnexos =
    R"(SELECT ID_SOLICITACAO_COMPRA_ANEXOS, ANO_SOLICITACAO, NUMERO_SOLICITACAO, NOME_ARQUIVO,
       OBSERVACAO, ENVIAR_FORNECEDOR, USUARIO, DATA
  FROM ORBEQ_MAT.SOLICITACAO_COMPRA_ANEXOS
 WHERE ANO_SOLICITACAO = :ANO_SOLICITACAO
   AND NUMERO_SOLICITACAO = :NUMERO_SOLICITACAO
 ORDER BY ID_SOLICITACAO_COMPRA_ANEXOS)";

// Only the note and the supplier flag can change; file name, content, user and date stay as
// inserted. If the row is gone, the update affects no rows and raises no error, so the caller must
// look at the row count to notice.
const char *const SqlAlteraAnexo = R"(UPDATE ORBEQ_MAT.SOLICITACAO_COMPRA_ANEXOS
   SET OBSERVACAO = :OBSERVACAO,
       ENVIAR_FORNECEDOR = :ENVIAR_FORNECEDOR
 WHERE ID_SOLICITACAO_COMPRA_ANEXOS = :OLD_ID_SOLICITACAO_COMPRA_ANEXOS)";

// The attachment's own id is the whole key; the request's year and number are not compared.
const char *const SqlExcluiAnexo = R"(DELETE FROM ORBEQ_MAT.SOLICITACAO_COMPRA_ANEXOS
 WHERE ID_SOLICITACAO_COMPRA_ANEXOS = :OLD_ID_SOLICITACAO_COMPRA_ANEXOS)";

// A new attachment starts with ENVIAR_FORNECEDOR at 1 and no note supplied; both can be changed
// later through SqlAlteraAnexo. The id comes from the sequence and is not returned, so the list
// has to be read again before the new row can be changed or deleted. User and date are taken on
// the server, the date without its time.
const char *const SqlInsereAnexo = R"(INSERT INTO ORBEQ_MAT.SOLICITACAO_COMPRA_ANEXOS
  (ID_SOLICITACAO_COMPRA_ANEXOS, ANO_SOLICITACAO, NUMERO_SOLICITACAO, NOME_ARQUIVO, ANEXO,
   ENVIAR_FORNECEDOR, USUARIO, DATA)
VALUES
  (nextval('orbeq_mat.sq_solicitacao_compra_anexos'), :ANO_SOLICITACAO, :NUMERO_SOLICITACAO,
   :NOME_ARQUIVO, :ANEXO, 1, session_user, TRUNC(SYSDATE())))";

// There is no NVL here: the limit may arrive as null, and a company without a parameter row gives
// no row. Neither case is a limit of 0, so both need handling before a file size is compared.
const char *const SqlTamanhoMaximoAnexo = R"(SELECT TAMANHO_MAXIMO_ANEXO
  FROM ORBEQ_MAT.PARAMETRO_MATERIAIS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The approval is left out: the rule book takes the stored one into the row, so another user's
// approval is kept rather than refused. CODIGO_OBJETO_CUSTO is written from the same field as
// CODIGO_OBJETO_CUSTO_ORCAMENTO, which stands for both.
const char *const SqlSolicitacaoGravada = R"(
SELECT CODIGO_OBJETO_CUSTO_ORCAMENTO, CODIGO_MATERIAL, DATA, QUANTIDADE,
       PREVISAO_ENTREGA, MARCA, CODIGO_USUARIO, TIPO, FORMA, CODIGO_EMPENHO, OBSERVACAO,
       CODIGO_FUNCIONARIO, USO_INTERNO, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, PRIORIDADE,
       CODIGO_ALMOXARIFADO, SEQUENCIAL_ORDEM_SERVICO
  FROM ORBEQ_MAT.SOLICITACAO_COMPRA
 WHERE ANO_SOLICITACAO = :ANO_SOLICITACAO
   AND NUMERO_SOLICITACAO = :NUMERO_SOLICITACAO
   FOR UPDATE
)";
