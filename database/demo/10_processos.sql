-- Purchase processes of every status the process list derives, with their quotations,
-- participants, prices, winners, generated orders, instalments, receipts and approvals.
-- Status by process (company 1 unless noted):
--   1, 2, 11, 12 (company 2)  Pendente (no order, or orders of a process not yet released)
--   3  Liberado Aprovação     4  Aprovado               5  Reprovado
--   6, 13 (company 2)  Aguardando Recebimento          7  Recebimento em Atraso
--   8  Recebimento Parcial    9  Recebimento Integral   10 Baixadas
-- Dates count back from today, so the list's default period (the last 30 days) shows them all.

INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, data_abertura, data_encerramento,
    descricao, situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega, redespacho)
SELECT CAST(to_char(trunc(sysdate()) - v.dias, 'YYYY') AS numeric), v.numero, trunc(sysdate()) - v.dias,
       CASE WHEN v.situacao = 'E' THEN trunc(sysdate()) - v.dias + 1 END,
       v.descricao, v.situacao, v.usuario, v.empresa, v.local_entrega, v.redespacho
  FROM (VALUES
        (1, 2, 'AÇOS PARA A LINHA DE PRENSAS', 'D', 'COMPRADOR1', 1, 1, '0'),
        (2, 1, 'MATERIAL DE ESCRITÓRIO - REPOSIÇÃO MENSAL', 'D', 'COMPRADOR2', 1, 1, '0'),
        (3, 6, 'LUBRIFICANTES DA MANUTENÇÃO PREVENTIVA', 'E', 'COMPRADOR1', 1, 1, '0'),
        (4, 9, 'ROLAMENTOS E CORREIAS', 'E', 'COMPRADOR1', 1, 1, '0'),
        (5, 12, 'EPI - LUVAS E ÓCULOS', 'E', 'COMPRADOR2', 1, 1, '0'),
        (6, 14, 'PARAFUSOS E PORCAS ZINCADOS', 'E', 'COMPRADOR1', 1, 1, '1'),
        (7, 20, 'CHAPAS DE AÇO SAE 1020', 'E', 'COMPRADOR1', 1, 1, '0'),
        (8, 24, 'EMBALAGENS DA EXPEDIÇÃO', 'E', 'COMPRADOR1', 1, 1, '0'),
        (9, 27, 'CONTATORES DO PAINEL ELÉTRICO', 'E', 'COMPRADOR1', 1, 1, '0'),
        (10, 29, 'TUBOS QUADRADOS PARA O MEZANINO', 'E', 'COMPRADOR1', 1, 1, '0'),
        (11, 4, 'GRAXA E ÓLEO HIDRÁULICO - RESERVA DA FILIAL', 'D', 'COMPRADOR1', 1, 2, '0'),
        (12, 5, 'FARINHA E AÇÚCAR - PROGRAMAÇÃO DO MÊS', 'D', 'COMPRADOR2', 2, 3, '0'),
        (13, 16, 'FERMENTO BIOLÓGICO', 'E', 'COMPRADOR1', 2, 3, '0'))
       AS v (numero, dias, descricao, situacao, usuario, empresa, local_entrega, redespacho);

-- One quotation record per process, numbered like the process.
INSERT INTO orbeq_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
SELECT p.numero_processo, p.ano_processo, p.numero_processo FROM orbeq_mat.processo_compra p;

UPDATE orbeq_mat.solicitacao_compra s
   SET ano_processo = p.ano_processo, numero_processo = p.numero_processo
  FROM (VALUES (1, 1), (2, 1), (3, 2), (4, 3), (5, 3), (6, 4), (7, 4), (8, 5), (9, 5), (10, 6), (11, 6),
               (12, 7), (13, 8), (14, 8), (15, 9), (16, 10), (17, 11), (18, 11), (19, 12), (20, 12),
               (21, 13)) AS v (solicitacao, processo)
  JOIN orbeq_mat.processo_compra p ON p.numero_processo = v.processo
 WHERE s.numero_solicitacao = v.solicitacao;

INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
    codigo_fornecedor, ordem, codigo_moeda, tipo_frete, valor_frete, desconto, acrescimo, tipo_desconto,
    tipo_acrescimo, prazo_entrega, data_validade, sequencial_local_entrega, id_condicao_pagamento_compra,
    encerrada, encerrada_web, enviou_proposta, formato_envio, observacao)
