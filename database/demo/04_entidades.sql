-- Parties and their roles: suppliers with addresses, contacts and bank data, employees (three
-- of them are the demo login users), carriers, a customer and an agent.

INSERT INTO orbeq_ven.tipo_entidade (codigo_tipo_entidade, descricao) VALUES
    (1, 'CLIENTE'),
    (2, 'REPRESENTANTE'),
    (3, 'FORNECEDOR'),
    (4, 'TRANSPORTADORA'),
    (7, 'FUNCIONÁRIO');

INSERT INTO orbeq_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, fone, fax, e_mail, ativa, tipo_pessoa) VALUES
    (1001, 1001, 'AÇOS PAMPEIRO LTDA', 'AÇOS PAMPEIRO', '(51) 3342-7700', '(51) 3342-7701', 'vendas@acospampeiro.example', 1, 'J'),
    (1002, 1002, 'PARAFUSOS E FIXAÇÃO GAÚCHA LTDA', 'FIXAÇÃO GAÚCHA', '(54) 3225-8800', NULL, 'comercial@fixacaogaucha.example', 1, 'J'),
    (1003, 1003, 'LUBRIFICANTES SERRANO LTDA', 'SERRANO LUBRIFICANTES', '(54) 3452-1190', NULL, 'vendas@serranolub.example', 1, 'J'),
    (1004, 1004, 'PAPELARIA CENTRAL DO SUL EIRELI', 'PAPELARIA CENTRAL', '(54) 3221-4433', NULL, 'pedidos@papelariacentral.example', 1, 'J'),
    (1005, 1005, 'PROTEGE EQUIPAMENTOS DE SEGURANÇA LTDA', 'PROTEGE EPI', '(11) 4002-3100', NULL, 'vendas@protegeepi.example', 1, 'J'),
    (1006, 1006, 'EMBALAGENS CHAPECÓ LTDA', 'EMBALAGENS CHAPECÓ', '(49) 3323-5050', NULL, 'comercial@embchapeco.example', 1, 'J'),
    (1007, 1007, 'MOINHO OESTE CATARINENSE S.A.', 'MOINHO OESTE', '(49) 3319-2020', NULL, 'vendas@moinhooeste.example', 1, 'J'),
    (1008, 1008, 'ROLAMENTOS E TRANSMISSÃO SUL LTDA', 'ROLASUL', '(41) 3288-6600', NULL, 'vendas@rolasul.example', 1, 'J'),
    (1009, 1009, 'JOÃO CARLOS PEREIRA', 'JOÃO ELETRICISTA', '(54) 99988-7766', NULL, 'joaocarlos.eletrica@example.com', 1, 'F'),
    (1010, 1010, 'COMERCIAL FERRAGENS LIMA LTDA', 'FERRAGENS LIMA', '(54) 3290-1122', NULL, 'contato@ferragenslima.example', 0, 'J'),
    (1011, 1011, 'FIXADORES NORTE DISTRIBUIDORA LTDA', 'FIXADORES NORTE', '(31) 3555-0400', NULL, 'vendas@fixadoresnorte.example', 1, 'J'),
    (1012, 1012, 'ELETROTÉCNICA VALE DO CAÍ LTDA', 'ELETROVALE', '(51) 3632-9090', NULL, 'orcamentos@eletrovale.example', 1, 'J'),
    (1013, 1013, 'INGREDIENTES PANIFICAÇÃO SABOR LTDA', 'SABOR INGREDIENTES', '(19) 3244-8181', NULL, 'vendas@saboringredientes.example', 1, 'J'),
    (1101, 1101, 'ANA PAULA MORETTI', NULL, '(54) 3220-1520', NULL, 'ana.moretti@serraazul.example', 1, 'F'),
    (1102, 1102, 'RICARDO FONTANA', NULL, '(54) 3220-1521', NULL, 'ricardo.fontana@serraazul.example', 1, 'F'),
    (1103, 1103, 'MARCOS ANTÔNIO BERTOLDI', NULL, '(54) 3220-1502', NULL, 'marcos.bertoldi@serraazul.example', 1, 'F'),
    (1104, 1104, 'JULIANA DE SOUZA LIMA', NULL, '(54) 3220-1540', NULL, 'juliana.lima@serraazul.example', 1, 'F'),
    (1105, 1105, 'PEDRO HENRIQUE ZANELLA', NULL, '(54) 3220-1560', NULL, 'pedro.zanella@serraazul.example', 1, 'F'),
    (1106, 1106, 'CLÁUDIA REGINA TESSARO', NULL, NULL, NULL, NULL, 0, 'F'),
    (1107, 1107, 'LUCAS FERREIRA DIAS', NULL, '(54) 3220-1523', NULL, 'lucas.dias@serraazul.example', 1, 'F'),
    (1201, 1201, 'TRANSPORTES RODOSUL LTDA', 'RODOSUL', '(54) 3213-7000', NULL, 'coleta@rodosul.example', 1, 'J'),
    (1202, 1202, 'EXPRESSO CAMPOS GERAIS LTDA', 'CAMPOS GERAIS', '(42) 3225-1800', NULL, 'atendimento@camposgerais.example', 1, 'J'),
    (1301, 1301, 'DISTRIBUIDORA MERCOSUL DE ALIMENTOS LTDA', 'MERCOSUL ALIMENTOS', '(51) 3030-4545', NULL, 'compras@mercosulalimentos.example', 1, 'J'),
    (1401, 1401, 'REPRESENTAÇÕES BORGES LTDA', 'BORGES REPRESENTAÇÕES', '(54) 3028-3636', NULL, 'borges@borgesrep.example', 1, 'J');

