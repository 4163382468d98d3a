-- Supplier credits from goods returned: open ones a buyer can match against payables, and one
-- already identified against a paid title.

INSERT INTO orbeq_mat.nota_saida (sequencial_nota_saida, codigo_indice, codigo_empresa) VALUES
    (1, 1, 1),
    (2, 1, 1),
    (3, 1, 2);

INSERT INTO orbeq_mat.nota_devolucao (id_nota_devolucao, numero_nota_saida, sequencial_nota_saida) VALUES
    (1, 5120, 1),
    (2, 5133, 2),
    (3, 870, 3);

INSERT INTO orbeq_fin.credito_pagar (id_credito_pagar, data, codigo_fornecedor, codigo_tipo_baixa, valor,
    id_nota_devolucao, data_identificacao, usuario_identificacao) VALUES
    (1, trunc(sysdate()) - 40, 1, 3, 1530.00, 1, NULL, NULL),
    (2, trunc(sysdate()) - 25, 11, 3, 412.80, 2, NULL, NULL),
    (3, trunc(sysdate()) - 70, 7, 3, 2760.00, 3, trunc(sysdate()) - 60, 'COMPRADOR1'),
    (4, trunc(sysdate()) - 15, 3, 2, 250.00, NULL, NULL, NULL);

INSERT INTO orbeq_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, valor, data_vencimento,
    sequencial_especie_titulo) VALUES
    (1, '33012/1', 30600.00, trunc(sysdate()) - 75, 1),
    (2, '88120/1', 41400.00, trunc(sysdate()) - 50, 1),
    (3, '7780/1', 4200.00, trunc(sysdate()) + 5, 1),
    (4, '1544/1', 3160.00, trunc(sysdate()) + 12, 2);

INSERT INTO orbeq_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data,
    valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2,
    conta_acrescimo1, conta_acrescimo2, conta_desconto1, conta_desconto2) VALUES
    (1, 1, 1, trunc(sysdate()) - 75, 30600.00, 30600.00, 0, 0, 0, 0, NULL, NULL, NULL, NULL),
    (2, 2, 2, trunc(sysdate()) - 60, 41400.00, 38640.00, 0, 0, 2760.00, 0, NULL, NULL, 622, NULL);

INSERT INTO orbeq_fin.credito_pagar_identificado (id_credito_pagar_identificado, id_credito_pagar, id_pagamento_fatura) VALUES
    (1, 3, 2);