SELECT v.id, v.processo, v.fornecedor, v.ordem, 1, v.frete, v.valor_frete, v.desconto, 0, 'P', 'P',
       v.prazo, p.data_abertura + 30, p.sequencial_local_entrega, v.condicao,
       v.encerrada, 0, v.proposta, v.formato, v.observacao
  FROM (VALUES
        (1, 1, 1, 1, 'C', 0, 2, 15, 6, 1, 1, 'E', 'Preço para pagamento em 45 dias.'),
        (2, 1, 11, 2, 'F', 350, 0, 20, 3, 0, 1, 'E', NULL),
        (3, 3, 3, 1, 'C', 0, 0, 5, 4, 1, 1, 'W', NULL),
        (4, 3, 8, 2, 'C', 0, 0, 12, 2, 1, 1, 'E', NULL),
        (5, 4, 8, 1, 'C', 0, 0, 10, 3, 1, 1, 'W', NULL),
        (6, 4, 11, 2, 'F', 120, 0, 20, 4, 1, 1, 'E', NULL),
        (7, 5, 5, 1, 'C', 0, 0, 7, 2, 1, 1, 'I', NULL),
        (8, 5, 4, 2, 'C', 0, 0, 5, 1, 1, 1, 'E', NULL),
        (9, 6, 2, 1, 'C', 0, 0, 20, 4, 1, 1, 'E', 'Preços do contrato vigente.'),
        (10, 6, 11, 2, 'F', 180, 0, 25, 3, 1, 1, 'E', NULL),
        (11, 7, 1, 1, 'C', 0, 2, 15, 6, 1, 1, 'E', NULL),
        (12, 7, 11, 2, 'F', 420, 0, 25, 3, 1, 1, 'E', NULL),
        (13, 8, 6, 1, 'C', 0, 0, 12, 5, 1, 1, 'E', NULL),
        (14, 9, 12, 1, 'C', 0, 0, 10, 2, 1, 1, 'E', NULL),
        (15, 9, 9, 2, 'R', 0, 0, 3, 1, 1, 1, 'I', 'Retirar no endereço do fornecedor.'),
        (16, 10, 11, 1, 'F', 260, 0, 20, 4, 1, 1, 'E', NULL),
        (17, 10, 1, 2, 'C', 0, 2, 15, 6, 1, 1, 'E', NULL),
        (18, 11, 6, 1, 'C', 0, 0, 5, 4, 1, 1, 'W', NULL),
        (19, 12, 7, 1, 'C', 0, 0, 7, 3, 0, 1, 'E', NULL),
        (20, 12, 13, 2, 'F', 0, 0, NULL, 2, 0, 0, 'E', NULL),
        (21, 13, 13, 1, 'F', 95, 0, 30, 2, 1, 1, 'E', NULL),
        (22, 13, 7, 2, 'C', 0, 0, 7, 3, 1, 1, 'E', NULL))
       AS v (id, processo, fornecedor, ordem, frete, valor_frete, desconto, prazo, condicao, encerrada,
             proposta, formato, observacao)
  JOIN orbeq_mat.processo_compra p ON p.numero_processo = v.processo;

-- Prices per participant and material, each row's total with its IPI and ICMS as the quotation
-- grid computes it; the winners are marked. Process 4's winner for the
-- bearings was changed by hand (see the change log below); process 13's cheapest participant
-- is not homologated for yeast.
INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material, id_cotacao_compra_fornecedor,
    codigo_material, codigo_unidade_medida, quantidade, quantidade_compra, valor_unitario, tipo_imposto,
    valor_imposto, percentual_icms, valor_acrescimo, valor_desconto, valor_icms_st, valor_total, vencedor,
    prazo_entrega, marca)