INSERT INTO orbeq_ven.relacionamento_entidade (id_entidade, codigo_tipo_entidade)
SELECT id_entidade, 3 FROM orbeq_ven.entidade WHERE id_entidade BETWEEN 1001 AND 1013
UNION ALL
SELECT id_entidade, 7 FROM orbeq_ven.entidade WHERE id_entidade BETWEEN 1101 AND 1107
UNION ALL
SELECT id_entidade, 4 FROM orbeq_ven.entidade WHERE id_entidade BETWEEN 1201 AND 1202
UNION ALL
SELECT 1301, 1
UNION ALL
SELECT 1401, 2;

-- Purchasing contacts ('CP') of the suppliers, a finance contact, and the buyers' own addresses.
INSERT INTO orbeq_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES
    (1, 1001, 'CP', 'vendas@acospampeiro.example'),
    (2, 1001, 'FI', 'financeiro@acospampeiro.example'),
    (3, 1002, 'CP', 'comercial@fixacaogaucha.example'),
    (4, 1003, 'CP', 'vendas@serranolub.example'),
    (5, 1004, 'CP', 'pedidos@papelariacentral.example'),
    (6, 1005, 'CP', 'vendas@protegeepi.example'),
    (7, 1006, 'CP', 'comercial@embchapeco.example'),
    (8, 1007, 'CP', 'vendas@moinhooeste.example'),
    (9, 1008, 'CP', 'vendas@rolasul.example'),
    (10, 1009, 'CP', 'joaocarlos.eletrica@example.com'),
    (11, 1011, 'CP', 'vendas@fixadoresnorte.example'),
    (12, 1012, 'CP', 'orcamentos@eletrovale.example'),
    (13, 1013, 'CP', 'vendas@saboringredientes.example'),
    (14, 1101, 'PE', 'ana.moretti@serraazul.example'),
    (15, 1102, 'PE', 'ricardo.fontana@serraazul.example'),
    (16, 1103, 'PE', 'marcos.bertoldi@serraazul.example'),
    (17, 1107, 'PE', 'lucas.dias@serraazul.example');

INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username, id_entidade, codigo_objeto_custo,
    situacao, permite_prorrogar_entr_venc, alterar_empenho_solicit_compra) VALUES
    (1, 'ANA PAULA MORETTI', 'COMPRADOR1', 1101, 103, 'A', 1, 1),
    (2, 'RICARDO FONTANA', 'COMPRADOR2', 1102, 103, 'A', 0, 0),
    (3, 'MARCOS ANTÔNIO BERTOLDI', 'APROVADOR1', 1103, 103, 'A', 1, 1),
    (4, 'JULIANA DE SOUZA LIMA', NULL, 1104, 101, 'A', 0, 0),
    (5, 'PEDRO HENRIQUE ZANELLA', NULL, 1105, 102, 'A', 0, 0),
    (6, 'CLÁUDIA REGINA TESSARO', NULL, 1106, 103, 'I', 0, 0),
    (7, 'LUCAS FERREIRA DIAS', 'COMPRADOR3', 1107, 103, 'A', 0, 0);

