-- Units, families and groups, materials with their purchase units, warehouses and stock, the
-- suppliers of each material, and the food-safety (BRC) types and homologations.

INSERT INTO orbeq_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
    ('UN', 'UNIDADE'),
    ('PC', 'PEÇA'),
    ('KG', 'QUILOGRAMA'),
    ('L', 'LITRO'),
    ('M', 'METRO'),
    ('BR', 'BARRA'),
    ('CX', 'CAIXA'),
    ('CT', 'CENTO'),
    ('PCT', 'PACOTE'),
    ('BD', 'BALDE'),
    ('RL', 'ROLO'),
    ('PR', 'PAR'),
    ('SC', 'SACO');

INSERT INTO orbeq_mat.identificacao (codigo_identificacao, descricao, confirma, compra) VALUES
    (1, 'MATERIAL DE ESTOQUE', 0, 1),
    (2, 'MATERIAL DE CONSUMO', 0, 1),
    (3, 'MATERIAL CONTROLADO', 1, 1),
    (4, 'PATRIMÔNIO', 1, 0);

INSERT INTO orbeq_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, codigo_objeto_custo, ativo) VALUES
    (1, 'ALMOXARIFADO CENTRAL', 1, 101, 1),
    (2, 'ALMOXARIFADO DA MANUTENÇÃO', 1, 102, 1),
    (3, 'ALMOXARIFADO DE INSUMOS', 2, 201, 1),
    (4, 'ALMOXARIFADO DA FILIAL', 3, 101, 1),
    (5, 'ALMOXARIFADO ANTIGO (DESATIVADO)', 1, 101, 0);

INSERT INTO orbeq_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao) VALUES
    (1, 1, 'RUA A - PRATELEIRA 01'),
    (2, 1, 'RUA A - PRATELEIRA 02'),
    (3, 1, 'PÁTIO DE CHAPAS'),
    (4, 2, 'ARMÁRIO DE LUBRIFICANTES'),
    (5, 2, 'GAVETEIRO DE ROLAMENTOS'),
    (6, 3, 'SILO 01'),
    (7, 3, 'CÂMARA SECA'),
    (8, 4, 'ÁREA ÚNICA');

INSERT INTO orbeq_mat.familia (codigo_familia, nome, codigo_almoxarifado) VALUES
    (1, 'MATÉRIAS-PRIMAS', 1),
    (2, 'MANUTENÇÃO INDUSTRIAL', 2),
    (3, 'MATERIAL DE ESCRITÓRIO', 1),
    (4, 'EQUIPAMENTOS DE PROTEÇÃO INDIVIDUAL', 1),
    (5, 'EMBALAGENS', 1),
    (6, 'INSUMOS ALIMENTÍCIOS', 3);

INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, conta_contabil, codigo_empenho,
    permite_todas_contas_consumo, sequencial_linha) VALUES
    (1, 1, 'AÇOS E LAMINADOS', 1, 601, 3110101, 0, 1),
    (1, 2, 'FIXADORES', 1, 601, 3110101, 0, 1),
    (2, 1, 'LUBRIFICANTES', 1, 602, 3110102, 0, NULL),
    (2, 2, 'ROLAMENTOS E TRANSMISSÃO', 1, 602, 3110102, 0, NULL),
    (2, 3, 'MATERIAIS ELÉTRICOS', 1, 602, 3110102, 1, NULL),
    (3, 1, 'PAPELARIA', 1, 603, 3110103, 1, NULL),
    (4, 1, 'PROTEÇÃO DAS MÃOS, OLHOS E OUVIDOS', 1, 605, 3110104, 0, NULL),
    (5, 1, 'CAIXAS E FILMES', 1, 606, 3110105, 0, 1),
    (6, 1, 'FARINHAS E AÇÚCARES', 1, 604, 3110101, 0, 2),
    (6, 2, 'FERMENTOS E ADITIVOS', 1, 604, 3110101, 0, 2),
    (6, 9, 'GRUPO DESATIVADO', 0, NULL, NULL, 0, NULL);

INSERT INTO orbeq_mat.brc_tipo_material (id_tipo_material_brc, descricao) VALUES
    (1, 'MATÉRIA-PRIMA ALIMENTÍCIA'),
    (2, 'INGREDIENTE E ADITIVO'),
    (3, 'EMBALAGEM PRIMÁRIA');

INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_unidade_medida,
    situacao, forma_compra, tipo_material, aplicacao_direta, id_tipo_material_brc, minimo_participante,
    codigo_identificacao, data_visto, lead_time, estoque_minimo, estoque_maximo, codigo_almoxarifado,
    icms_entrada, ipi_entrada, icms_saida, ipi_saida) VALUES
    (1001, 'CHAPA DE AÇO SAE 1020 LAMINADA A QUENTE 3,00 X 1200 X 3000 MM', 1, 1, 'KG', 'D', 'ES', 'M', 0, NULL, 2, 1, trunc(sysdate()) - 400, 15, 2000, 12000, 1, 12, 5, 18, 5),
    (1002, 'BARRA REDONDA AÇO SAE 1045 TREFILADA 1"', 1, 1, 'KG', 'D', 'ES', 'M', 0, NULL, 2, 1, trunc(sysdate()) - 400, 15, 500, 3000, 1, 12, 5, 18, 5),
    (1003, 'TUBO QUADRADO INDUSTRIAL 40 X 40 X 2,00 MM', 1, 1, 'M', 'D', 'ES', 'M', 0, NULL, 2, 1, trunc(sysdate()) - 380, 10, 300, 1800, 1, 12, 5, 18, 5),
    (1004, 'PARAFUSO SEXTAVADO M10 X 40 MM CLASSE 8.8 ZINCADO', 1, 2, 'PC', 'D', 'AM', 'M', 1, NULL, 1, 1, trunc(sysdate()) - 360, 7, 2000, 10000, 1, 12, 0, 18, 0),
    (1005, 'PORCA SEXTAVADA M10 CLASSE 8 ZINCADA', 1, 2, 'PC', 'D', 'AM', 'M', 1, NULL, 1, 1, trunc(sysdate()) - 360, 7, 2000, 10000, 1, 12, 0, 18, 0),
    (1006, 'ARRUELA LISA 10 MM ZINCADA', 1, 2, 'PC', 'D', 'AM', 'M', 1, NULL, 1, 1, trunc(sysdate()) - 360, 7, 2000, 10000, 1, 12, 0, 18, 0),
    (2001, 'ÓLEO HIDRÁULICO ISO VG 68', 2, 1, 'L', 'D', 'DI', 'M', 1, NULL, 1, 2, trunc(sysdate()) - 300, 5, 100, 600, 2, 18, 0, 18, 0),
    (2002, 'GRAXA DE LÍTIO EP2', 2, 1, 'KG', 'D', 'DI', 'M', 1, NULL, 1, 2, trunc(sysdate()) - 300, 5, 20, 120, 2, 18, 0, 18, 0),
    (2003, 'ROLAMENTO RÍGIDO DE ESFERAS 6205 2RS', 2, 2, 'PC', 'D', 'DI', 'M', 1, NULL, 1, 3, trunc(sysdate()) - 280, 10, 10, 60, 2, 12, 10, 18, 10),
    (2004, 'CORREIA EM V PERFIL A-42', 2, 2, 'PC', 'D', 'DI', 'M', 1, NULL, 1, 2, trunc(sysdate()) - 280, 10, 6, 40, 2, 12, 10, 18, 10),
    (2005, 'CONTATOR TRIPOLAR 25 A BOBINA 220 V', 2, 3, 'PC', 'D', 'DI', 'M', 1, NULL, 1, 3, trunc(sysdate()) - 250, 20, 4, 20, 2, 18, 15, 18, 15),
    (3001, 'PAPEL SULFITE A4 75 G/M2 - PACOTE COM 500 FOLHAS', 3, 1, 'PCT', 'D', 'DI', 'C', 1, NULL, 1, 2, trunc(sysdate()) - 500, 3, 20, 200, 1, 18, 0, 18, 0),
    (3002, 'CANETA ESFEROGRÁFICA AZUL 1,0 MM', 3, 1, 'UN', 'D', 'DI', 'C', 1, NULL, 1, 2, NULL, 3, 50, 500, 1, 18, 0, 18, 0),
    (4001, 'LUVA DE VAQUETA CANO CURTO', 4, 1, 'PR', 'D', 'DI', 'C', 1, NULL, 1, 3, trunc(sysdate()) - 450, 7, 50, 400, 1, 18, 0, 18, 0),
    (4002, 'ÓCULOS DE PROTEÇÃO LENTE INCOLOR ANTIEMBAÇANTE', 4, 1, 'UN', 'D', 'DI', 'C', 1, NULL, 1, 3, trunc(sysdate()) - 450, 7, 30, 200, 1, 18, 0, 18, 0),
    (4003, 'PROTETOR AURICULAR TIPO PLUG SILICONE', 4, 1, 'PR', 'D', 'DI', 'C', 1, NULL, 1, 3, trunc(sysdate()) - 450, 7, 100, 800, 1, 18, 0, 18, 0),
    (5001, 'CAIXA DE PAPELÃO ONDULADO PAREDE DUPLA 400 X 300 X 300 MM', 5, 1, 'UN', 'D', 'ES', 'M', 0, 3, 2, 1, trunc(sysdate()) - 330, 12, 500, 4000, 1, 12, 0, 18, 0),
    (5002, 'FILME STRETCH 500 MM X 25 MICRAS', 5, 1, 'RL', 'D', 'AM', 'M', 1, NULL, 1, 1, trunc(sysdate()) - 330, 12, 20, 150, 1, 12, 0, 18, 0),
    (6001, 'FARINHA DE TRIGO TIPO 1 ENRIQUECIDA', 6, 1, 'KG', 'D', 'ES', 'M', 0, 1, 2, 1, trunc(sysdate()) - 600, 5, 5000, 40000, 3, 7, 0, 12, 0),
    (6002, 'AÇÚCAR CRISTAL', 6, 1, 'KG', 'D', 'ES', 'M', 0, 1, 2, 1, trunc(sysdate()) - 600, 5, 3000, 20000, 3, 7, 0, 12, 0),
    (6003, 'FERMENTO BIOLÓGICO SECO INSTANTÂNEO', 6, 2, 'KG', 'D', 'ES', 'M', 0, 2, 2, 1, trunc(sysdate()) - 600, 10, 100, 800, 3, 12, 0, 18, 0);

