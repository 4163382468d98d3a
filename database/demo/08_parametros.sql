-- The materials parameters row of each company and the registers its editor offers: movement
-- types, layouts, sales tables, production sectors, work orders.

INSERT INTO orbeq_mat.especie (codigo_especie, incide_valor_custo, atribuir_valor_zero, classificacao) VALUES
    ('NFR', 1, 0, 'E'),
    ('REQ', 1, 0, 'S'),
    ('APD', 1, 0, 'S'),
    ('BAL', 0, 0, 'E'),
    ('DEV', 1, 0, 'D'),
    ('FAT', 1, 0, 'V'),
    ('AJU', 0, 1, 'E'),
    ('OS', 1, 0, 'S');

INSERT INTO orbeq_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao, classificacao, codigo_especie,
    ordem_servico, informar_ordem_servico, especie_relacionada) VALUES
    (1, 'REQUISIÇÃO DE MATERIAL', 'S', 'S', 'REQ', NULL, 0, NULL),
    (2, 'APLICAÇÃO DIRETA', 'S', 'S', 'APD', NULL, 0, NULL),
    (3, 'ENTRADA POR BALANÇO', 'E', 'E', 'BAL', NULL, 0, NULL),
    (4, 'SAÍDA POR BALANÇO', 'S', 'S', 'BAL', NULL, 0, NULL),
    (5, 'DEVOLUÇÃO DE REQUISIÇÃO', 'E', 'D', 'DEV', NULL, 0, 'REQ'),
    (6, 'DEVOLUÇÃO DE NOTA DE ENTRADA', 'S', 'D', 'DEV', NULL, 0, NULL),
    (7, 'CANCELAMENTO DE DEVOLUÇÃO DE ENTRADA', 'E', 'E', 'DEV', NULL, 0, NULL),
    (8, 'CANCELAMENTO DE DEVOLUÇÃO DE SAÍDA', 'S', 'S', 'DEV', NULL, 0, NULL),
    (9, 'BAIXA POR FATURAMENTO', 'S', 'V', 'FAT', NULL, 0, NULL),
    (10, 'AJUSTE DE ENTRADA - RECEPÇÃO FÍSICA', 'E', 'E', 'AJU', NULL, 0, NULL),
    (11, 'AJUSTE DE SAÍDA - RECEPÇÃO FÍSICA', 'S', 'S', 'AJU', NULL, 0, NULL),
    (12, 'ENTRADA DE NOTA REFERENCIADA', 'E', 'E', 'NFR', NULL, 0, NULL),
    (13, 'RETORNO DE MATERIAL DE REQUISIÇÃO', 'E', 'D', 'DEV', NULL, 0, 'REQ'),
    (14, 'ENTRADA DE REQUISIÇÃO NO ALMOXARIFADO DE DESTINO', 'E', 'E', 'REQ', NULL, 0, NULL),
    (15, 'REQUISIÇÃO PARA ORDEM DE SERVIÇO', 'S', 'S', 'OS', 'I', 1, NULL);

INSERT INTO orbeq_mat.motivo_bloqueio_material (id_motivo_bloqueio_material, descricao, ativo, tipo) VALUES
    (1, 'CADASTRO EM ANÁLISE PELA ENGENHARIA', 1, 'B'),
    (2, 'ALTERAÇÃO DE CADASTRO EM ANÁLISE', 1, 'B'),
    (3, 'MOTIVO ANTIGO', 0, 'B');

INSERT INTO orbeq_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES
    (1, 'ETIQUETA DE MATERIAL 100 X 50 MM', 1),
    (2, 'ETIQUETA DE MATERIAL COM CÓDIGO DE BARRAS', 1),
    (3, 'ETIQUETA ANTIGA', 0);

INSERT INTO orbeq_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, operacao, categoria_default) VALUES
    (1, 'DEVOLUÇÃO DE COMPRA', 1, 'D', 1),
    (2, 'DEVOLUÇÃO DE INSUMOS', 1, 'D', 0),
    (3, 'VENDA DE SUCATA', 1, 'V', 0);

INSERT INTO orbeq_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, cancelado) VALUES
    (1, 10, 'TABELA PADRÃO', 0),
    (2, 20, 'TABELA DE DEVOLUÇÕES', 0),
    (3, 90, 'TABELA ANTIGA', 1);

INSERT INTO orbeq_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) VALUES
    (1, '001', 'À VISTA'),
    (2, '030', '30 DIAS'),
    (3, '3060', '30/60 DIAS');