SELECT row_number() OVER (ORDER BY v.participante, v.material), v.participante, v.material, v.unidade,
       v.quantidade, v.quantidade, v.preco, 'P', v.ipi, v.icms, 0, 0, 0,
       round(v.quantidade * v.preco * (1 + (v.ipi + v.icms) / 100.0), 2), v.vencedor, f.prazo_entrega,
       v.marca
  FROM (VALUES
        (1, 1001, 'KG', 3000, 7.92, 5, 12, 0, 'GERDAU'),
        (1, 1003, 'BR', 20, 118.40, 5, 12, 0, NULL),
        (2, 1001, 'KG', 3000, 8.15, 5, 12, 0, NULL),
        (2, 1003, 'BR', 20, 112.90, 5, 12, 0, NULL),
        (3, 2001, 'BD', 10, 412.00, 0, 18, 1, 'SERRANO'),
        (3, 2002, 'KG', 40, 38.90, 0, 18, 1, 'SERRANO'),
        (4, 2001, 'BD', 10, 436.50, 0, 18, 0, NULL),
        (4, 2002, 'KG', 40, 41.20, 0, 18, 0, NULL),
        (5, 2003, 'PC', 20, 42.80, 10, 12, 1, 'SKR'),
        (5, 2004, 'PC', 10, 31.50, 10, 12, 1, NULL),
        (6, 2003, 'PC', 20, 39.90, 10, 12, 0, NULL),
        (6, 2004, 'PC', 10, 33.00, 10, 12, 0, NULL),
        (7, 4001, 'PR', 200, 18.90, 0, 18, 1, NULL),
        (7, 4002, 'UN', 100, 12.40, 0, 18, 1, NULL),
        (8, 4001, 'PR', 200, 21.50, 0, 18, 0, NULL),
        (8, 4002, 'UN', 100, 13.10, 0, 18, 0, NULL),
        (9, 1004, 'CT', 50, 38.50, 0, 12, 1, NULL),
        (9, 1005, 'CT', 50, 22.00, 0, 12, 0, NULL),
        (10, 1004, 'CT', 50, 41.00, 0, 12, 0, NULL),
        (10, 1005, 'CT', 50, 19.80, 0, 12, 1, NULL),
        (11, 1001, 'KG', 5000, 7.88, 5, 12, 1, NULL),
        (12, 1001, 'KG', 5000, 8.02, 5, 12, 0, NULL),
        (13, 5001, 'UN', 2000, 4.35, 0, 12, 1, NULL),
        (13, 5002, 'RL', 60, 38.70, 0, 12, 1, NULL),
        (14, 2005, 'PC', 6, 189.00, 15, 18, 1, 'WEG'),
        (15, 2005, 'PC', 6, 205.00, 15, 18, 0, NULL),
        (16, 1003, 'BR', 60, 109.50, 5, 12, 1, NULL),
        (17, 1003, 'BR', 60, 117.80, 5, 12, 0, NULL),
        (18, 2001, 'BD', 5, 418.00, 0, 18, 1, 'SERRANO'),
        (18, 2002, 'KG', 20, 39.50, 0, 18, 1, 'SERRANO'),
        (19, 6001, 'SC', 400, 142.00, 0, 7, 0, NULL),
        (19, 6002, 'SC', 200, 168.50, 0, 7, 0, NULL),
        (20, 6001, 'SC', 400, 0, 0, 7, 0, NULL),
        (20, 6002, 'SC', 200, 0, 0, 7, 0, NULL),
        (21, 6003, 'KG', 150, 54.90, 0, 12, 1, NULL),
        (22, 6003, 'KG', 150, 51.00, 0, 12, 0, NULL))
       AS v (participante, material, unidade, quantidade, preco, ipi, icms, vencedor, marca)
  JOIN orbeq_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra_fornecedor = v.participante;

-- A participant's total: its items with their taxes, plus freight, less its discount (in percent).
UPDATE orbeq_mat.cotacao_compra_fornecedor f
   SET valor_total = t.total + nvl(f.valor_frete, 0) - t.total * nvl(f.desconto, 0) / 100
  FROM (SELECT id_cotacao_compra_fornecedor, sum(valor_total) AS total
          FROM orbeq_mat.cotacao_compra_material GROUP BY id_cotacao_compra_fornecedor) t
 WHERE t.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor;

INSERT INTO orbeq_mat.cotacao_compra_material_log (id_cotacao_compra_material_log, id_cotacao_compra_material,
    data_alteracao, usuario, nome_campo, valor_anterior, valor_atual, observacao)
SELECT 1, m.id_cotacao_compra_material, trunc(sysdate()) - 8 + 14.25 / 24, 'COMPRADOR1', 'VENCEDOR', '11', '8',
       'Fornecedor 8 tem prazo de entrega menor e melhor histórico de qualidade nas últimas entregas.'
  FROM orbeq_mat.cotacao_compra_material m
 WHERE m.id_cotacao_compra_fornecedor = 5 AND m.codigo_material = 2003;

