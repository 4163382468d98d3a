// The process list's statement with the orders of the period read once into a shared set, the
// items and the deliveries joined to that set, and the users joined from the dictionary view:
// plainly what each status means, and what the list's statement must give row by row.
#include "tests/purchasing/processo/sql_cotacao_compra_referencia.h"

// Codes come from the first CASE branch that holds, so the order matters: with one order fully
// received and another written off with an item never received, baixada beats recebidas and gives
// 9. The resumo flags fold all orders of a process: bool_or needs one order, bool_and needs every
// order. An order without items has a null divergente, which coalesce counts as received. A
// process without orders finds no resumo row, so its flags are null and s.ordens IS NULL gives 1.
// The company and period filters in ordens and historico must match the outer one, or summaries go
// missing. Codes absent from clausula_in under key 99 are dropped.
const char *const SqlMaintableReferencia = R"(
SELECT tmp.*,
       CASE tmp.codigo_situacao_compra
            WHEN 1 THEN 'Pendente'
            WHEN 2 THEN 'Liberado Aprovação'
            WHEN 3 THEN 'Aprovado'
            WHEN 4 THEN 'Reprovado'
            WHEN 5 THEN 'Aguardando Recebimento'
            WHEN 6 THEN 'Recebimento em Atraso'
            WHEN 7 THEN 'Recebimento Parcial'
            WHEN 8 THEN 'Recebimento Integral'
            ELSE 'Baixadas'
       END SITUACAO_COMPRA,
       tmp.qtde_encerrada || '/' || tmp.qtde_total QTDE_GRID,
       CASE WHEN tmp.qtde_encerrada = 0 THEN 'vermelho'
            WHEN tmp.qtde_encerrada = tmp.qtde_total THEN 'verde'
            ELSE 'amarelo'
       END SITUACAO_COR_GRID
  FROM (WITH ordens AS (
             SELECT o.ano_processo, o.numero_processo, o.ano_ordem_compra, o.numero_ordem_compra,
                    o.data_baixa, o.enviada, o.previsao_entrega, o.aprovado
               FROM orbeq_mat.processo_compra op
               JOIN orbeq_mat.ordem_compra o ON o.ano_processo = op.ano_processo
                                            AND o.numero_processo = op.numero_processo
              WHERE op.codigo_empresa = :codigo_empresa
                AND op.data_abertura BETWEEN :data_inicial AND :data_final),
        itens AS (
             SELECT i.ano_ordem_compra, i.numero_ordem_compra,
                    bool_or(coalesce(i.quantidade_recebida, 0) = 0) sem_recebimento,
                    bool_or(coalesce(i.quantidade_recebida, 0) <>
                            coalesce(i.quantidade, 0)) divergente,
                    bool_or(coalesce(i.quantidade_recebida, 0) <
                            coalesce(i.quantidade, 0)) parcial
               FROM ordens io
               JOIN orbeq_mat.item_compra i ON i.ano_ordem_compra = io.ano_ordem_compra
                                           AND i.numero_ordem_compra = io.numero_ordem_compra
              GROUP BY i.ano_ordem_compra, i.numero_ordem_compra),
        entregas AS (
             SELECT DISTINCT e.ano_ordem_compra, e.numero_ordem_compra
               FROM ordens eo
               JOIN orbeq_mat.ordem_compra_entregue e
                 ON e.ano_ordem_compra = eo.ano_ordem_compra
                AND e.numero_ordem_compra = eo.numero_ordem_compra),
        hoje AS (
             SELECT trunc(sysdate()) dia),
        resumo AS (
             SELECT o.ano_processo, o.numero_processo,
                    count(*) ordens,
                    bool_or(o.data_baixa IS NOT NULL AND i.sem_recebimento) baixada,
                    bool_and(o.data_baixa IS NOT NULL
                             OR NOT coalesce(i.divergente, false)) recebidas,
                    bool_or(o.data_baixa IS NULL
                            AND i.parcial
                            AND e.numero_ordem_compra IS NOT NULL) parcial,
                    bool_or(coalesce(o.enviada, 0) = 1
                            AND e.numero_ordem_compra IS NULL
                            AND o.previsao_entrega < h.dia) atrasada,
                    bool_or(coalesce(o.enviada, 0) = 1
                            AND e.numero_ordem_compra IS NULL
                            AND (o.previsao_entrega IS NULL
                                 OR o.previsao_entrega >= h.dia)) aguardando,
                    bool_and(o.aprovado IS NOT NULL AND o.aprovado = 'N') reprovadas,
                    bool_or(o.aprovado = 'S' AND coalesce(o.enviada, 0) = 0) aprovada,
                    bool_or(o.aprovado IS NULL) em_aprovacao,
                    CAST(string_agg(o.ano_ordem_compra || '/' || o.numero_ordem_compra, '; '
                                    ORDER BY o.numero_ordem_compra, o.ano_ordem_compra)
                         AS varchar2) ordem_compra
               FROM ordens o
              CROSS JOIN hoje h
               LEFT JOIN itens i ON i.ano_ordem_compra = o.ano_ordem_compra
                                AND i.numero_ordem_compra = o.numero_ordem_compra
               LEFT JOIN entregas e ON e.ano_ordem_compra = o.ano_ordem_compra
                                   AND e.numero_ordem_compra = o.numero_ordem_compra
              GROUP BY o.ano_processo, o.numero_processo),
        participantes AS (
             SELECT x.id_cotacao_compra,
                    sum(x.encerrada) qtde_encerrada,
                    count(x.id_cotacao_compra_fornecedor) qtde_total
               FROM orbeq_mat.cotacao_compra_fornecedor x
              GROUP BY x.id_cotacao_compra),
        historico AS (
             SELECT hc.id_cotacao_compra, count(*) alteracoes
               FROM orbeq_mat.processo_compra hp
               JOIN orbeq_mat.cotacao_compra hc ON hc.ano_processo = hp.ano_processo
                                               AND hc.numero_processo = hp.numero_processo
               JOIN orbeq_mat.hist_alt_cotacao_compra h
                 ON h.id_cotacao_compra = hc.id_cotacao_compra
              WHERE hp.codigo_empresa = :codigo_empresa
                AND hp.data_abertura BETWEEN :data_inicial AND :data_final
              GROUP BY hc.id_cotacao_compra)
        SELECT p.*,
               p.ano_processo || '-' || p.numero_processo DOCUMENTO,
               to_char(p.data_abertura, 'MM') MES_ABERTURA,
               to_char(p.data_abertura, 'YYYY') ANO_ABERTURA,
               c.id_cotacao_compra,
               p.ano_processo || '/' || p.numero_processo PROCESSO_COMPRA,
               l.descricao_local,
               u.username NOME_USUARIO,
               substr(s.ordem_compra, 1, 100) ORDEM_COMPRA,
               CASE
                 WHEN s.baixada THEN 9
                 WHEN s.recebidas THEN 8
                 WHEN s.parcial THEN 7
                 WHEN s.atrasada THEN 6
                 WHEN s.aguardando THEN 5
                 WHEN s.reprovadas THEN 4
                 WHEN s.aprovada THEN 3
                 WHEN p.situacao = 'E' AND s.em_aprovacao THEN 2
                 WHEN s.ordens IS NULL OR p.situacao IS NULL OR p.situacao <> 'E' THEN 1
                 ELSE 8
               END CODIGO_SITUACAO_COMPRA,
               nvl(hi.alteracoes, 0) EXISTE_HISTORICO,
               nvl(f.qtde_encerrada, 0) QTDE_ENCERRADA,
               nvl(f.qtde_total, 0) QTDE_TOTAL
          FROM all_users u
          JOIN orbeq_mat.processo_compra p ON u.username = p.codigo_usuario
          JOIN orbeq_mat.local_entrega l ON l.sequencial_local_entrega = p.sequencial_local_entrega
          JOIN orbeq_mat.cotacao_compra c ON c.ano_processo = p.ano_processo
                                         AND c.numero_processo = p.numero_processo
          LEFT JOIN participantes f ON f.id_cotacao_compra = c.id_cotacao_compra
          LEFT JOIN historico hi ON hi.id_cotacao_compra = c.id_cotacao_compra
          LEFT JOIN resumo s ON s.ano_processo = p.ano_processo
                            AND s.numero_processo = p.numero_processo
         WHERE p.codigo_empresa = :codigo_empresa
           AND p.data_abertura BETWEEN :data_inicial AND :data_final) tmp
 WHERE tmp.codigo_situacao_compra in (select numero from orbeq.clausula_in where chave = 99)
/* Clausula WHERE */
/* Clausula ORDER BY */
 ORDER BY tmp.id_cotacao_compra DESC
)";