-- Payment preferences cover every case: deposit, boleto, Pix with each key type, none chosen,
-- and a deposit whose data is incomplete.
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, cgc,
    inscricao_estadual, endereco, numero, cidade, cep, fone, fax, e_mail, nome_vendedor,
    forma_envio_cotacao, forma_lancamento, codigo_banco, codigo_agencia, digito_agencia,
    conta_corrente_fornecedor, digito_conta_corrente, tipo_chave, chave_pix, bloqueado) VALUES
    (1, 1001, 'AÇOS PAMPEIRO LTDA', 'AÇOS PAMPEIRO', '61.358.247/0001-79', '096/1234567',
     'AVENIDA SERTÓRIO', '6600', 'PORTO ALEGRE', '91040-620', '(51) 3342-7700', '(51) 3342-7701',
     'vendas@acospampeiro.example', 'CARLOS EDUARDO MACHADO', 'E', 'D', 318, 3010, '4', 456789, '0',
     NULL, NULL, 0),
    (2, 1002, 'PARAFUSOS E FIXAÇÃO GAÚCHA LTDA', 'FIXAÇÃO GAÚCHA', '72469135000101', '029/0556612',
     'RUA ERNESTO ALVES', '1880', 'CAXIAS DO SUL', '95020-360', '(54) 3225-8800', NULL,
     'comercial@fixacaogaucha.example', 'FERNANDA ROSSI', 'E', 'B', 212, NULL, NULL, NULL, NULL,
     NULL, NULL, 0),
    (3, 1003, 'LUBRIFICANTES SERRANO LTDA', 'SERRANO LUBRIFICANTES', '83.570.246/0001-26', '010/0334455',
     'RUA PLÁCIDO DE CASTRO', '455', 'BENTO GONÇALVES', '95700-000', '(54) 3452-1190', NULL,
     'vendas@serranolub.example', 'LUCAS DAL PIZZOL', 'W', 'P', NULL, NULL, NULL, NULL, NULL,
     '03', '83570246000126', 0),
    (4, 1004, 'PAPELARIA CENTRAL DO SUL EIRELI', 'PAPELARIA CENTRAL', '94.681.357/0001-26', '029/0612345',
     'RUA SINIMBU', '1020', 'CAXIAS DO SUL', '95020-001', '(54) 3221-4433', NULL,
     'pedidos@papelariacentral.example', 'MARIANA COSTA', 'E', 'P', NULL, NULL, NULL, NULL, NULL,
     '02', 'financeiro@papelariacentral.example', 0),
    (5, 1005, 'PROTEGE EQUIPAMENTOS DE SEGURANÇA LTDA', 'PROTEGE EPI', '15.792.468/0001-33', '110.223.334.115',
     'RUA DO BOSQUE', '1234', 'SÃO PAULO', '01136-000', '(11) 4002-3100', NULL,
     'vendas@protegeepi.example', 'ROBERTO NAKAMURA', 'F', NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, 0),
    (6, 1006, 'EMBALAGENS CHAPECÓ LTDA', 'EMBALAGENS CHAPECÓ', '26.803.579/0001-14', '254.667.889',
     'RUA MARECHAL BORMANN', '777', 'CHAPECÓ', '89802-100', '(49) 3323-5050', NULL,
     'comercial@embchapeco.example', 'DIEGO FRANCESCHI', 'E', 'D', 427, 17, NULL, 99881, '2',
     NULL, NULL, 0),
    (7, 1007, 'MOINHO OESTE CATARINENSE S.A.', 'MOINHO OESTE', '37.914.680/0001-69', '254.990.112',
     'RODOVIA SC-480', 'KM 3', 'CHAPECÓ', '89815-000', '(49) 3319-2020', NULL,
     'vendas@moinhooeste.example', 'ELIANE BORTOLINI', 'E', 'D', 101, 2210, '0', 1234567, '8',
     NULL, NULL, 0),
    (8, 1008, 'ROLAMENTOS E TRANSMISSÃO SUL LTDA', 'ROLASUL', '48.125.791/0001-02', '90.123.456-78',
     'RUA JOÃO BETTEGA', '2500', 'CURITIBA', '81070-000', '(41) 3288-6600', NULL,
     'vendas@rolasul.example', 'ANDRÉ WOLFF', 'W', 'B', 318, NULL, NULL, NULL, NULL,
     NULL, NULL, 0),
    (9, 1009, 'JOÃO CARLOS PEREIRA', 'JOÃO ELETRICISTA', '284.615.937-82', NULL,
     'RUA TRONCA', '310', 'CAXIAS DO SUL', '95010-100', '(54) 99988-7766', NULL,
     'joaocarlos.eletrica@example.com', 'JOÃO CARLOS PEREIRA', 'E', 'P', NULL, NULL, NULL, NULL, NULL,
     '01', '+5554999887766', 0),
    (10, 1010, 'COMERCIAL FERRAGENS LIMA LTDA', 'FERRAGENS LIMA', '59.236.802/0001-48', '029/0778899',
     'RUA OS DEZOITO DO FORTE', '88', 'CAXIAS DO SUL', '95020-471', '(54) 3290-1122', NULL,
     'contato@ferragenslima.example', 'SÉRGIO LIMA', 'E', 'D', 101, 1234, '5', 55443, '1',
     NULL, NULL, 1),
    (11, 1011, 'FIXADORES NORTE DISTRIBUIDORA LTDA', 'FIXADORES NORTE', '60.347.913/0001-00', '062.334455.00-12',
     'AVENIDA AMAZONAS', '5050', 'BELO HORIZONTE', '30410-000', '(31) 3555-0400', NULL,
     'vendas@fixadoresnorte.example', 'PATRÍCIA ALVES', 'E', 'P', NULL, NULL, NULL, NULL, NULL,
     '04', '7d9f1c2a-6b3e-4f8a-9c1d-2e5f7a8b9c0d', 0),
    (12, 1012, 'ELETROTÉCNICA VALE DO CAÍ LTDA', 'ELETROVALE', '71.458.024/0001-37', '123/0445566',
     'RUA JÚLIO DE CASTILHOS', '950', 'PORTO ALEGRE', '90030-131', '(51) 3632-9090', NULL,
     'orcamentos@eletrovale.example', 'GUSTAVO HERMANN', 'E', 'D', 212, 455, '9', 778812, '3',
     NULL, NULL, 0),
    (13, 1013, 'INGREDIENTES PANIFICAÇÃO SABOR LTDA', 'SABOR INGREDIENTES', '82.569.135/0001-37', '244.556.677.118',
     'RUA BARÃO DE JAGUARA', '1400', 'CAMPINAS', '13015-002', '(19) 3244-8181', NULL,
     'vendas@saboringredientes.example', 'RENATA CAMARGO', 'E', 'B', 101, NULL, NULL, NULL, NULL,
     NULL, NULL, 0);

INSERT INTO orbeq_ven.transportadora (sequencial_transportadora, id_entidade, razao_social, cgc, telefone, fax) VALUES
    (1, 1201, 'TRANSPORTES RODOSUL LTDA', '93.670.246/0001-51', '(54) 3213-7000', NULL),
    (2, 1202, 'EXPRESSO CAMPOS GERAIS LTDA', '14.781.357/0001-69', '(42) 3225-1800', '(42) 3225-1801');

INSERT INTO orbeq_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, fone, fax, e_mail) VALUES
    (1, 1301, 'DISTRIBUIDORA MERCOSUL DE ALIMENTOS LTDA', 'MERCOSUL ALIMENTOS', '(51) 3030-4545', NULL,
     'compras@mercosulalimentos.example');

INSERT INTO orbeq_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, fone, fax, e_mail) VALUES
    (1, 1401, 'REPRESENTAÇÕES BORGES LTDA', 'BORGES REPRESENTAÇÕES', '(54) 3028-3636', NULL,
     'borges@borgesrep.example');