-- Prices the supplier changed itself on the portal (its database user is ORBEQ_WEB).
INSERT INTO orbeq_mat.cotacao_compra_material_log (id_cotacao_compra_material_log, id_cotacao_compra_material,
    data_alteracao, usuario, nome_campo, valor_anterior, valor_atual, observacao)
SELECT 1 + row_number() OVER (ORDER BY m.codigo_material), m.id_cotacao_compra_material,
       trunc(sysdate()) - 9 + 10.5 / 24, 'ORBEQ_WEB', 'VALOR_UNITARIO', '45.00',
       to_char(m.valor_unitario, 'FM999990.00'), NULL
  FROM orbeq_mat.cotacao_compra_material m
 WHERE m.id_cotacao_compra_fornecedor = 5;

INSERT INTO orbeq_mat.cotacao_compra_forma_pagar (id_cotacao_compra_forma_pagar, id_cotacao_compra_fornecedor,
    id_condicao_pagamento_compra) VALUES
    (1, 1, 6), (2, 1, 3), (3, 2, 3), (4, 9, 4), (5, 9, 3), (6, 11, 6), (7, 13, 5), (8, 13, 3);

-- Dates of a quotation changed after the invitation.
INSERT INTO orbeq_mat.hist_alt_cotacao_compra (id_cotacao_compra, data_alteracao, usuario, nome_campo, valor_anterior, valor_atual) VALUES
    (7, trunc(sysdate()) - 18 + 10.5 / 24, 'COMPRADOR1', 'PRAZO_ENTREGA', '10', '15'),
    (7, trunc(sysdate()) - 17 + 16.0 / 24, 'ORBEQ_WEB', 'PRAZO_ENTREGA', '15', '18'),
    (10, trunc(sysdate()) - 27 + 9.0 / 24, 'COMPRADOR1', 'PRAZO_ENTREGA', '15', '20');

INSERT INTO orbeq_mat.participante_compra (ano_processo, numero_processo, codigo_fornecedor, contato)
SELECT c.ano_processo, c.numero_processo, f.codigo_fornecedor, s.nome_vendedor
  FROM orbeq_mat.cotacao_compra_fornecedor f
  JOIN orbeq_mat.cotacao_compra c ON c.id_cotacao_compra = f.id_cotacao_compra
  JOIN orbeq_mat.fornecedor s ON s.codigo_fornecedor = f.codigo_fornecedor;

-- Orders generated at the closing: one per winning supplier, numbered like their workflow key.
-- Order 10 (process 11) is not released yet and its supplier's deposit data lacks the branch
-- digit, so sending it to approval asks for the payment data first.
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra, numero_ordem,
    codigo_empresa, codigo_fornecedor, ano_processo, numero_processo, codigo_indice, data_emissao,
    previsao_entrega, prazo_entrega, sequencial_local_entrega, tipo_frete, frete, desconto, tipo_desconto,
    desconto2, id_condicao_pagamento_compra, workflow, enviada, data_envio, aprovado, data_aprovado,
    data_baixa, direta, usuario_criacao, data_criacao)