-- Purchase units: how many stock units one purchase unit holds; the default unit is the one
-- requests are entered in and quotations use (a material without one is bought in its own unit).
INSERT INTO orbeq_mat.conversao_unidade (codigo_material, unidade_medida_conversao, unidade_default, fator_conversao) VALUES
    (1002, 'BR', 1, 24.0),
    (1003, 'BR', 1, 6.0),
    (1004, 'CT', 1, 100),
    (1005, 'CT', 1, 100),
    (2001, 'BD', 1, 20),
    (2002, 'BD', 0, 20),
    (3001, 'CX', 1, 10),
    (3002, 'CX', 1, 50),
    (6001, 'SC', 1, 50),
    (6002, 'SC', 1, 50);

-- Blocking history: the latest row counts; 1006 is blocked now, 2004 was blocked and released.
INSERT INTO orbeq_mat.historico_bloqueio_material (codigo_material, data, tipo) VALUES
    (2004, trunc(sysdate()) - 120, 'B'),
    (2004, trunc(sysdate()) - 90, 'D'),
    (1006, trunc(sysdate()) - 15, 'B');

INSERT INTO orbeq_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado, id_endereco_almoxarifado,
    codigo_identificacao, ativo, estoque_minimo, estoque_maximo, quantidade_atual) VALUES
    (1, 1001, 1, 3, 1, 1, 2000, 12000, 3450),
    (2, 1002, 1, 3, 1, 1, 500, 3000, 820),
    (3, 1003, 1, 3, 1, 1, 300, 1800, 150),
    (4, 1004, 1, 1, 1, 1, 2000, 10000, 6200),
    (5, 1005, 1, 1, 1, 1, 2000, 10000, 1400),
    (6, 1006, 1, 1, 1, 1, 2000, 10000, 5100),
    (7, 2001, 2, 4, 2, 1, 100, 600, 140),
    (8, 2002, 2, 4, 2, 1, 20, 120, 18),
    (9, 2003, 2, 5, 3, 1, 10, 60, 12),
    (10, 2004, 2, 5, 2, 1, 6, 40, 9),
    (11, 2005, 2, 5, 3, 1, 4, 20, 2),
    (12, 3001, 1, 2, 2, 1, 20, 200, 64),
    (13, 4001, 1, 2, 3, 1, 50, 400, 120),
    (14, 4002, 1, 2, 3, 1, 30, 200, 45),
    (15, 4003, 1, 2, 3, 1, 100, 800, 260),
    (16, 5001, 1, 1, 1, 1, 500, 4000, 900),
    (17, 5002, 1, 1, 1, 1, 20, 150, 31),
    (18, 6001, 3, 6, 1, 1, 5000, 40000, 12500),
    (19, 6002, 3, 7, 1, 1, 3000, 20000, 4100),
    (20, 6003, 3, 7, 1, 1, 100, 800, 95),
    (21, 1001, 4, 8, 1, 1, 500, 3000, 700),
    (22, 1004, 4, 8, 1, 1, 500, 3000, 1100),
    (23, 1004, 1, 2, 1, 0, NULL, NULL, 0),
    -- Sheet steel also kept on two shelves of the central warehouse: one material, several rows.
    (24, 1001, 1, 1, 1, 1, NULL, NULL, 250),
    (25, 1001, 1, 2, 2, 1, NULL, NULL, 80);

