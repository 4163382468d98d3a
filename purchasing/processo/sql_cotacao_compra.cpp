#include "purchasing/processo/sql_cotacao_compra.h"

// One process per row. The status comes from a summary of the process's purchase orders (s),
// each order with a summary of its items (i) and whether anything was delivered against it (e);
// the cases are tried top-down and the first that holds wins. Missing quantities and flags count
// as 0, a process without a status flag is not released, and a sent order without an expected
// delivery date is still awaited. A process that passes every case has all its approved orders
// delivered and the rest refused, so its receiving is complete.
//
// Plan: everything is computed set-based, once per refresh, over the processes of the company
// and period (index processo_compra_empresa_abertura):
//   resumo     one GROUP BY per process over its orders, read in the order of the index
//              ordem_compra_processo_ordem (process, then order number) and merged with the
//              processes in key order, so no sort and no hash table is needed: each order
//              reads the summary of its own items through their key (i, an aggregate of the
//              order's few items, so a long history is never aggregated) and whether anything
//              was delivered against it (e); one row per process: the status flags, the order
//              count and the order numbers (in the format of
//              pkg_cotacao_compra.concatena_ordem_compra), joined in the index's order. Hash
//              tables and sorts over every order of the period would grow faster than the
//              orders once they leave work_mem; this reading grows with them;
//   historico  one GROUP BY per quotation of those processes;
//   participantes  one GROUP BY per quotation over all participants, read in index order;
// then the processes are joined with their place, quotation and the summaries by key, and
// filtered by the IN-list. A process without orders has no resumo row: its flags are null, so
// only the last case (Pendente) can hold. Today is read once for the whole statement.
// Every summary is a plain subquery, so the planner sees the row counts of the tables
// themselves; an order list read once and shared would be estimated at a fraction of its rows,
// and the wide process rows would be hashed and spilled instead of the narrow summaries.
// For the same reason the database users are read once into an array (an init plan) instead
// of being joined: the join with the dictionary view was estimated to keep one process in six.
// A login name is unique, so the filter keeps exactly the processes the join kept, and the
// name shown is the process's own user, equal to the login name it matched.
const char *const SqlMaintable = R"(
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
  FROM (WITH hoje AS (
             SELECT trunc(sysdate()) dia),
        resumo AS (
             SELECT r.ano_processo, r.numero_processo,
                    count(*) ordens,
                    bool_or(r.data_baixa IS NOT NULL AND r.sem_recebimento) baixada,
                    bool_and(r.data_baixa IS NOT NULL
                             OR NOT coalesce(r.divergente, false)) recebidas,
                    bool_or(r.data_baixa IS NULL
                            AND r.parcial
                            AND r.entregue) parcial,
                    bool_or(coalesce(r.enviada, 0) = 1
                            AND NOT r.entregue
                            AND r.previsao_entrega < r.dia) atrasada,
                    bool_or(coalesce(r.enviada, 0) = 1
                            AND NOT r.entregue
                            AND (r.previsao_entrega IS NULL
                                 OR r.previsao_entrega >= r.dia)) aguardando,
                    bool_and(r.aprovado IS NOT NULL AND r.aprovado = 'N') reprovadas,
                    bool_or(r.aprovado = 'S' AND coalesce(r.enviada, 0) = 0) aprovada,
                    bool_or(r.aprovado IS NULL) em_aprovacao,
                    CAST(string_agg(r.ano_ordem_compra || '/' || r.numero_ordem_compra, '; ')
                         AS varchar2) ordem_compra
               FROM (SELECT o.ano_processo, o.numero_processo, o.ano_ordem_compra,
                            o.numero_ordem_compra, o.data_baixa, o.enviada, o.previsao_entrega,
                            o.aprovado, h.dia, i.sem_recebimento, i.divergente, i.parcial,
                            EXISTS (SELECT 1
                                      FROM orbeq_mat.ordem_compra_entregue e
                                     WHERE e.ano_ordem_compra = o.ano_ordem_compra
                                       AND e.numero_ordem_compra = o.numero_ordem_compra) entregue
                       FROM orbeq_mat.processo_compra op
                       JOIN orbeq_mat.ordem_compra o ON o.ano_processo = op.ano_processo
                                                    AND o.numero_processo = op.numero_processo
                      CROSS JOIN hoje h
                      CROSS JOIN LATERAL (SELECT bool_or(coalesce(i.quantidade_recebida, 0) = 0)
                                                     sem_recebimento,
                                                 bool_or(coalesce(i.quantidade_recebida, 0) <>
                                                         coalesce(i.quantidade, 0)) divergente,
                                                 bool_or(coalesce(i.quantidade_recebida, 0) <
                                                         coalesce(i.quantidade, 0)) parcial
                                            FROM orbeq_mat.item_compra i
                                           WHERE i.ano_ordem_compra = o.ano_ordem_compra
                                             AND i.numero_ordem_compra = o.numero_ordem_compra) i
                      WHERE op.codigo_empresa = :codigo_empresa
                        AND op.data_abertura BETWEEN :data_inicial AND :data_final
                      ORDER BY o.ano_processo, o.numero_processo, o.numero_ordem_compra,
                               o.ano_ordem_compra) r
              GROUP BY r.ano_processo, r.numero_processo),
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
               CAST(p.codigo_usuario AS varchar2(128)) NOME_USUARIO,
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
          FROM orbeq_mat.processo_compra p
          JOIN orbeq_mat.local_entrega l ON l.sequencial_local_entrega = p.sequencial_local_entrega
          JOIN orbeq_mat.cotacao_compra c ON c.ano_processo = p.ano_processo
                                         AND c.numero_processo = p.numero_processo
          LEFT JOIN participantes f ON f.id_cotacao_compra = c.id_cotacao_compra
          LEFT JOIN historico hi ON hi.id_cotacao_compra = c.id_cotacao_compra
          LEFT JOIN resumo s ON s.ano_processo = p.ano_processo
                            AND s.numero_processo = p.numero_processo
         WHERE p.codigo_empresa = :codigo_empresa
           AND p.codigo_usuario = ANY (ARRAY(SELECT u.username FROM all_users u))
           AND p.data_abertura BETWEEN :data_inicial AND :data_final) tmp
 WHERE tmp.codigo_situacao_compra in (select numero from orbeq.clausula_in where chave = 99)