SELECT CAST(to_char(e.emissao, 'YYYY') AS numeric), v.numero, v.numero,
       to_char(e.emissao, 'YYYY') || '/' || v.numero,
       p.codigo_empresa, f.codigo_fornecedor, p.ano_processo, p.numero_processo, f.codigo_moeda, e.emissao,
       e.emissao + f.prazo_entrega, f.prazo_entrega, nvl(f.sequencial_local_entrega, p.sequencial_local_entrega),
       f.tipo_frete, f.valor_frete, f.desconto, f.tipo_desconto, nvl(c.desconto, 0),
       f.id_condicao_pagamento_compra, v.workflow, v.enviada,
       CASE WHEN v.enviada = 1 THEN e.emissao + 1 END,
       v.aprovado, CASE WHEN v.aprovado IS NOT NULL THEN e.emissao + 15.5 / 24 END,
       CASE WHEN v.baixa_dias IS NOT NULL THEN trunc(sysdate()) - v.baixa_dias END,
       0, p.codigo_usuario, e.emissao + 11.0 / 24
  FROM (VALUES
        (1, 3, 3, 5, NULL, 1, 0, NULL),
        (2, 5, 8, 8, 'S', 0, 0, NULL),
        (3, 7, 5, 11, 'N', 0, 0, NULL),
        (4, 9, 2, 13, 'S', 0, 1, NULL),
        (5, 10, 11, 13, 'S', 0, 1, NULL),
        (6, 11, 1, 19, 'S', 0, 1, NULL),
        (7, 13, 6, 23, 'S', 0, 1, NULL),
        (8, 14, 12, 26, 'S', 0, 1, NULL),
        (9, 16, 11, 28, 'S', 0, 1, 2),
        (10, 18, 6, 3, NULL, 0, 0, NULL),
        (11, 21, 13, 15, 'S', 0, 1, NULL))
       AS v (numero, participante, fornecedor, dias, aprovado, workflow, enviada, baixa_dias)
  JOIN orbeq_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra_fornecedor = v.participante
  JOIN orbeq_mat.cotacao_compra q ON q.id_cotacao_compra = f.id_cotacao_compra
  JOIN orbeq_mat.processo_compra p ON p.ano_processo = q.ano_processo AND p.numero_processo = q.numero_processo
  LEFT JOIN orbeq_mat.condicao_pagamento_compra c ON c.id_condicao_pagamento_compra = f.id_condicao_pagamento_compra
 CROSS JOIN LATERAL (SELECT trunc(sysdate()) - v.dias AS emissao) e;

-- One item per won material, valued from the winning row as the closing does, and the orders'
-- totals from their items and terms: each order's total is what its winner quoted.
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material,
    codigo_unidade_medida, quantidade, quantidade_gerada, quantidade_recebida, valor_unitario, tipo_ipi,
    percentual_ipi, percentual_icms, valor_ipi, valor_icms_st, acrescimo_valor, desconto_valor, valor_total,
    tipo_aplicacao, marca, tipo_frete, codigo_objeto_custo, aprovado, usuario, data_aprovado)
SELECT row_number() OVER (ORDER BY o.numero_ordem_compra, m.codigo_material),
       o.ano_ordem_compra, o.numero_ordem_compra, m.codigo_material, m.codigo_unidade_medida,
       v.quantidade, v.quantidade, 0, v.valor_unitario, v.tipo_ipi, v.percentual_ipi, v.percentual_icms,
       v.valor_ipi, v.valor_icms_st, v.acrescimo_valor, v.desconto_valor, v.valor_total,
       CASE WHEN s.tipo = 2 THEN 'A' ELSE 'E' END, m.marca, o.tipo_frete, s.codigo_objeto_custo,
       CASE WHEN o.aprovado = 'S' THEN 1 END,
       CASE WHEN o.aprovado = 'S' THEN 'APROVADOR1' END, o.data_aprovado
  FROM orbeq_mat.ordem_compra o
  JOIN orbeq_mat.cotacao_compra q ON q.ano_processo = o.ano_processo AND q.numero_processo = o.numero_processo
  JOIN orbeq_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra = q.id_cotacao_compra
                                             AND f.codigo_fornecedor = o.codigo_fornecedor
  JOIN orbeq_mat.cotacao_compra_material m ON m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
                                           AND m.vencedor = 1
 CROSS JOIN LATERAL pkg_cotacao_compra.item_ordem_vencedor(m.id_cotacao_compra_material) v
  LEFT JOIN LATERAL (SELECT min(r.tipo) AS tipo, min(r.codigo_objeto_custo) AS codigo_objeto_custo
                       FROM orbeq_mat.solicitacao_compra r
                      WHERE r.ano_processo = o.ano_processo AND r.numero_processo = o.numero_processo
                        AND r.codigo_material = m.codigo_material) s ON true
 WHERE o.direta = 0;

DO $$
DECLARE
    o record;
BEGIN
    FOR o IN SELECT ano_ordem_compra, numero_ordem_compra FROM orbeq_mat.ordem_compra WHERE direta = 0
    LOOP
        CALL pkg_cotacao_compra.totaliza_ordem_processo(o.ano_ordem_compra, o.numero_ordem_compra);
    END LOOP;
END
$$;

