/*
 * Supplies one SELECT that lists a material's pending purchase requests with the quantity each
 * still asks for; the form in tf_solicitacoes_pendentes.cpp runs its own constant of the same name
 * from an unnamed namespace, so a change here does not reach that form.
 */
#include "purchasing/sql_solicitacoes_pendentes.h"

// The setting picks the half that answers: 1 the first, 0 the second, and a missing or null one
// counts as 0. A material with three stock rows would bring its request three times in the first
// half; DISTINCT folds them into one. A request of 40 written off by :p_data_base stays listed
// with 40 - 40 = 0, and one written off later with 40. Bind 0, not null, to lift the company or
// warehouse restriction, since null falls to the ELSE and matches nothing. Request number and year
// count only in the second half.
const char *const SqlSolicitacoesPendentes =
    R"(SELECT CODIGO_EMPRESA, NUMERO_SOLICITACAO, ANO_SOLICITACAO, DATA, QUANTIDADE
  FROM (SELECT DISTINCT S.CODIGO_EMPRESA, S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, S.DATA,
               S.QUANTIDADE - CASE WHEN S.DATA_BAIXA IS NOT NULL
                                    AND TRUNC(S.DATA_BAIXA) <= :p_data_base
                                   THEN S.QUANTIDADE ELSE 0 END QUANTIDADE
          FROM ORBEQ_MAT.SOLICITACAO_COMPRA S, ORBEQ_MAT.ESTOQUE E
         WHERE NVL((SELECT C.UTILIZA_BAIXA_SOLICIT_COMPRA FROM ORBEQ.CONFIG_ORBEQ C), 0) = 1
           AND E.CODIGO_MATERIAL = S.CODIGO_MATERIAL
           AND S.CODIGO_MATERIAL = :p_codigo_material
           AND S.APROVADO IN ('S', 'P')
           AND S.ID_ITEM_COMPRA IS NULL
           AND TRUNC(S.DATA) <= :p_data_base
           AND S.CODIGO_EMPRESA = CASE CAST(:p_codigo_empresa AS numeric)
                                      WHEN 0 THEN S.CODIGO_EMPRESA
                                      ELSE CAST(:p_codigo_empresa AS numeric) END
           AND S.CODIGO_ALMOXARIFADO = CASE CAST(:p_codigo_almoxarifado AS numeric)
                                           WHEN 0 THEN S.CODIGO_ALMOXARIFADO
                                           ELSE CAST(:p_codigo_almoxarifado AS numeric) END
        UNION ALL
        SELECT S.CODIGO_EMPRESA, S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, S.DATA, S.QUANTIDADE
          FROM ORBEQ_MAT.SOLICITACAO_COMPRA S
         WHERE NVL((SELECT C.UTILIZA_BAIXA_SOLICIT_COMPRA FROM ORBEQ.CONFIG_ORBEQ C), 0) = 0
           AND S.CODIGO_MATERIAL = :p_codigo_material
           AND S.APROVADO IN ('S', 'P')
           AND S.ID_ITEM_COMPRA IS NULL
           AND TRUNC(S.DATA) <= :p_data_base
           AND S.CODIGO_EMPRESA = CASE CAST(:p_codigo_empresa AS numeric)
                                      WHEN 0 THEN S.CODIGO_EMPRESA
                                      ELSE CAST(:p_codigo_empresa AS numeric) END
           AND S.CODIGO_ALMOXARIFADO = CASE CAST(:p_codigo_almoxarifado AS numeric)
                                           WHEN 0 THEN S.CODIGO_ALMOXARIFADO
                                           ELSE CAST(:p_codigo_almoxarifado AS numeric) END
           AND NOT EXISTS (SELECT 1
                             FROM ORBEQ_MAT.ORDEM_COMPRA O, ORBEQ_MAT.ITEM_COMPRA I
                            WHERE O.ANO_PROCESSO = S.ANO_PROCESSO
                              AND O.NUMERO_PROCESSO = S.NUMERO_PROCESSO
                              AND I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA
                              AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA
                              AND I.CODIGO_MATERIAL = S.CODIGO_MATERIAL)
           AND NOT (S.ANO_SOLICITACAO = :p_ano_solicitacao
                    AND S.NUMERO_SOLICITACAO = :p_numero_solicitacao)) PENDENTES
 ORDER BY CODIGO_EMPRESA, DATA, NUMERO_SOLICITACAO, ANO_SOLICITACAO)";
