-- Cost objects, commitment accounts and ledger accounts, the accounts each family and group
-- may use, and the distribution tables of direct-application items.

INSERT INTO orbeq_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
    (101, 'PRODUÇÃO - CALDEIRARIA', 1),
    (102, 'MANUTENÇÃO INDUSTRIAL', 1),
    (103, 'ADMINISTRATIVO', 1),
    (104, 'CONTROLE DE QUALIDADE', 1),
    (105, 'PROJETO AMPLIAÇÃO LINHA 2', 1),
    (199, 'CENTRO DE CUSTO ENCERRADO', 0),
    (201, 'PRODUÇÃO - PANIFICAÇÃO', 1),
    (202, 'LOGÍSTICA E EXPEDIÇÃO', 1);

INSERT INTO orbeq_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES
    (1, 'DESPESAS OPERACIONAIS', 'D'),
    (2, 'INVESTIMENTOS', 'I'),
    (3, 'RECUPERAÇÃO DE DESPESAS', 'R');

INSERT INTO orbeq_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho) VALUES
    (3110101, 'MATERIAL DE CONSUMO INDUSTRIAL', 1, 0, 1),
    (3110102, 'MATERIAL DE MANUTENÇÃO', 1, 0, 1),
    (3110103, 'MATERIAL DE ESCRITÓRIO', 1, 0, 1),
    (3110104, 'EQUIPAMENTOS DE PROTEÇÃO INDIVIDUAL', 1, 0, 1),
    (3110105, 'EMBALAGENS', 1, 0, 1),
    (3110199, 'MATERIAIS DIVERSOS (INATIVA)', 0, 0, 1),
    (1230101, 'MÁQUINAS E EQUIPAMENTOS', 1, 1, 2);

INSERT INTO orbeq_fis.conta_contabil (codigo_conta_contabil, conta, classificacao, descricao, codigo_empresa,
    possui_centro_custo, ativa, visivel_financeiro, codigo_conta_contabil_pai) VALUES
    (600, 3110100, '3.1.1.01', 'MATERIAIS APLICADOS', 1, 0, 1, 0, NULL),
    (601, 3110101, '3.1.1.01.01', 'MATERIAL DE CONSUMO INDUSTRIAL', 1, 1, 1, 1, 600),
    (602, 3110102, '3.1.1.01.02', 'MATERIAL DE MANUTENÇÃO', 1, 1, 1, 1, 600),
    (603, 3110103, '3.1.1.01.03', 'MATERIAL DE ESCRITÓRIO', 1, 1, 1, 1, 600),
    (605, 3110104, '3.1.1.01.04', 'EQUIPAMENTOS DE PROTEÇÃO INDIVIDUAL', 1, 1, 1, 1, 600),
    (606, 3110105, '3.1.1.01.05', 'EMBALAGENS', 1, 1, 1, 1, 600),
    (607, 1230101, '1.2.3.01.01', 'MÁQUINAS E EQUIPAMENTOS', 1, 1, 1, 1, NULL),
    (608, 3110199, '3.1.1.01.99', 'MATERIAIS DIVERSOS', 1, 1, 0, 0, 600),
    (610, 1130101, '1.1.3.01.01', 'ESTOQUE DE MATÉRIA-PRIMA', 1, 0, 1, 0, NULL),
    (611, 1130102, '1.1.3.01.02', 'ESTOQUE DE MATERIAIS DE MANUTENÇÃO', 1, 0, 1, 0, NULL),
    (612, 1130103, '1.1.3.01.03', 'ESTOQUE DE EMBALAGENS', 1, 0, 1, 0, NULL),
    (620, 1150101, '1.1.5.01.01', 'ADIANTAMENTO A FORNECEDORES', 1, 1, 1, 1, NULL),
    (621, 2110101, '2.1.1.01.01', 'FORNECEDORES NACIONAIS', 1, 0, 1, 1, NULL),
    (622, 3310101, '3.3.1.01.01', 'DESCONTOS OBTIDOS', 1, 0, 1, 1, NULL),
    (623, 3120105, '3.1.2.01.05', 'DIFERENCIAL DE ALÍQUOTA ICMS', 1, 1, 1, 1, NULL),
    (604, 3110101, '3.1.1.01.01', 'INSUMOS DE PRODUÇÃO', 2, 1, 1, 1, NULL),
    (614, 1130101, '1.1.3.01.01', 'ESTOQUE DE INSUMOS', 2, 0, 1, 0, NULL),
    (630, 1150101, '1.1.5.01.01', 'ADIANTAMENTO A FORNECEDORES', 2, 1, 1, 1, NULL);

INSERT INTO orbeq_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES
    (601, 101), (601, 104),
    (602, 101), (602, 102),
    (603, 103), (603, 104),
    (605, 101), (605, 102), (605, 104),
    (606, 101), (606, 202),
    (607, 105),
    (620, 103),
    (623, 103),
    (604, 201),
    (630, 202);

INSERT INTO orbeq_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa) VALUES
    (3110101, 101, 1), (3110101, 104, 1),
    (3110102, 101, 1), (3110102, 102, 1),
    (3110103, 103, 1), (3110103, 104, 1),
    (3110104, 101, 1), (3110104, 102, 1), (3110104, 104, 1),
    (3110105, 101, 1),
    (1230101, 105, 1),
    (3110101, 201, 2), (3110105, 202, 2),
    (3110102, 102, 3), (3110103, 103, 3);

INSERT INTO orbeq_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_empenho, codigo_objeto_custo) VALUES
    (1, 2, 3110101, 101),
    (2, 1, 3110102, 102),
    (2, 2, 3110102, 102),
    (2, 3, 3110102, 102),
    (2, 3, 1230101, 105),
    (3, 1, 3110103, 103),
    (4, 1, 3110104, 101),
    (4, 1, 3110104, 102),
    (5, 1, 3110105, 101),
    (5, 1, 3110105, 202);

INSERT INTO orbeq_mat.grupo_conta_contabil (codigo_familia, codigo_grupo, codigo_empresa, conta_estoque) VALUES
    (1, 1, 1, 610),
    (1, 2, 1, 610),
    (1, 1, 3, 610),
    (2, 1, 1, 611),
    (2, 2, 1, 611),
    (2, 3, 1, 611),
    (5, 1, NULL, 612),
    (6, 1, 2, 614),
    (6, 2, 2, 614);

INSERT INTO orbeq_ger.objeto_custo_funcionario (codigo_funcionario, codigo_objeto_custo) VALUES
    (1, 101), (1, 102), (1, 103), (1, 104), (1, 105),
    (2, 103), (2, 104),
    (3, 101), (3, 102), (3, 103), (3, 104), (3, 105), (3, 201), (3, 202),
    (4, 101), (4, 103),
    (5, 102);

INSERT INTO orbeq_ger.tabela_rateio (id_tabela_rateio, descricao) VALUES
    (1, 'MANUTENÇÃO / PRODUÇÃO (60/40)'),
    (2, 'ADMINISTRATIVO'),
    (3, 'PRODUÇÃO / QUALIDADE / ADMINISTRATIVO');

INSERT INTO orbeq_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_empenho, codigo_objeto_custo, percentual) VALUES
    (1, 1, 3110102, 102, 60),
    (2, 1, 3110101, 101, 40),
    (3, 2, 3110103, 103, 100),
    (4, 3, 3110101, 101, 33.33),
    (5, 3, 3110101, 104, 33.33),
    (6, 3, 3110103, 103, 33.34);
