-- Direct purchase orders in each state the direct order list shows, with items, the cost
-- lines of direct-application items, instalments, a receipt divergence and an order received
-- in full. Orders 20 and 21 wait to be closed; once 21 is in the workflow, its answer can be given
-- from psql as the cluster's owner: SELECT orbeq_ger.responde_workflow_teste(21, 'A', 'APROVADOR1')
-- ('R' refuses it).

INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra, numero_ordem,
    codigo_empresa, codigo_fornecedor, id_categoria_compra_direta, codigo_indice, data_emissao,
    previsao_entrega, prazo_entrega, sequencial_local_entrega, sequencial_transportadora, tipo_frete, frete,
    desconto, tipo_desconto, desconto2, id_condicao_pagamento_compra, observacao, workflow, enviada,
    data_envio, aprovado, data_aprovado, direta, origem, usuario_criacao, data_criacao)
SELECT CAST(to_char(e.emissao, 'YYYY') AS numeric), v.numero, v.numero, to_char(e.emissao, 'YYYY') || '/' || v.numero,
       v.empresa, v.fornecedor, v.categoria, 1, e.emissao, e.emissao + v.prazo, v.prazo, v.local_entrega,
       v.transportadora, v.frete, v.valor_frete, 0, 'P', 0, v.condicao, v.observacao, v.workflow, v.enviada,
       CASE WHEN v.enviada = 1 THEN e.emissao + 1 END,
       v.aprovado, CASE WHEN v.aprovado IS NOT NULL THEN e.emissao + 16.0 / 24 END,
       1, 'C', v.usuario, e.emissao + 10.0 / 24
  FROM (VALUES
        (12, 1, 4, 3, 2, 5, 2, 1, NULL, 'C', 0, NULL, 0, 0, 'COMPRADOR2', NULL),
        (13, 1, 5, 4, 4, 7, 1, 1, NULL, 'C', 0, NULL, 1, 0, 'COMPRADOR1',
         E'Protetores auriculares para a campanha de segurança.\nEstoque zerado na caldeiraria.'),
        (14, 1, 8, 2, 6, 10, 3, 1, 1, 'F', 85, 'S', 0, 0, 'COMPRADOR1', NULL),
        (15, 1, 12, 3, 8, 15, 2, 1, NULL, 'C', 0, 'S', 0, 1, 'COMPRADOR1', NULL),
        (16, 1, 9, 5, 10, 5, 1, 1, NULL, 'R', 0, 'N', 0, 0, 'COMPRADOR1', 'Troca de rolamentos com mão de obra terceirizada.'),
        (17, 1, 2, 4, 20, 10, 4, 1, 2, 'F', 60, 'S', 0, 1, 'COMPRADOR1', 'Arruelas para atender a parada programada da linha 1.'),
        (18, 2, 6, 3, 3, 12, 4, 3, NULL, 'C', 0, NULL, 0, 0, 'COMPRADOR2', NULL),
        (19, 1, 8, 2, 52, 7, 2, 1, NULL, 'C', 0, 'S', 0, 1, 'COMPRADOR1', 'Reposição do estoque de rolamentos.'),
        -- Pending, ready to close: the grease within COMPRADOR1's limit, the steel bars for
        -- COMPRADOR3, whose closing sends them to the workflow.
        (20, 1, 3, 2, 1, 10, 2, 1, NULL, 'C', 0, NULL, 0, 0, 'COMPRADOR1',
         'Graxa para a lubrificação preventiva do mês.'),
        (21, 1, 1, 2, 1, 20, 4, 1, NULL, 'C', 0, NULL, 0, 0, 'COMPRADOR3',
         'Barras para o estoque do trimestre.'))
       AS v (numero, empresa, fornecedor, categoria, dias, prazo, condicao, local_entrega, transportadora,
             frete, valor_frete, aprovado, workflow, enviada, usuario, observacao)
 CROSS JOIN LATERAL (SELECT trunc(sysdate()) - v.dias AS emissao) e;

INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material,
    codigo_unidade_medida, quantidade, quantidade_gerada, quantidade_recebida, valor_unitario, tipo_ipi,
    percentual_ipi, percentual_icms, valor_ipi, valor_icms_st, valor_total, tipo_aplicacao, codigo_objeto_custo,
    aprovado, usuario, data_aprovado)
SELECT v.id, o.ano_ordem_compra, o.numero_ordem_compra, v.material, v.unidade, v.quantidade, v.quantidade, 0,
       v.preco, 'P', v.ipi, v.icms, round(round(v.quantidade * v.preco, 2) * v.ipi / 100, 2), 0,
       round(v.quantidade * v.preco, 2), v.aplicacao, v.objeto,
       CASE WHEN o.aprovado = 'S' THEN 1 END,
       CASE WHEN o.aprovado = 'S' THEN 'APROVADOR1' END, o.data_aprovado
  FROM (VALUES
        (101, 12, 3001, 'CX', 8, 245.00, 0, 18, 'A', 103),
        (102, 13, 4003, 'PR', 300, 3.20, 0, 18, 'A', 101),
        (103, 13, 4001, 'PR', 100, 19.10, 0, 18, 'A', 102),
        (104, 14, 2004, 'PC', 12, 30.90, 10, 12, 'E', NULL),
        (105, 15, 2005, 'PC', 4, 192.00, 15, 18, 'A', 102),
        (106, 16, 2003, 'PC', 10, 44.00, 10, 12, 'A', 102),
        (107, 17, 1006, 'PC', 5000, 0.18, 0, 12, 'E', NULL),
        (108, 18, 5002, 'RL', 20, 39.90, 0, 12, 'A', 202),
        (109, 19, 2003, 'PC', 10, 40.10, 10, 12, 'E', NULL),
        (110, 20, 2002, 'KG', 20, 38.40, 0, 18, 'E', NULL),
        (111, 21, 1002, 'KG', 2000, 14.90, 5, 12, 'E', NULL))
       AS v (id, ordem, material, unidade, quantidade, preco, ipi, icms, aplicacao, objeto)
  JOIN orbeq_mat.ordem_compra o ON o.numero_ordem_compra = v.ordem;