UPDATE orbeq_mat.solicitacao_compra s
   SET id_item_compra = i.id_item_compra
  FROM orbeq_mat.item_compra i
  JOIN orbeq_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                               AND o.numero_ordem_compra = i.numero_ordem_compra
 WHERE o.ano_processo = s.ano_processo AND o.numero_processo = s.numero_processo
   AND i.codigo_material = s.codigo_material;

-- Instalments of each winning supplier.
INSERT INTO orbeq_mat.pagamento_compra (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento,
    data_vencimento, valor_parcela)
SELECT p.ano_processo, p.numero_processo, p.codigo_fornecedor, p.codigo_forma_pagamento, p.data_vencimento,
       p.valor_parcela
  FROM pg_temp.demo_parcela p
 WHERE p.direta = 0;

-- Receipts: order 7 partly received, order 8 in full; older receipts give the materials'
-- last purchases.
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, data_emissao, data_entrada,
    codigo_empresa, codigo_fornecedor) VALUES
    (1, 45871, trunc(sysdate()) - 5, trunc(sysdate()) - 4, 1, 6),
    (2, 9921, trunc(sysdate()) - 13, trunc(sysdate()) - 12, 1, 12),
    (10, 33012, trunc(sysdate()) - 121, trunc(sysdate()) - 120, 1, 1),
    (11, 7780, trunc(sysdate()) - 96, trunc(sysdate()) - 95, 1, 11),
    (12, 1544, trunc(sysdate()) - 81, trunc(sysdate()) - 80, 1, 3),
    (13, 20451, trunc(sysdate()) - 71, trunc(sysdate()) - 70, 1, 2),
    (14, 88120, trunc(sysdate()) - 61, trunc(sysdate()) - 60, 2, 7),
    (15, 5012, trunc(sysdate()) - 151, trunc(sysdate()) - 150, 1, 5),
    (16, 610, trunc(sysdate()) - 46, trunc(sysdate()) - 45, 1, 8),
    (17, 33597, trunc(sysdate()) - 201, trunc(sysdate()) - 200, 1, 1),
    -- Ten more monthly receipts of sheet steel: twelve in all, more than the last ten shown.
    (30, 34001, trunc(sysdate()) - 230, trunc(sysdate()) - 229, 1, 1),
    (31, 34102, trunc(sysdate()) - 260, trunc(sysdate()) - 259, 1, 2),
    (32, 34203, trunc(sysdate()) - 290, trunc(sysdate()) - 289, 1, 1),
    (33, 34304, trunc(sysdate()) - 320, trunc(sysdate()) - 319, 2, 2),
    (34, 34405, trunc(sysdate()) - 350, trunc(sysdate()) - 349, 1, 1),
    (35, 34506, trunc(sysdate()) - 380, trunc(sysdate()) - 379, 1, 2),
    (36, 34607, trunc(sysdate()) - 410, trunc(sysdate()) - 409, 1, 1),
    (37, 34708, trunc(sysdate()) - 440, trunc(sysdate()) - 439, 1, 2),
    (38, 34809, trunc(sysdate()) - 470, trunc(sysdate()) - 469, 1, 1),
    (39, 34910, trunc(sysdate()) - 500, trunc(sysdate()) - 499, 1, 2);

INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade,
    quantidade_conversao, codigo_unidade_medida, valor_unitario, valor_total)
SELECT v.id, v.nota, v.material, v.quantidade, v.quantidade * v.fator, v.unidade, v.preco,
       round(v.quantidade * v.preco, 2)
  FROM (VALUES
        (1, 1, 5001, 2000, 1, 'UN', 4.35),
        (2, 1, 5002, 25, 1, 'RL', 38.70),
        (3, 2, 2005, 6, 1, 'PC', 189.00),
        (10, 10, 1001, 4000, 1, 'KG', 7.65),
        (11, 11, 1003, 40, 6, 'BR', 105.00),
        (12, 12, 2001, 8, 20, 'BD', 395.00),
        (13, 13, 1004, 40, 100, 'CT', 36.90),
        (14, 13, 1005, 40, 100, 'CT', 21.10),
        (15, 14, 6001, 300, 50, 'SC', 138.00),
        (16, 15, 4001, 150, 1, 'PR', 17.80),
        (17, 16, 2003, 10, 1, 'PC', 40.10),
        (18, 17, 1001, 3500, 1, 'KG', 7.40),
        (30, 30, 1001, 3000, 1, 'KG', 7.35),
        (31, 31, 1001, 2500, 1, 'KG', 7.30),
        (32, 32, 1001, 3000, 1, 'KG', 7.20),
        (33, 33, 1001, 2000, 1, 'KG', 7.25),
        (34, 34, 1001, 3000, 1, 'KG', 7.10),
        (35, 35, 1001, 2800, 1, 'KG', 7.05),
        (36, 36, 1001, 3000, 1, 'KG', 6.95),
        (37, 37, 1001, 2500, 1, 'KG', 6.90),
        (38, 38, 1001, 3000, 1, 'KG', 6.85),
        (39, 39, 1001, 2000, 1, 'KG', 6.80))
       AS v (id, nota, material, quantidade, fator, unidade, preco);