INSERT INTO orbeq_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
    (1, 'MET', 'LINHA METALÚRGICA'),
    (2, 'ALI', 'LINHA ALIMENTÍCIA');

INSERT INTO orbeq_pcp.setor_industria (id_setor_industria, codigo_setor, descricao, ativo) VALUES
    (1, 'QUAL', 'CONTROLE DE QUALIDADE', 1),
    (2, 'REC', 'RECEBIMENTO DE MATERIAIS', 1),
    (3, 'ANT', 'SETOR DESATIVADO', 0);

INSERT INTO orbeq_pcp.motivo_bloqueio (id_motivo_bloqueio, codigo_motivo_bloqueio, descricao, ativo, tipo) VALUES
    (1, 'ANL', 'AGUARDANDO ANÁLISE LABORATORIAL', 1, 'B'),
    (2, 'INS', 'REPROVADO NA INSPEÇÃO DE RECEBIMENTO', 1, 'B');

INSERT INTO orbeq_man.ordem_servico (sequencial_ordem_servico, data_abertura, descricao, data_pre_encerramento, data_encerramento) VALUES
    (1, trunc(sysdate()) - 10, 'MANUTENÇÃO PREVENTIVA DA PRENSA HIDRÁULICA 02', NULL, NULL),
    (2, trunc(sysdate()) - 6, 'TROCA DE ROLAMENTOS DA ESTEIRA TRANSPORTADORA 05', NULL, NULL),
    (3, trunc(sysdate()) - 60, 'REVISÃO DO PAINEL ELÉTRICO DA SOLDA', trunc(sysdate()) - 50, trunc(sysdate()) - 45);

-- The commitment account of the supplier-advance ledger accounts the parameters name: the
-- editor reads through it which cost object the account takes.
INSERT INTO orbeq_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho) VALUES
    (1150101, 'ADIANTAMENTO A FORNECEDORES', 1, 0, 1);

-- Templates filled by the parameters editor when a row is created.
CREATE TEMPORARY TABLE modelo_mensagem ON COMMIT DROP AS
SELECT CAST('Referente ao Pedido de Cotação do Processo de Compra <numero_processo>' AS text) AS assunto_mail,
       E'\r\nPrezado Fornecedor\r\n\r\nSegue e-mail com o arquivo COTACAO.XLS anexado referente ao\r\n'
       || E'Pedido de Cotação do Processo de Compra <numero_processo>\r\n' AS mensagem_mail,
       CAST('Referente ao Convite de Cotação do Processo de Compra <numero_processo>' AS text) AS assunto_web,
       E'\r\nPrezado Fornecedor\r\n\r\nVocê foi convidado a participar da cotação No. <numero_processo>\r\n\r\n'
       || E'Para digitar os preços e as condições comerciais, clique no link abaixo:\r\n<link_cotacao>\r\n\r\n'
       || E'Em caso de primeiro acesso ou esquecimento de senha, na página inicial encontrará as instruções.\r\n\r\n'
       || E'Atenciosamente, \r\n\r\n\r\n<nome_comprador>\r\n<razao_social_empresa>\r\n<e_mail_comprador>\r\n'
       || E'<fone_empresa>\r\n' AS mensagem_web,
       CAST('Referente ao Processo de Compra <numero_processo>' AS text) AS assunto_ordem,
       E'\r\nPrezado Fornecedor\r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a\r\n'
       || E'Ordem de Compra <numero_ordem_compra>\r\n' AS mensagem_ordem;