-- The approved order of the bearings is bought in dollars.
UPDATE orbeq_mat.ordem_compra SET codigo_indice = 2 WHERE numero_ordem_compra = 14;

-- A direct order's total is its items with their taxes, plus freight.
UPDATE orbeq_mat.ordem_compra o
   SET valor_total = t.total + t.ipi + nvl(o.frete, 0), ipi = t.ipi
  FROM (SELECT ano_ordem_compra, numero_ordem_compra, sum(valor_total) AS total, sum(valor_ipi) AS ipi
          FROM orbeq_mat.item_compra GROUP BY ano_ordem_compra, numero_ordem_compra) t
 WHERE t.ano_ordem_compra = o.ano_ordem_compra AND t.numero_ordem_compra = o.numero_ordem_compra
   AND o.direta = 1;

-- Cost lines of the direct-application items; the hearing protectors are split between two
-- cost objects.
INSERT INTO orbeq_mat.item_compra_custo (id_item_compra_custo, id_item_compra, codigo_empenho, codigo_objeto_custo, valor)
SELECT v.id, v.item, v.empenho, v.objeto, round(i.valor_total * v.percentual / 100, 2)
  FROM (VALUES
        (1, 101, 3110103, 103, 100),
        (2, 102, 3110104, 101, 50),
        (3, 102, 3110104, 104, 50),
        (4, 103, 3110104, 102, 100),
        (5, 105, 3110102, 102, 100),
        (6, 106, 3110102, 102, 100),
        (7, 108, 3110105, 202, 100))
       AS v (id, item, empenho, objeto, percentual)
  JOIN orbeq_mat.item_compra i ON i.id_item_compra = v.item;

INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, numero_ordem_compra,
    codigo_forma_pagamento, data, percentual_pagamento, data_vencimento, valor_parcela, gerar_adiantamento)
SELECT row_number() OVER (ORDER BY p.numero_ordem_compra, p.ordem), p.ano_ordem_compra, p.numero_ordem_compra,
       p.codigo_forma_pagamento, p.data, p.percentual_pagamento, p.data_vencimento, p.valor_parcela,
       p.gerar_adiantamento
  FROM pg_temp.demo_parcela p
 WHERE p.direta = 1;

UPDATE orbeq_mat.item_compra i SET quantidade_recebida = 0
 WHERE i.numero_ordem_compra = 17;

-- The bearings' order came in full with the receipt of 45 days ago: the last purchase the
-- history of the free bearings request shows.
INSERT INTO orbeq_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada)
SELECT o.ano_ordem_compra, o.numero_ordem_compra, 16
  FROM orbeq_mat.ordem_compra o WHERE o.numero_ordem_compra = 19;

UPDATE orbeq_mat.item_compra i SET quantidade_recebida = i.quantidade
 WHERE i.numero_ordem_compra = 19;

-- A divergence of the late order, waiting for its justification.
INSERT INTO orbeq_mat.nota_entrada_ocorrencia (id_nota_entrada_ocorrencia, ano_ordem_compra, numero_ordem_compra, situacao)
SELECT 1, o.ano_ordem_compra, o.numero_ordem_compra, 'P'
  FROM orbeq_mat.ordem_compra o WHERE o.numero_ordem_compra = 17;

INSERT INTO orbeq_mat.nota_entrada_ocorr_item (id_nota_entrada_ocorr_item, id_nota_entrada_ocorrencia,
    id_nota_entrada_divergencia, id_ocorrencias_compras, tipo_divergencia, situacao, justificativa,
    usuario_criacao, data_criacao, usuario_aprovacao, data_aprovacao) VALUES
    (1, 1, 1, 1, 'NO', 'P', NULL, 'COMPRADOR1', trunc(sysdate()) - 2 + 9.0 / 24, NULL, NULL),
    (2, 1, 2, 2, 'NF', 'A', 'Reajuste de preço comunicado pelo fornecedor.', 'COMPRADOR1',
     trunc(sysdate()) - 2 + 9.0 / 24, 'APROVADOR1', trunc(sysdate()) - 1 + 14.0 / 24);

INSERT INTO orbeq_mat.nota_entrada_ocorr_log (id_nota_entrada_ocorr_log, id_nota_entrada_ocorrencia, descricao,
    data, usuario, nome_terminal, situacao) VALUES
    (1, 1, 'OCORRÊNCIA GERADA NA RECEPÇÃO', trunc(sysdate()) - 2 + 9.0 / 24, 'COMPRADOR1', 'RECEPCAO01', 'P'),
    (2, 1, 'DIVERGÊNCIA DE PREÇO APROVADA', trunc(sysdate()) - 1 + 14.0 / 24, 'APROVADOR1', 'COMPRAS02', 'P');

INSERT INTO orbeq_ger.historico_workflow (id_historico_workflow, id_tabela_base, chave, resposta, username, data)
SELECT 100 + row_number() OVER (ORDER BY o.numero_ordem_compra), 2, o.sequencial_ordem_compra,
       CASE o.aprovado WHEN 'S' THEN 'A' ELSE 'R' END, 'APROVADOR1', o.data_aprovado
  FROM orbeq_mat.ordem_compra o
 WHERE o.direta = 1 AND o.aprovado IS NOT NULL;
