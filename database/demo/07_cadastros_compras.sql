-- Purchasing registers: forms of payment and payment conditions (instalments adding up to
-- 100 %), direct-order categories, delivery places, conditions of supply, value limits,
-- supply contracts and the receipt-divergence registers.

INSERT INTO orbeq_mat.forma_pagamento (codigo_forma_pagamento, descricao, tipo, data, dias) VALUES
    (1, 'À VISTA', 'VI', 0, 0),
    (2, '28 DIAS', 'PR', 0, 28),
    (3, '30 DIAS', 'PR', 0, 30),
    (4, '45 DIAS', 'PR', 0, 45),
    (5, '60 DIAS', 'PR', 0, 60),
    (6, '90 DIAS', 'PR', 0, 90),
    (7, 'ANTECIPADO', 'AN', 0, 0),
    (8, 'DATA FIXA', 'PR', 1, NULL);

INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto, codigo_fornecedor) VALUES
    (1, 'À VISTA', 0, NULL),
    (2, '28 DIAS', 0, NULL),
    (3, '30/60/90 DIAS', 0, NULL),
    (4, '30/60 DIAS', 0, NULL),
    (5, '30% ANTECIPADO + 70% EM 30 DIAS', 0, NULL),
    (6, '45 DIAS - AÇOS PAMPEIRO (2% DE DESCONTO)', 2, 1),
    (7, 'DATA FIXA - FECHAMENTO DO MÊS', 0, NULL);

INSERT INTO orbeq_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra_i, id_condicao_pagamento_compra,
    codigo_forma_pagamento, percentual_pagamento, data, gerar_adiantamento) VALUES
    (1, 1, 1, 100, NULL, 0),
    (2, 2, 2, 100, NULL, 0),
    (3, 3, 3, 33.3333, NULL, 0),
    (4, 3, 5, 33.3333, NULL, 0),
    (5, 3, 6, 33.3334, NULL, 0),
    (6, 4, 3, 50, NULL, 0),
    (7, 4, 5, 50, NULL, 0),
    (8, 5, 7, 30, NULL, 1),
    (9, 5, 3, 70, NULL, NULL),
    (10, 6, 4, 100, NULL, 0),
    (11, 7, 8, 100, CAST(last_day(add_months(trunc(sysdate()), 1)) AS oracle.date), 0);

-- Category 1 is refused by the direct-order screen; 2 is its default.
INSERT INTO orbeq_mat.categoria_compra_direta (id_categoria_compra_direta, codigo, descricao, solicita_justificativa, aplicacao) VALUES
    (1, 'GER', 'GERAL - NÃO UTILIZAR', 0, 'ESTOQUE'),
    (2, 'EST', 'COMPRA PARA ESTOQUE', 0, 'ESTOQUE'),
    (3, 'APD', 'APLICAÇÃO DIRETA', 0, 'APLICACAO DIRETA'),
    (4, 'EMG', 'COMPRA EMERGENCIAL', 1, 'DIRETA'),
    (5, 'SRV', 'SERVIÇOS E REPAROS', 1, 'APLICACAO DIRETA');

INSERT INTO orbeq_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default, endereco, bairro,
    cep, codigo_cidade, cgc, inscricao_estadual) VALUES
    (1, 'MATRIZ - RECEBIMENTO DE MATERIAIS', 1, 'RUA DOS METALÚRGICOS, 1450 - PORTÃO 3', 'DISTRITO INDUSTRIAL',
     '95112-000', 1, '48.372.615/0001-75', '029/0471235'),
    (2, 'FILIAL FARROUPILHA', 0, 'RODOVIA RS-122, KM 60', 'VILA ESPERANÇA', '95180-000', 3,
     '48.372.615/0002-56', '029/0534127'),
    (3, 'VALE VERDE - DOCA DE INSUMOS', 0, 'AVENIDA DAS INDÚSTRIAS, 3200', 'EFAPI', '89809-000', 2,
     '57.281.934/0001-66', '254.118.330');

INSERT INTO orbeq_mat.condicoes_compra (codigo_empresa, codigo_condicao_compra, descricao) VALUES
    (1, 1, 'O número da Ordem de Compra deve constar na nota fiscal. Mercadorias entregues em desacordo com '
           'o pedido serão devolvidas às custas do fornecedor.'),
    (1, 2, 'Recebimento de materiais de segunda a sexta-feira, das 7h30 às 11h30 e das 13h às 16h30.'),
    (2, 1, 'Insumos alimentícios somente com laudo de análise e fornecedor homologado. Veículos devem '
           'estar limpos e sem odores.'),
    (3, 1, 'O número da Ordem de Compra deve constar na nota fiscal.');

-- Ordinary value limits and their users; a special limit for bearings and transmission.
INSERT INTO orbeq_mat.alcada (sequencial_alcada, codigo_empresa, valor_limite, numero_assinatura_eletronica, imprime) VALUES
    (1, 1, 5000, 1, 1),
    (2, 1, 50000, 2, 1),
    (3, 2, 10000, 1, 0),
    (4, 3, 8000, 1, 1);

INSERT INTO orbeq_mat.usuario_alcada (sequencial_alcada, codigo_usuario, prioridade) VALUES
    (1, 'COMPRADOR1', 1),
    (2, 'APROVADOR1', 1),
    (2, 'COMPRADOR1', 2),
    (3, 'APROVADOR1', 1),
    (4, 'APROVADOR1', 1);

INSERT INTO orbeq_mat.alcada_especial (sequencial_alcada_especial, codigo_empresa, codigo_familia, codigo_grupo,
    valor_limite, numero_assinatura_eletronica, imprime_condicoes) VALUES
    (1, 1, 2, 2, 20000, 1, 1);

INSERT INTO orbeq_mat.usuario_alcada_especial (sequencial_alcada_especial, codigo_usuario, prioridade) VALUES
    (1, 'APROVADOR1', 1);

-- A contract in force for fasteners and an expired one for steel.
INSERT INTO orbeq_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_validade,
    tipo_frete, prazo_entrega, id_condicao_pagamento_compra, sequencial_local_entrega) VALUES
    (1, 2, 1, trunc(sysdate()) + 180, 'C', 7, 4, 1),
    (2, 1, 1, trunc(sysdate()) - 20, 'F', 20, 6, 1);

INSERT INTO orbeq_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, id_contrato_fornecedor, codigo_material,
    valor_unitario, valor_imposto) VALUES
    (1, 1, 1004, 38.50000, 0),
    (2, 1, 1005, 22.00000, 0),
    (3, 2, 1001, 7.85000, 5),
    -- Washers are under the contract too: picking their free request into a process where the
    -- supplier does not take part yet brings the supplier in.
    (4, 1, 1006, 0.12000, 0);

INSERT INTO orbeq_mat.nota_entrada_parametros (codigo_empresa, utiliza_console_divergencia) VALUES
    (1, 1),
    (2, 0);

INSERT INTO orbeq_mat.nota_entrada_divergencia (id_nota_entrada_divergencia, descricao) VALUES
    (1, 'QUANTIDADE DIVERGENTE'),
    (2, 'PREÇO DIVERGENTE'),
    (3, 'PRODUTO NÃO PEDIDO');

INSERT INTO orbeq_mat.ocorrencias_compras (id_ocorrencias_compras, descricao, necessita_justificativa,
    necessita_aprovacao, operacao) VALUES
    (1, 'ENTREGA PARCIAL', 1, 0, 'Q'),
    (2, 'PREÇO ACIMA DO PEDIDO', 1, 1, 'P'),
    (3, 'ITEM SUBSTITUÍDO PELO FORNECEDOR', 1, 1, 'S');
