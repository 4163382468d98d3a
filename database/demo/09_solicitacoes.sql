-- Purchase requests: those later grouped into the demo processes, approved ones still free to
-- be picked into a process, some awaiting approval, one refused, one written off and one of a
-- form that cannot be picked. Years follow the request dates.

INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, id_solicitacao_compra,
    codigo_empresa, codigo_material, codigo_unidade_medida, quantidade, marca, data, previsao_entrega,
    tipo, forma, aprovado, data_aprovacao, autorizante, codigo_usuario, codigo_funcionario,
    codigo_objeto_custo, codigo_objeto_custo_orcamento, codigo_empenho, observacao, uso_interno,
    prioridade, codigo_almoxarifado, sequencial_ordem_servico, data_baixa, usuario_baixa)
SELECT CAST(to_char(d.data, 'YYYY') AS numeric), v.numero, v.numero,
       v.empresa, v.material, v.unidade, v.quantidade, v.marca, d.data,
       trunc(d.data) + nvl(m.lead_time, 0) + 5,
       v.tipo, v.forma, v.aprovado,
       CASE WHEN v.aprovado IN ('S', 'N') THEN d.data + 1 END,
       CASE WHEN v.aprovado IN ('S', 'N') THEN 'APROVADOR1' END,
       f.username, v.funcionario,
       v.objeto, v.objeto, v.empenho, v.observacao, v.uso_interno,
       v.prioridade, m.codigo_almoxarifado, v.ordem_servico,
       CASE WHEN v.baixa THEN trunc(sysdate()) - 1 END,
       CASE WHEN v.baixa THEN 'COMPRADOR1' END
  FROM (VALUES
        -- grouped into processes later
        (1, 35, 1, 1001, 'KG', 3000, NULL, 1, 1, 'S', 4, NULL, NULL, 'Reposição do estoque de chapas para a linha de prensas.', NULL, 2, NULL, false),
        (2, 35, 1, 1003, 'BR', 20, NULL, 1, 1, 'S', 4, NULL, NULL, 'Estrutura dos novos carrinhos de transporte interno.', NULL, 2, NULL, false),
        (3, 33, 1, 3001, 'CX', 15, NULL, 2, 1, 'S', 1, 103, 3110103, 'Reposição mensal do administrativo.', NULL, 3, NULL, false),
        (4, 40, 1, 2001, 'BD', 10, 'SERRANO', 2, 1, 'S', 5, 102, 3110102, 'Troca de óleo das prensas hidráulicas.', 'OS de preventiva', 2, 1, false),
        (5, 40, 1, 2002, 'KG', 40, NULL, 2, 1, 'S', 5, 102, 3110102, 'Lubrificação dos mancais.', NULL, 2, 1, false),
        (6, 42, 1, 2003, 'PC', 20, NULL, 2, 1, 'S', 5, 102, 3110102, 'Rolamentos da esteira 05.', NULL, 1, 2, false),
        (7, 42, 1, 2004, 'PC', 10, NULL, 2, 1, 'S', 5, 102, 3110102, 'Correias dos exaustores.', NULL, 2, 2, false),
        (8, 44, 1, 4001, 'PR', 200, NULL, 2, 1, 'S', 4, 101, 3110104, 'EPI da caldeiraria.', NULL, 2, NULL, false),
        (9, 44, 1, 4002, 'UN', 100, NULL, 2, 1, 'S', 4, 101, 3110104, 'EPI da caldeiraria.', NULL, 2, NULL, false),
        (10, 46, 1, 1004, 'CT', 50, NULL, 1, 1, 'S', 4, NULL, NULL, 'Estoque mínimo atingido.', NULL, 2, NULL, false),
        (11, 46, 1, 1005, 'CT', 50, NULL, 1, 1, 'S', 4, NULL, NULL, 'Estoque mínimo atingido.', NULL, 2, NULL, false),
        (12, 52, 1, 1001, 'KG', 5000, NULL, 1, 1, 'S', 4, NULL, NULL, 'Pedido do cliente 2231 - lote de 400 peças.', NULL, 1, NULL, false),
        (13, 56, 1, 5001, 'UN', 2000, NULL, 1, 1, 'S', 4, NULL, NULL, 'Embalagem da expedição.', NULL, 2, NULL, false),
        (14, 56, 1, 5002, 'RL', 60, NULL, 1, 1, 'S', 4, NULL, NULL, 'Embalagem da expedição.', NULL, 2, NULL, false),
        (15, 59, 1, 2005, 'PC', 6, NULL, 2, 1, 'S', 5, 102, 3110102, 'Painel elétrico da solda.', NULL, 1, 3, false),
        (16, 61, 1, 1003, 'BR', 60, NULL, 1, 1, 'S', 4, NULL, NULL, 'Estrutura do mezanino.', NULL, 2, NULL, false),
        (17, 36, 1, 2001, 'BD', 5, NULL, 2, 1, 'S', 5, 102, 3110102, 'Reserva para a filial.', NULL, 3, NULL, false),
        (18, 36, 1, 2002, 'KG', 20, NULL, 2, 1, 'S', 5, 102, 3110102, 'Reserva para a filial.', NULL, 3, NULL, false),
        (19, 37, 2, 6001, 'SC', 400, NULL, 1, 1, 'S', 3, NULL, NULL, 'Programação de produção do mês.', NULL, 2, NULL, false),
        (20, 37, 2, 6002, 'SC', 200, NULL, 1, 1, 'S', 3, NULL, NULL, 'Programação de produção do mês.', NULL, 2, NULL, false),
        (21, 48, 2, 6003, 'KG', 150, NULL, 1, 1, 'S', 3, NULL, NULL, 'Programação de produção do mês.', NULL, 2, NULL, false),
        -- approved and free to be picked into a process
        (22, 6, 1, 1002, 'BR', 10, NULL, 1, 1, 'S', 4, NULL, NULL, 'Eixos para a manutenção das roscas transportadoras.', 'Urgente', 1, NULL, false),
        (23, 5, 1, 1006, 'PC', 3000, NULL, 1, 1, 'S', 4, NULL, NULL, 'Estoque mínimo atingido.', NULL, 2, NULL, false),
        (24, 4, 1, 2003, 'PC', 8, 'SKR', 2, 1, 'S', 5, 102, 3110102, 'Reserva de rolamentos.', NULL, 2, 2, false),
        (25, 4, 1, 4003, 'PR', 300, NULL, 2, 1, 'S', 4, 101, 3110104, 'Campanha de proteção auditiva.', NULL, 3, NULL, false),
        (26, 3, 1, 3001, 'CX', 10, NULL, 2, 1, 'S', 1, 103, 3110103, 'Reposição do administrativo.', NULL, 3, NULL, false),
        (27, 2, 1, 5002, 'RL', 30, NULL, 1, 1, 'S', 4, NULL, NULL, 'Embalagem da expedição.', NULL, 2, NULL, false),
        (28, 3, 2, 6002, 'SC', 100, NULL, 1, 1, 'S', 3, NULL, NULL, 'Complemento da programação.', NULL, 2, NULL, false),
        (29, 2, 2, 6003, 'KG', 50, NULL, 1, 1, 'S', 3, NULL, NULL, 'Complemento da programação.', NULL, 1, NULL, false),
        (30, 2, 3, 1004, 'CT', 20, NULL, 1, 1, 'S', 1, NULL, NULL, 'Estoque da filial.', NULL, 2, NULL, false),
        -- awaiting approval
        (31, 1, 1, 2005, 'PC', 2, NULL, 2, 1, 'P', 5, 102, 3110102, 'Contatores de reserva.', NULL, 2, NULL, false),
        (32, 1, 1, 4002, 'UN', 50, NULL, 2, 1, 'P', 2, 104, 3110104, 'EPI do laboratório.', NULL, 3, NULL, false),
        (33, 1, 2, 6001, 'SC', 100, NULL, 1, 1, 'P', 3, NULL, NULL, 'Pedido extra de produção.', NULL, 2, NULL, false),
        -- refused, written off, and of another form
        (34, 9, 1, 2004, 'PC', 20, NULL, 2, 1, 'N', 5, 102, 3110102, 'Correias reserva.', 'Já existe estoque suficiente.', 3, NULL, false),
        (35, 20, 1, 3002, 'CX', 2, NULL, 2, 1, 'S', 2, 103, 3110103, 'Canetas do administrativo.', NULL, 3, NULL, true),
        (36, 7, 1, 1001, 'KG', 1000, NULL, 1, 2, 'S', 1, NULL, NULL, 'Solicitação de contrato anual.', NULL, 2, NULL, false))
       AS v (numero, dias, empresa, material, unidade, quantidade, marca, tipo, forma, aprovado,
             funcionario, objeto, empenho, observacao, uso_interno, prioridade, ordem_servico, baixa)
  JOIN orbeq_mat.material m ON m.codigo_material = v.material
  JOIN orbeq_rh.funcionario f0 ON f0.codigo_funcionario = v.funcionario
  -- the request is keyed in by a buyer when its requester has no login
  JOIN orbeq_rh.funcionario f ON f.codigo_funcionario = CASE WHEN f0.username IS NULL THEN 1 ELSE v.funcionario END
 CROSS JOIN LATERAL (SELECT trunc(sysdate()) - v.dias + 9.5 / 24 AS data) d;

INSERT INTO orbeq_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao, numero_solicitacao,
    nome_arquivo, observacao, anexo, enviar_fornecedor, usuario, data)
SELECT v.id, s.ano_solicitacao, s.numero_solicitacao, v.nome, v.observacao,
       convert_to(v.conteudo, 'UTF8'), v.enviar, 'COMPRADOR1', trunc(s.data)
  FROM (VALUES
        (1, 6, 'especificacao_rolamentos.txt', 'Especificação técnica',
         E'Rolamento 6205-2RS folga C3, vedação dupla de borracha.\nAplicação: esteira transportadora 05.\n', 1),
        (2, 12, 'desenho_peca_2231.txt', 'Desenho da peça do cliente',
         E'Peça 2231 - chapa 3,00 mm, corte a laser, dobra a 90 graus.\n', 1),
        (3, 12, 'aprovacao_interna.txt', 'Aprovação da diretoria',
         E'Compra aprovada em reunião de diretoria.\n', 0))
       AS v (id, numero, nome, observacao, conteudo, enviar)
  JOIN orbeq_mat.solicitacao_compra s ON s.numero_solicitacao = v.numero;