-- Monthly issues of the last six months.
INSERT INTO orbeq_mat.saldo_estoque (codigo_material, codigo_almoxarifado, mes, quantidade_saida)
SELECT e.codigo_material, e.codigo_almoxarifado,
       CAST(date_trunc('month', add_months(trunc(sysdate()), -k)) AS oracle.date),
       round(e.estoque_minimo * (0.6 + 0.1 * mod(k + CAST(e.codigo_material AS integer), 5)), 0)
  FROM orbeq_mat.estoque e, generate_series(1, 6) AS k
 WHERE e.ativo = 1
   AND e.estoque_minimo IS NOT NULL;

INSERT INTO orbeq_mat.material_fornecedor (codigo_material, codigo_fornecedor, nome_material_fornecedor) VALUES
    (1001, 1, 'CHAPA LAMINADA QUENTE SAE1020 3,00MM 1200X3000'),
    (1002, 1, 'BARRA RED. SAE1045 TREF. 25,40MM'),
    (1003, 1, NULL),
    (1003, 11, 'TUBO IND. QUAD. 40X40X2,00'),
    (1004, 2, 'PAR. SEXT. M10X40 8.8 ZB'),
    (1004, 11, NULL),
    (1005, 2, NULL),
    (1005, 11, NULL),
    (1006, 2, NULL),
    (2001, 3, 'HIDRÁULICO SERRANO HV 68'),
    (2002, 3, NULL),
    (2003, 8, 'ROL. 6205-2RS C3'),
    (2004, 8, NULL),
    (2005, 12, NULL),
    (2005, 9, NULL),
    (3001, 4, NULL),
    (3002, 4, NULL),
    (4001, 5, NULL),
    (4002, 5, NULL),
    (4003, 5, NULL),
    (5001, 6, 'CX ONDULADA PD 400X300X300'),
    (5002, 6, NULL),
    (6001, 7, 'FARINHA TRIGO T1 SC 50KG'),
    (6002, 7, 'AÇÚCAR CRISTAL SC 50KG'),
    (6003, 13, NULL);

INSERT INTO orbeq_mat.grupo_fornecedor (codigo_familia, codigo_grupo, codigo_fornecedor) VALUES
    (1, 1, 1),
    (1, 1, 11),
    (1, 2, 2),
    (1, 2, 11),
    (1, 2, 10),
    (2, 1, 3),
    (2, 2, 8),
    (2, 3, 12),
    (2, 3, 9),
    (3, 1, 4),
    (4, 1, 5),
    (5, 1, 6),
    (6, 1, 7),
    (6, 2, 13),
    (6, 2, 7);

-- Who may request and buy directly in each family and group.
INSERT INTO orbeq_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, solicita_compra, permite_compra_direta)
SELECT g.codigo_familia, g.codigo_grupo, 'COMPRADOR1', 1, 1
  FROM orbeq_mat.grupo g WHERE g.ativo = 1
UNION ALL
SELECT g.codigo_familia, g.codigo_grupo, 'COMPRADOR2', 1, 0
  FROM orbeq_mat.grupo g WHERE g.ativo = 1 AND g.codigo_familia IN (3, 4, 5)
UNION ALL
SELECT g.codigo_familia, g.codigo_grupo, 'APROVADOR1', 1, 1
  FROM orbeq_mat.grupo g WHERE g.ativo = 1 AND g.codigo_familia = 2;

-- Homologations: the mill is in force for flour, sugar and primary packaging; the ingredient
-- supplier for yeast (an older one was cancelled); the packaging supplier's has expired.
INSERT INTO orbeq_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, data_inicial, data_final, cancelada) VALUES
    (1, 7, trunc(sysdate()) - 200, trunc(sysdate()) + 165, 0),
    (2, 13, trunc(sysdate()) - 400, trunc(sysdate()) - 40, 1),
    (3, 13, trunc(sysdate()) - 30, trunc(sysdate()) + 335, 0),
    (4, 6, trunc(sysdate()) - 400, trunc(sysdate()) - 35, 0);

INSERT INTO orbeq_mat.brc_homolog_fornec_material (id_homolog_fornec_material, id_homolog_fornecedor, id_tipo_material_brc) VALUES
    (1, 1, 1),
    (2, 1, 3),
    (3, 2, 2),
    (4, 3, 2),
    (5, 4, 3);
