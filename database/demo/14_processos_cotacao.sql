-- Purchase processes for the quotation screen, one in each state it shows besides those above
-- (process 1 is quoting, process 11 is closed into orders):
--   14  winners determined, not yet closed (both participants closed with their terms, a winner
--       per material): closing it gives two orders to send to approval
--   15  quoting in two currencies (one participant in reais, one in dollars)

INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao,
    codigo_usuario, codigo_empresa, sequencial_local_entrega, redespacho)
SELECT CAST(to_char(trunc(sysdate()) - v.dias, 'YYYY') AS numeric), v.numero, trunc(sysdate()) - v.dias,
       v.descricao, 'D', 'COMPRADOR1', 1, 1, '0'
  FROM (VALUES (14, 4, 'PAPEL E ÓCULOS DE PROTEÇÃO - VENCEDOR APURADO'),
               (15, 3, 'ROLAMENTOS IMPORTADOS - COTAÇÃO EM DÓLAR'))
       AS v (numero, dias, descricao);

INSERT INTO orbeq_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
SELECT p.numero_processo, p.ano_processo, p.numero_processo
  FROM orbeq_mat.processo_compra p WHERE p.numero_processo IN (14, 15);

INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, id_solicitacao_compra,
    codigo_empresa, codigo_material, codigo_unidade_medida, quantidade, data, previsao_entrega, tipo, forma,
    aprovado, data_aprovacao, autorizante, codigo_usuario, codigo_funcionario, observacao, prioridade,
    ano_processo, numero_processo)
SELECT CAST(to_char(trunc(sysdate()) - 6, 'YYYY') AS numeric), v.numero, v.numero, 1, v.material, v.unidade,
       v.quantidade, trunc(sysdate()) - 6, trunc(sysdate()) + 20, 1, 1, 'S', trunc(sysdate()) - 5,
       'APROVADOR1', 'COMPRADOR1', f.codigo_funcionario, v.observacao, 2, p.ano_processo, p.numero_processo
  FROM (VALUES (901, 14, 3001, 'CX', 20, 'Papel A4 do administrativo.'),
               (902, 14, 4002, 'UN', 50, 'Óculos de proteção da expedição.'),
               (903, 15, 2003, 'PC', 30, 'Rolamentos importados da linha 3.'),
               (904, 15, 2004, 'PC', 12, 'Correias importadas da linha 3.'))
       AS v (numero, processo, material, unidade, quantidade, observacao)
  JOIN orbeq_rh.funcionario f ON f.codigo_funcionario = 4
  JOIN orbeq_mat.processo_compra p ON p.numero_processo = v.processo;

INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
    codigo_fornecedor, ordem, codigo_moeda, tipo_frete, valor_frete, desconto, acrescimo, tipo_desconto,
    tipo_acrescimo, prazo_entrega, data_validade, sequencial_local_entrega, id_condicao_pagamento_compra,
    encerrada, encerrada_web, enviou_proposta, formato_envio)
SELECT v.id, v.processo, v.fornecedor, v.ordem, v.moeda, 'C', 0, 0, 0, 'P', 'P', v.prazo,
       p.data_abertura + 30, p.sequencial_local_entrega, v.condicao, v.encerrada, 0, 1, 'E'
  FROM (VALUES (23, 14, 4, 1, 1, 5, 4, 1),
               (24, 14, 5, 2, 1, 7, 2, 1),
               (25, 15, 8, 1, 1, 10, NULL, 0),
               (26, 15, 9, 2, 2, 30, NULL, 0))
       AS v (id, processo, fornecedor, ordem, moeda, prazo, condicao, encerrada)
  JOIN orbeq_mat.processo_compra p ON p.numero_processo = v.processo;

-- Prices with 12% ICMS, each row's total with its tax as the quotation grid computes it.
INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material, id_cotacao_compra_fornecedor,
    codigo_material, codigo_unidade_medida, quantidade, quantidade_compra, valor_unitario, tipo_imposto,
    valor_imposto, percentual_icms, valor_acrescimo, valor_desconto, valor_icms_st, valor_total, vencedor)
SELECT 100 + row_number() OVER (ORDER BY v.participante, v.material), v.participante, v.material,
       v.unidade, v.quantidade, v.quantidade, v.preco, 'P', 0, 12, 0, 0, 0,
       round(v.quantidade * v.preco * 1.12, 2), v.vencedor
  FROM (VALUES (23, 3001, 'CX', 20, 189.00, 1),
               (23, 4002, 'UN', 50, 13.20, 0),
               (24, 3001, 'CX', 20, 195.50, 0),
               (24, 4002, 'UN', 50, 12.60, 1),
               (25, 2003, 'PC', 30, 44.90, 0),
               (25, 2004, 'PC', 12, 32.00, 0),
               (26, 2003, 'PC', 30, 7.80, 0),
               (26, 2004, 'PC', 12, 6.40, 0))
       AS v (participante, material, unidade, quantidade, preco, vencedor);

UPDATE orbeq_mat.cotacao_compra_fornecedor f
   SET valor_total = t.total
  FROM (SELECT id_cotacao_compra_fornecedor, sum(valor_total) AS total
          FROM orbeq_mat.cotacao_compra_material GROUP BY id_cotacao_compra_fornecedor) t
 WHERE t.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
   AND f.id_cotacao_compra IN (14, 15);

-- A supplier whose entity was inactivated without blocking the supplier: the participant picker
-- lists it and refuses it when chosen.
INSERT INTO orbeq_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, fone, e_mail, ativa, tipo_pessoa)
VALUES (1014, 1014, 'ROLAMENTOS PAMPA IMPORTADORA LTDA', 'PAMPA ROLAMENTOS', '(51) 3011-4545',
        'vendas@pamparolamentos.example', 0, 'J');
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, cgc,
    cidade, fone, e_mail, nome_vendedor, bloqueado)
VALUES (14, 1014, 'ROLAMENTOS PAMPA IMPORTADORA LTDA', 'PAMPA ROLAMENTOS', '47.812.369/0001-05',
        'PORTO ALEGRE', '(51) 3011-4545', 'vendas@pamparolamentos.example', 'ANDRÉ PAMPLONA', 0);