INSERT INTO orbeq_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada)
SELECT o.ano_ordem_compra, o.numero_ordem_compra, v.nota
  FROM (VALUES (7, 1), (8, 2)) AS v (ordem, nota)
  JOIN orbeq_mat.ordem_compra o ON o.numero_ordem_compra = v.ordem;

UPDATE orbeq_mat.item_compra i
   SET quantidade_recebida = e.quantidade
  FROM orbeq_mat.ordem_compra_entregue oe
  JOIN orbeq_mat.item_entrada e ON e.sequencial_nota_entrada = oe.sequencial_nota_entrada
 WHERE oe.ano_ordem_compra = i.ano_ordem_compra AND oe.numero_ordem_compra = i.numero_ordem_compra
   AND e.codigo_material = i.codigo_material;

-- Two earlier partial deliveries of the packaging rolls of order 7: with the receipt
-- above they are the rolls' three latest purchases (still short of the quantity ordered), beside
-- the rolls' free request.
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, data_emissao, data_entrada,
    codigo_empresa, codigo_fornecedor) VALUES
    (18, 45502, trunc(sysdate()) - 17, trunc(sysdate()) - 16, 1, 6),
    (19, 45690, trunc(sysdate()) - 11, trunc(sysdate()) - 10, 1, 6);
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade,
    quantidade_conversao, codigo_unidade_medida, valor_unitario, valor_total) VALUES
    (19, 18, 5002, 10, 10, 'RL', 38.70, 387.00),
    (20, 19, 5002, 20, 20, 'RL', 38.70, 774.00);
INSERT INTO orbeq_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada)
SELECT o.ano_ordem_compra, o.numero_ordem_compra, v.nota
  FROM (VALUES (18), (19)) AS v (nota)
  JOIN orbeq_mat.ordem_compra o ON o.numero_ordem_compra = 7;
UPDATE orbeq_mat.item_compra i
   SET quantidade_recebida = (SELECT sum(e.quantidade)
                                FROM orbeq_mat.ordem_compra_entregue oe
                                JOIN orbeq_mat.item_entrada e ON e.sequencial_nota_entrada = oe.sequencial_nota_entrada
                               WHERE oe.ano_ordem_compra = i.ano_ordem_compra
                                 AND oe.numero_ordem_compra = i.numero_ordem_compra
                                 AND e.codigo_material = i.codigo_material)
 WHERE i.numero_ordem_compra = 7 AND i.codigo_material = 5002;

-- Approvers' answers in the workflow (purchase orders are base table 2).
INSERT INTO orbeq_ger.historico_workflow (id_historico_workflow, id_tabela_base, chave, resposta, username, data)
SELECT row_number() OVER (ORDER BY o.numero_ordem_compra), 2, o.sequencial_ordem_compra,
       CASE o.aprovado WHEN 'S' THEN 'A' ELSE 'R' END, 'APROVADOR1', o.data_aprovado
  FROM orbeq_mat.ordem_compra o
 WHERE o.aprovado IS NOT NULL;

INSERT INTO orbeq_mat.aprovacao_ordem_compra (id_aprovacao_ordem_compra, ano_ordem_compra, sequencial_ordem_compra,
    usuario, data_aprovacao)
SELECT row_number() OVER (ORDER BY o.numero_ordem_compra), o.ano_ordem_compra, o.sequencial_ordem_compra,
       'APROVADOR1', o.data_aprovado
  FROM orbeq_mat.ordem_compra o
 WHERE o.aprovado = 'S';