/* Clausula WHERE */
/* Clausula ORDER BY */
 ORDER BY tmp.id_cotacao_compra DESC
)";

// The creating user is stored by name, the way the list finds it among the database's users.
const char *const SqlInsereProcesso = R"(
insert into ORBEQ_MAT.PROCESSO_COMPRA
  (ANO_PROCESSO, NUMERO_PROCESSO, DATA_ABERTURA, DATA_ENCERRAMENTO, DESCRICAO, SITUACAO,
   CODIGO_USUARIO, CODIGO_EMPRESA, SEQUENCIAL_LOCAL_ENTREGA, POS_FOR1, POS_FOR2, POS_FOR3,
   POS_FOR4, POS_FOR5)
values
  (:ANO_PROCESSO, :NUMERO_PROCESSO, :DATA_ABERTURA, :DATA_ENCERRAMENTO, :DESCRICAO, :SITUACAO,
   session_user, :CODIGO_EMPRESA, :SEQUENCIAL_LOCAL_ENTREGA, :POS_FOR1, :POS_FOR2, :POS_FOR3,
   :POS_FOR4, :POS_FOR5)
)";

const char *const SqlAlteraProcesso = R"(
update ORBEQ_MAT.PROCESSO_COMPRA
   set DESCRICAO = :DESCRICAO,
       SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,
       POS_FOR1 = :POS_FOR1,
       POS_FOR2 = :POS_FOR2,
       POS_FOR3 = :POS_FOR3,
       POS_FOR4 = :POS_FOR4,
       POS_FOR5 = :POS_FOR5,
       REDESPACHO = :REDESPACHO
 where ANO_PROCESSO = :OLD_ANO_PROCESSO
   and NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO
)";

const char *const SqlExcluiProcesso = R"(
delete from ORBEQ_MAT.PROCESSO_COMPRA
 where ANO_PROCESSO = :OLD_ANO_PROCESSO
   and NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO
)";

const char *const SqlEmpresa = R"(
SELECT E.CODIGO_EMPRESA,
       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       E.SMTP,
       E.PORTA,
       E.E_MAIL_COMPRADOR
  FROM ORBEQ_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ORBEQ.EMPRESAS_PERMITIDAS)
 ORDER BY 2
)";

const char *const SqlParametros = R"(
SELECT P.PERMITE_VARIOS_VENCEDORES,
       P.ID_PARAMETRO_MATERIAIS,
       P.UTILIZA_PROCESSO_WEB,
       P.URL_PROCESSO_WEB,
       P.URL_CRIPTOGRAFIA_COTACAO,
       P.UTILIZA_NORMATIVA_BRC,
       P.ATIVAR_ALCADAS_COMPRAS
  FROM ORBEQ_MAT.PARAMETRO_MATERIAIS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
)";
