-- The configuration row, notification processes and templates, error wordings and the
-- accounting inconsistencies the accounting stand-in records.

INSERT INTO orbeq.config_orbeq (
    ativa_log_auditoria, codigo_pais_empresa, mascara_cnpj, plano_contas_unificado,
    utiliza_grupo_contas, utiliza_baixa_solicit_compra, data_solicitacao_compra, utiliza_lead_time,
    utiliza_replicacao_dados, ativa_cad_produto_suprimento, faixa_numerica_ativar,
    faixa_numerica_suprimento_ini, faixa_numerica_suprimento_fim, faixa_numerica_produto_ini,
    faixa_numerica_produto_fim, faixa_numerica_servico_ini, faixa_numerica_servico_fim,
    faixa_numerica_usuario, faixa_numerica_data_ativacao)
VALUES (0, 1058, '99.999.999/9999-99', 0, 0, 1, 0, 1, 0, 1, 1,
        1000, 899999, 900000, 989999, 990000, 999999,
        'COMPRADOR1', trunc(sysdate()) - 90);

INSERT INTO orbeq.processo_notificacao (id_processo_notificacao, descricao, remetente_default) VALUES
    (1, 'FINANCEIRO', 'financeiro@serraazul.example'),
    (2, 'COMPRAS', 'compras@serraazul.example');

INSERT INTO orbeq.auto_texto (id_auto_texto, id_processo_notificacao, nome, assunto, mensagem) VALUES
    (1, 2, 'ENVIO DE ORDEM DE COMPRA', 'Ordem de Compra <NUMERO_ORDEM_COMPRA> - <RAZAO_SOCIAL_EMPRESA>',
     E'Prezado(a) <NOME_VENDEDOR>,\r\n\r\nSegue em anexo a Ordem de Compra <NUMERO_ORDEM_COMPRA> '
     || E'referente ao Processo de Compra <NUMERO_PROCESSO>.\r\nArquivos: <LISTA_ANEXO>\r\n\r\n'
     || E'Atenciosamente,\r\n<NOME_COMPRADOR>\r\n<RAZAO_SOCIAL_EMPRESA>\r\n<E_MAIL_COMPRADOR>\r\n<FONE_EMPRESA>\r\n'),
    (2, 2, 'CONVITE DE COTAÇÃO', 'Pedido de Cotação - Processo <NUMERO_PROCESSO>',
     E'Prezado Fornecedor <RAZAO_SOCIAL_FORNECEDOR>,\r\n\r\nSolicitamos cotação para os itens do '
     || E'Processo de Compra <NUMERO_PROCESSO>:\r\n<LINK_COTACAO>\r\nArquivos: <LISTA_ANEXO>\r\n\r\n'
     || E'Atenciosamente,\r\n<NOME_COMPRADOR>\r\n'),
    (3, 2, 'SOLICITAÇÃO DE COMPRA APROVADA', 'Solicitação de compra aprovada',
     E'Sua solicitação de compra foi aprovada e seguirá para cotação.\r\n'),
    (4, 2, 'SOLICITAÇÃO DE COMPRA REPROVADA', 'Solicitação de compra reprovada',
     E'Sua solicitação de compra foi reprovada. Procure o setor de compras.\r\n'),
    (5, 2, 'PROCESSO LIBERADO PARA APROVAÇÃO', 'Processo <NUMERO_PROCESSO> liberado para aprovação',
     E'O Processo de Compra <NUMERO_PROCESSO> foi encerrado e aguarda aprovação.\r\n'),
    (6, 2, 'COMPRA APROVADA', 'Ordem de Compra <NUMERO_ORDEM_COMPRA> aprovada',
     E'A Ordem de Compra <NUMERO_ORDEM_COMPRA> foi aprovada.\r\n'),
    (7, 2, 'COMPRA REPROVADA', 'Ordem de Compra <NUMERO_ORDEM_COMPRA> reprovada',
     E'A Ordem de Compra <NUMERO_ORDEM_COMPRA> foi reprovada.\r\n'),
    (8, 2, 'FOLLOW-UP DE ENTREGA', 'Pendência de entrega - Ordem de Compra <NUMERO_ORDEM_COMPRA>',
     E'Prezado Fornecedor,\r\n\r\nA Ordem de Compra <NUMERO_ORDEM_COMPRA> possui itens pendentes de '
     || E'entrega. Favor informar a nova previsão.\r\n'),
    (9, 2, 'PRAZO DE ENTREGA', 'Prazo de entrega próximo - Ordem de Compra <NUMERO_ORDEM_COMPRA>',
     E'O prazo de entrega da Ordem de Compra <NUMERO_ORDEM_COMPRA> está próximo do vencimento.\r\n'),
    (10, 2, 'MONITORAMENTO DE COMPRAS', 'Monitoramento de processos de compra',
     E'Existem processos de compra acima do tempo previsto.\r\n'),
    (11, 1, 'AVISO AO FINANCEIRO', 'Adiantamento a fornecedor',
     E'Foi gerado adiantamento para a Ordem de Compra <NUMERO_ORDEM_COMPRA>.\r\n'),
    (12, 2, 'CONVITE PELO PORTAL', 'Convite para cotação no portal - Processo <NUMERO_PROCESSO>',
     E'Prezado(a) <NOME_VENDEDOR>,\r\n\r\nA <RAZAO_SOCIAL_EMPRESA> convida a <RAZAO_SOCIAL_FORNECEDOR> '
     || E'a cotar os itens do Processo de Compra <NUMERO_PROCESSO> no portal de fornecedores:\r\n'
     || E'<LINK_COTACAO>\r\n\r\nAtenciosamente,\r\n<NOME_COMPRADOR>\r\n<E_MAIL_COMPRADOR>\r\n<FONE_EMPRESA>\r\n');

-- Wordings for the technical texts the database raises.
INSERT INTO orbeq.erro_mensagem (padrao, mensagem) VALUES
    ('duplicate key value violates unique constraint', 'Registro já cadastrado.'),
    ('violates foreign key constraint', 'Registro possui dependências e não pode ser alterado ou excluído.'),
    ('null value in column', 'Campo obrigatório não informado.'),
    ('value too long for type', 'Valor informado excede o tamanho do campo.'),
    ('permission denied', 'Usuário sem permissão para esta operação.');

-- What a failed online accounting leaves for the session that caused it.
INSERT INTO orbeq_fis.inconsistencia_simulada
    (codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES
    (1, trunc(sysdate()), 'NE-1', 'NFE', '000123', 'Conta contábil de estoque não informada para o grupo 1.1.'),
    (1, trunc(sysdate()), 'NE-1', 'NFE', '000123', 'Objeto de custo obrigatório para a conta 3110102.');