-- The head office uses approval levels, several winners and payment-data checks; the food
-- company follows the BRC traceability rules; the branch keeps the defaults. Returns are settled
-- by abatement of a title, the one option on, which both defaults name.
INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa,
    porta_impressao_etiquetas, id_layout_etq_material, periodo_consumo_inicial, periodo_consumo_final,
    sequencial_especie_default, imprime_etiqueta_cod_barra, utiliza_devolucao_funcionario,
    requisicao_saida, aplicacao_direta, entrada_balanco, saida_balanco, devolucao_entrada,
    dias_futuros_estoque, tipo_mov_devolucao_entrada, tipo_mov_cancel_devol_entrada,
    tipo_mov_cancel_devol_saida, tipo_mov_saida_faturamento, tipo_mov_ajuste_entrada,
    tipo_mov_ajuste_saida, tipo_mov_nota_referenciada, tp_mov_retorno_material,
    tp_mov_entrada_almox_destino, tp_mov_os_manut_industrial,
    utiliza_alcada_minimo, almoxarifado_reserva, estoque_seguranca,
    permite_varios_vencedores, ativar_alcadas_compras, ativa_validacao_pagamento_oc,
    id_auto_texto_sol_aprovada, id_auto_texto_sol_reprovada, id_auto_texto_proc_liberado,
    id_autotexto_compraaprovada, id_autotexto_comprareprovada, id_auto_texto_cotacao,
    id_auto_texto_ordem_compra, id_auto_texto_follow_up, id_auto_texto_prazo_entrega,
    id_auto_texto_monitorar, notif_solicitacao_aprovada, notif_processo_liberado,
    utiliza_normativa_brc, brc_controle_qualidade, almoxarifado_recep_material,
    brc_bloqueio_recepcao_setor, brc_bloqueio_recepcao_motivo,
    usuario_solicitacao_automatica, obs_solicitacao_automatica,
    valor_tolerancia_prazo_pagto, tempo_atingido_prazoentrega,
    empresa_local_adto_oc, especie_titulo_adto_oc, conta_contabil_adto_oc, objeto_custo_adto_oc,
    devolucao_financeira_default, devolucao_mt_prima_default,
    permite_alterar_dev_financeira, abatimento_titulo_devolucao, codigo_baixa_devolucao,
    codigo_tipo_ligacao, codigo_grupo_tensao, codigo_indice,
    formato_assunto_mail, formato_mensagem_mail, formato_assunto_web, formato_mensagem_web,
    assunto_mail_ordem_compra, mensagem_mail_ordem_compra)
SELECT p.id, p.empresa,
       p.porta, 1, trunc(sysdate()) - 180, trunc(sysdate()),
       1, p.etiqueta, 0,
       1, 2, 3, 4, 5,
       30, 6, 7,
       8, 9, 10,
       11, 12, 13,
       14, 15,
       0, p.almox, 1.5,
       p.varios, p.alcadas, p.valida_pgto,
       3, 4, 5,
       6, 7, 2,
       1, 8, 9,
       10, p.notif, p.notif,
       p.brc, p.brc, p.almox_brc,
       p.setor, p.motivo,
       p.func_solic, p.obs_solic,
       10, 80,
       p.empresa, 3, p.conta_adto, p.obj_adto,
       'AB', 'AB',
       1, 1, 3,
       '03', '01', 1,
       m.assunto_mail, m.mensagem_mail, m.assunto_web, m.mensagem_web,
       m.assunto_ordem, m.mensagem_ordem
  FROM (VALUES
        (1, 1, 'LPT1', 1, 1, 1, 1, 1, 1, 0, NULL, NULL, NULL, 5,
         'Gerada automaticamente pelo estoque mínimo.', 620, 103),
        (2, 2, 'PRN', 0, 3, 0, 0, 0, 0, 1, 3, 1, 1, NULL, NULL, 630, 202),
        (3, 3, 'PRN', 0, 4, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL))
       AS p (id, empresa, porta, etiqueta, almox, varios, alcadas, valida_pgto, notif, brc, almox_brc,
             setor, motivo, func_solic, obs_solic, conta_adto, obj_adto),
       modelo_mensagem m;

-- Required participants by process value.
INSERT INTO orbeq_mat.parametro_cotacao_participante (id_parametro_materiais, id_param_cotacao_participante,
    valor_inicial, valor_final, quantidade_participante) VALUES
    (1, 1, 1, 5000, 1),
    (1, 2, 5000.01, 50000, 2),
    (1, 3, 50000.01, 999999999, 3),
    (2, 4, 1, 20000, 2),
    (2, 5, 20000.01, 999999999, 3);

INSERT INTO orbeq_mat.parametro_materiais_usuario_cp (id_parametro_materiais_usuario, usuario, codigo_empresa) VALUES
    (1, 'COMPRADOR1', 1),
    (2, 'APROVADOR1', 1),
    (3, 'COMPRADOR1', 2);

INSERT INTO orbeq_mat.material_saida_codbarras (id_material_saida_codbarras, codigo_empresa, codigo_material, tipo_codigo_barra) VALUES
    (1, 1, 4001, 0),
    (2, 1, 4002, 0),
    (3, 1, 2003, 1);

-- Quotation invitations: the fixed address suppliers quote at when the web process is not in use,
-- and the template of the portal invitations.
UPDATE orbeq_mat.parametro_materiais
   SET link_cotacao_web = 'https://fornecedores.exemplo.com.br/cotacao/empresa' || codigo_empresa,
       id_auto_texto_processo_web = 12;
