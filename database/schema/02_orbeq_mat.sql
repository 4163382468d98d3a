-- Schema orbeq_mat: purchase processes, quotations, orders, payment conditions, suppliers,
-- purchase requests, materials and stock, and the per-company materials parameters.
-- Only the foreign keys the screens rely on are declared: elsewhere the screens write 0 for
-- "none" and delete parents alone.

------------------------------------------------------------------------------------------------
-- Purchase processes and quotations
------------------------------------------------------------------------------------------------

CREATE TABLE orbeq_mat.processo_compra (
    ano_processo numeric(4) NOT NULL,
    numero_processo numeric(10) NOT NULL,
    data_abertura oracle.date,
    data_encerramento oracle.date,
    descricao varchar2(100),
    situacao varchar2(1),
    codigo_usuario varchar2(30),
    codigo_empresa numeric(10) NOT NULL,
    sequencial_local_entrega numeric(10),
    pos_for1 numeric(10),
    pos_for2 numeric(10),
    pos_for3 numeric(10),
    pos_for4 numeric(10),
    pos_for5 numeric(10),
    redespacho varchar2(1) DEFAULT '0',
    PRIMARY KEY (ano_processo, numero_processo)
);

-- The process insert writes the numeric user id (Oracle's UID); the process list joins the
-- creator by user name, so the id is replaced by the name of the logged-in user.
CREATE FUNCTION orbeq_mat.processo_compra_usuario() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF NEW.codigo_usuario IS NULL OR CAST(NEW.codigo_usuario AS text) ~ '^[0-9]+$' THEN
        NEW.codigo_usuario := session_user;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER processo_compra_usuario BEFORE INSERT ON orbeq_mat.processo_compra
    FOR EACH ROW EXECUTE FUNCTION orbeq_mat.processo_compra_usuario();

CREATE TABLE orbeq_mat.cotacao_compra (
    id_cotacao_compra numeric(10) NOT NULL PRIMARY KEY,
    ano_processo numeric(4) NOT NULL,
    numero_processo numeric(10) NOT NULL,
    UNIQUE (ano_processo, numero_processo)
);

CREATE TABLE orbeq_mat.cotacao_compra_fornecedor (
    id_cotacao_compra_fornecedor numeric(10) NOT NULL PRIMARY KEY,
    id_cotacao_compra numeric(10) NOT NULL,
    codigo_fornecedor numeric(10) NOT NULL,
    ordem numeric(3) NOT NULL,
    codigo_moeda numeric(10),
    tipo_frete varchar2(1),
    valor_frete numeric(15,2),
    desconto numeric(15,2),
    acrescimo numeric(15,2),
    tipo_desconto varchar2(1),
    tipo_acrescimo varchar2(1),
    prazo_entrega numeric(5),
    data_validade oracle.date,
    sequencial_local_entrega numeric(10),
    id_condicao_pagamento_compra numeric(10),
    valor_total numeric(15,2),
    encerrada numeric(1) NOT NULL DEFAULT 0,
    encerrada_web numeric(1) DEFAULT 0,
    enviou_proposta numeric(1) DEFAULT 0,
    formato_envio varchar2(1),
    observacao varchar2(4000),
    observacao_fornecedor varchar2(4000),
    anexo bytea,
    nome_anexo varchar2(255),
    UNIQUE (id_cotacao_compra, codigo_fornecedor),
    -- One participant per slot; checked at commit, so that renumbering may pass through clashes.
    UNIQUE (id_cotacao_compra, ordem) DEFERRABLE INITIALLY DEFERRED
);

-- Removing a participant removes its material rows with it.
CREATE TABLE orbeq_mat.cotacao_compra_material (
    id_cotacao_compra_material numeric(10) NOT NULL PRIMARY KEY,
    id_cotacao_compra_fornecedor numeric(10) NOT NULL
        REFERENCES orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor)
        ON DELETE CASCADE,
    codigo_material numeric(10) NOT NULL,
    codigo_unidade_medida varchar2(10),
    quantidade numeric(15,4),
    quantidade_compra numeric(15,4),
    valor_unitario numeric(15,5),
    tipo_imposto varchar2(1) DEFAULT 'P',
    valor_imposto numeric(15,2),
    percentual_icms numeric(9,4),
    valor_acrescimo numeric(15,2),
    valor_desconto numeric(15,2),
    valor_icms_st numeric(15,2),
    valor_total numeric(15,2),
    vencedor numeric(1) NOT NULL DEFAULT 0,
    prazo_entrega numeric(5),
    marca varchar2(60),
    id_contrato_fornecedor_item numeric(10),
    justificativa_quantidade varchar2(500),
    data_justificativa_qtd oracle.date,
    usuario_justificativa_qtd varchar2(30),
    -- The unit rides in the key's index: the quotation unit of a material is looked up once per
    -- request and participant when a process is shown, and the index alone answers it.
    UNIQUE (id_cotacao_compra_fornecedor, codigo_material) INCLUDE (codigo_unidade_medida)
);
-- Whether a process has a winner is asked on every showing; few rows win.
CREATE INDEX cotacao_compra_material_vencedor
    ON orbeq_mat.cotacao_compra_material (id_cotacao_compra_fornecedor)
    WHERE vencedor = 1;

CREATE TABLE orbeq_mat.cotacao_compra_material_log (
    id_cotacao_compra_material_log numeric(10) NOT NULL PRIMARY KEY,
    id_cotacao_compra_material numeric(10) NOT NULL
        REFERENCES orbeq_mat.cotacao_compra_material (id_cotacao_compra_material)
        ON DELETE CASCADE,
    data_alteracao oracle.date,
    usuario varchar2(30),
    nome_campo varchar2(60),
    valor_anterior varchar2(100),
    valor_atual varchar2(100),
    observacao varchar2(4000)
);
CREATE INDEX cotacao_compra_material_log_material
    ON orbeq_mat.cotacao_compra_material_log (id_cotacao_compra_material);

CREATE TABLE orbeq_mat.cotacao_compra_forma_pagar (
    id_cotacao_compra_forma_pagar numeric(10) NOT NULL PRIMARY KEY,
    id_cotacao_compra_fornecedor numeric(10) NOT NULL
        REFERENCES orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor)
        ON DELETE CASCADE,
    id_condicao_pagamento_compra numeric(10) NOT NULL
);
CREATE INDEX cotacao_compra_forma_pagar_fornecedor
    ON orbeq_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor);

CREATE TABLE orbeq_mat.hist_alt_cotacao_compra (
    id_cotacao_compra numeric(10) NOT NULL,
    data_alteracao oracle.date,
    usuario varchar2(30),
    nome_campo varchar2(60),
    valor_anterior varchar2(100),
    valor_atual varchar2(100)
);
CREATE INDEX hist_alt_cotacao_compra_cotacao ON orbeq_mat.hist_alt_cotacao_compra (id_cotacao_compra);

CREATE TABLE orbeq_mat.contrato_fornecedor (
    id_contrato_fornecedor numeric(10) NOT NULL PRIMARY KEY,
    codigo_fornecedor numeric(10) NOT NULL,
    codigo_empresa numeric(10),
    data_validade oracle.date,
    tipo_frete varchar2(1),
    prazo_entrega numeric(5),
    id_condicao_pagamento_compra numeric(10),
    sequencial_local_entrega numeric(10)
);

CREATE TABLE orbeq_mat.contrato_fornecedor_item (
    id_contrato_fornecedor_item numeric(10) NOT NULL PRIMARY KEY,
    id_contrato_fornecedor numeric(10) NOT NULL,
    codigo_material numeric(10) NOT NULL,
    valor_unitario numeric(15,5),
    valor_imposto numeric(15,2)
);

CREATE TABLE orbeq_mat.brc_tipo_material (
    id_tipo_material_brc numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100)
);

CREATE TABLE orbeq_mat.brc_homolog_fornecedor (
    id_homolog_fornecedor numeric(10) NOT NULL PRIMARY KEY,
    codigo_fornecedor numeric(10) NOT NULL,
    data_inicial oracle.date,
    data_final oracle.date,
    cancelada numeric(1) NOT NULL DEFAULT 0
);

CREATE TABLE orbeq_mat.brc_homolog_fornec_material (
    id_homolog_fornec_material numeric(10) NOT NULL PRIMARY KEY,
    id_homolog_fornecedor numeric(10) NOT NULL,
    id_tipo_material_brc numeric(10) NOT NULL
);

CREATE TABLE orbeq_mat.conversao_unidade (
    codigo_material numeric(10) NOT NULL,
    unidade_medida_conversao varchar2(10) NOT NULL,
    unidade_default numeric(1) NOT NULL DEFAULT 0,
    fator_conversao numeric(15,6) NOT NULL DEFAULT 1,
    PRIMARY KEY (codigo_material, unidade_medida_conversao)
);

------------------------------------------------------------------------------------------------
-- Purchase orders, instalments, payment conditions, approval limits
------------------------------------------------------------------------------------------------

CREATE TABLE orbeq_mat.ordem_compra (
    ano_ordem_compra numeric(4) NOT NULL,
    numero_ordem_compra numeric(10) NOT NULL,
    sequencial_ordem_compra numeric(10) NOT NULL UNIQUE,
    numero_ordem varchar2(20),
    codigo_empresa numeric(10) NOT NULL,
    codigo_fornecedor numeric(10) NOT NULL,
    ano_processo numeric(4),
    numero_processo numeric(10),
    id_categoria_compra_direta numeric(10),
    codigo_indice numeric(10),
    data_emissao oracle.date,
    data_faturamento oracle.date,
    previsao_entrega oracle.date,
    prazo_entrega numeric(5),
    sequencial_local_entrega numeric(10),
    sequencial_transportadora numeric(10),
    redespacho varchar2(1) NOT NULL DEFAULT '0', -- '1': the carrier hands the goods on to a destination
    tipo_frete varchar2(1),
    frete numeric(15,2) DEFAULT 0,
    ipi numeric(15,2) DEFAULT 0,
    acrescimos numeric(15,2) DEFAULT 0,
    desconto numeric(15,2) DEFAULT 0,
    valor_descontos numeric(15,2) DEFAULT 0,
    valor_acrescimos numeric(15,2) DEFAULT 0,
    tipo_desconto varchar2(1) DEFAULT 'P',
    tipo_acrescimo varchar2(1) DEFAULT 'P',
    desconto2 numeric(9,4) DEFAULT 0,
    id_condicao_pagamento_compra numeric(10),
    valor_total numeric(15,2),
    observacao varchar2(4000),
    workflow numeric(1) NOT NULL DEFAULT 0,
    enviada numeric(1) NOT NULL DEFAULT 0,
    data_envio oracle.date,
    aprovado varchar2(1),
    data_aprovado oracle.date,
    data_baixa oracle.date,
    direta numeric(1) NOT NULL DEFAULT 0,
    origem varchar2(1),
    id_ordem_venda numeric(10),
    usuario_criacao varchar2(30),
    data_criacao oracle.date,
    PRIMARY KEY (ano_ordem_compra, numero_ordem_compra)
);
CREATE INDEX ordem_compra_processo ON orbeq_mat.ordem_compra (ano_processo, numero_processo);

-- An order's items, their cost lines and its instalments belong to it.
CREATE TABLE orbeq_mat.item_compra (
    id_item_compra numeric(10) NOT NULL PRIMARY KEY,
    ano_ordem_compra numeric(4) NOT NULL,
    numero_ordem_compra numeric(10) NOT NULL,
    codigo_material numeric(10) NOT NULL,
    codigo_unidade_medida varchar2(10),
    quantidade numeric(15,4),
    quantidade_gerada numeric(15,4),
    quantidade_recebida numeric(15,4) NOT NULL DEFAULT 0,
    valor_unitario numeric(15,5),
    tipo_ipi varchar2(1) DEFAULT 'P',
    percentual_ipi numeric(9,4),
    percentual_icms numeric(9,4),
    valor_ipi numeric(15,2),
    valor_icms_st numeric(15,2),
    acrescimo_valor numeric(15,2) DEFAULT 0,
    desconto_valor numeric(15,2) DEFAULT 0,
    desconto_promocional numeric(15,2) DEFAULT 0,
    desconto_outros numeric(15,2) DEFAULT 0,
    acrescimo_percentual numeric(9,4) DEFAULT 0,
    desconto_percentual numeric(9,4) DEFAULT 0,
    valor_total numeric(15,2),
    tipo_aplicacao varchar2(1),
    marca varchar2(60),
    tipo_frete varchar2(1),
    codigo_objeto_custo numeric(10),
    aprovado numeric(1),
    usuario varchar2(30),
    data_aprovado oracle.date,
    FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
        REFERENCES orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra) ON DELETE CASCADE,
    UNIQUE (ano_ordem_compra, numero_ordem_compra, codigo_material)
);

CREATE TABLE orbeq_mat.item_compra_custo (
    id_item_compra_custo numeric(10) NOT NULL PRIMARY KEY,
    id_item_compra numeric(10) NOT NULL
        REFERENCES orbeq_mat.item_compra (id_item_compra) ON DELETE CASCADE,
    codigo_empenho numeric(15),
    codigo_objeto_custo numeric(10),
    valor numeric(15,2)
);
CREATE INDEX item_compra_custo_item ON orbeq_mat.item_compra_custo (id_item_compra);

CREATE TABLE orbeq_mat.pagamento_compra (
    ano_processo numeric(4) NOT NULL,
    numero_processo numeric(10) NOT NULL,
    codigo_fornecedor numeric(10) NOT NULL,
    codigo_forma_pagamento numeric(10) NOT NULL,
    data_vencimento oracle.date,
    valor_parcela numeric(15,2),
    PRIMARY KEY (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento)
);

CREATE TABLE orbeq_mat.pagamento_ordem (
    id_pagamento_ordem numeric(10) NOT NULL PRIMARY KEY,
    ano_ordem_compra numeric(4) NOT NULL,
    numero_ordem_compra numeric(10) NOT NULL,
    codigo_forma_pagamento numeric(10) NOT NULL,
    data oracle.date,
    percentual_pagamento numeric(9,4),
    data_vencimento oracle.date,
    valor_parcela numeric(15,2),
    gerar_adiantamento numeric(1) NOT NULL DEFAULT 0,
    FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
        REFERENCES orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra) ON DELETE CASCADE
);
CREATE INDEX pagamento_ordem_ordem ON orbeq_mat.pagamento_ordem (ano_ordem_compra, numero_ordem_compra);

CREATE TABLE orbeq_mat.condicao_pagamento_compra (
    id_condicao_pagamento_compra numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(200),
    desconto numeric(9,4) DEFAULT 0,
    codigo_fornecedor numeric(10)
);

CREATE TABLE orbeq_mat.forma_pagamento (
    codigo_forma_pagamento numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    tipo varchar2(2),
    data numeric(1),
    dias numeric(5)
);

-- A condition's instalments belong to it. Each names a registered form of payment and a share
-- between 0 and 100 percent; that the shares of a condition add up to 100 is checked by the
-- register when the condition is left, since the instalments are written one at a time.
CREATE TABLE orbeq_mat.condicao_pagamento_compra_item (
    id_condicao_pagamento_compra_i numeric(10) NOT NULL PRIMARY KEY,
    id_condicao_pagamento_compra numeric(10) NOT NULL
        REFERENCES orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra)
        ON DELETE CASCADE,
    codigo_forma_pagamento numeric(10) NOT NULL
        REFERENCES orbeq_mat.forma_pagamento (codigo_forma_pagamento),
    percentual_pagamento numeric(9,4) DEFAULT 0
        CONSTRAINT condicao_pagamento_compra_item_percentual
        CHECK (percentual_pagamento BETWEEN 0 AND 100),
    data oracle.date,
    gerar_adiantamento numeric(1)
        CONSTRAINT condicao_pagamento_compra_item_adiantamento
        CHECK (gerar_adiantamento IN (0, 1))
);
CREATE INDEX condicao_pagamento_compra_item_condicao
    ON orbeq_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra);

CREATE TABLE orbeq_mat.categoria_compra_direta (
    id_categoria_compra_direta numeric(10) NOT NULL PRIMARY KEY,
    codigo varchar2(10) NOT NULL UNIQUE,
    descricao varchar2(100),
    solicita_justificativa numeric(1),
    aplicacao varchar2(20)
);

CREATE TABLE orbeq_mat.ordem_compra_entregue (
    ano_ordem_compra numeric(4) NOT NULL,
    numero_ordem_compra numeric(10) NOT NULL,
    sequencial_nota_entrada numeric(10) NOT NULL,
    PRIMARY KEY (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada),
    -- A received order is not deleted: its receipts would lose their order.
    CONSTRAINT ordem_compra_entregue_ordem FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
        REFERENCES orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra)
);

CREATE TABLE orbeq_mat.aprovacao_ordem_compra (
    id_aprovacao_ordem_compra numeric(10) NOT NULL PRIMARY KEY,
    ano_ordem_compra numeric(4) NOT NULL,
    sequencial_ordem_compra numeric(10) NOT NULL,
    usuario varchar2(30),
    data_aprovacao oracle.date
);

CREATE TABLE orbeq_mat.participante_compra (
    ano_processo numeric(4) NOT NULL,
    numero_processo numeric(10) NOT NULL,
    codigo_fornecedor numeric(10) NOT NULL,
    contato varchar2(100),
    PRIMARY KEY (ano_processo, numero_processo, codigo_fornecedor)
);

CREATE TABLE orbeq_mat.alcada (
    sequencial_alcada numeric(10) NOT NULL PRIMARY KEY,
    codigo_empresa numeric(10) NOT NULL,
    valor_limite numeric(15,2),
    numero_assinatura_eletronica numeric(3),
    imprime numeric(1)
);

CREATE TABLE orbeq_mat.usuario_alcada (
    sequencial_alcada numeric(10) NOT NULL,
    codigo_usuario varchar2(30) NOT NULL,
    prioridade numeric(3),
    PRIMARY KEY (sequencial_alcada, codigo_usuario)
);

CREATE TABLE orbeq_mat.alcada_especial (
    sequencial_alcada_especial numeric(10) NOT NULL PRIMARY KEY,
    codigo_empresa numeric(10),
    codigo_familia numeric(10),
    codigo_grupo numeric(10),
    valor_limite numeric(15,2),
    numero_assinatura_eletronica numeric(3),
    imprime_condicoes numeric(1)
);

CREATE TABLE orbeq_mat.usuario_alcada_especial (
    sequencial_alcada_especial numeric(10) NOT NULL,
    codigo_usuario varchar2(30) NOT NULL,
    prioridade numeric(3),
    PRIMARY KEY (sequencial_alcada_especial, codigo_usuario)
);

CREATE TABLE orbeq_mat.condicoes_compra (
    codigo_empresa numeric(10) NOT NULL,
    codigo_condicao_compra numeric(10) NOT NULL,
    descricao varchar2(4000),
    PRIMARY KEY (codigo_empresa, codigo_condicao_compra)
);

-- Receipt divergences of an order.
CREATE TABLE orbeq_mat.nota_entrada_parametros (
    codigo_empresa numeric(10) NOT NULL PRIMARY KEY,
    utiliza_console_divergencia numeric(1)
);

CREATE TABLE orbeq_mat.nota_entrada_ocorrencia (
    id_nota_entrada_ocorrencia numeric(10) NOT NULL PRIMARY KEY,
    ano_ordem_compra numeric(4),
    numero_ordem_compra numeric(10),
    situacao varchar2(1)
);

CREATE TABLE orbeq_mat.nota_entrada_ocorr_item (
    id_nota_entrada_ocorr_item numeric(10) NOT NULL PRIMARY KEY,
    id_nota_entrada_ocorrencia numeric(10),
    id_nota_entrada_divergencia numeric(10),
    id_ocorrencias_compras numeric(10),
    tipo_divergencia varchar2(2),
    situacao varchar2(1),
    justificativa varchar2(4000),
    usuario_criacao varchar2(30),
    data_criacao oracle.date,
    usuario_aprovacao varchar2(30),
    data_aprovacao oracle.date
);

CREATE TABLE orbeq_mat.nota_entrada_divergencia (
    id_nota_entrada_divergencia numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100)
);

CREATE TABLE orbeq_mat.ocorrencias_compras (
    id_ocorrencias_compras numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    necessita_justificativa numeric(1),
    necessita_aprovacao numeric(1),
    operacao varchar2(1)
);

CREATE TABLE orbeq_mat.nota_entrada_ocorr_log (
    id_nota_entrada_ocorr_log numeric(10) NOT NULL PRIMARY KEY,
    id_nota_entrada_ocorrencia numeric(10),
    descricao varchar2(200),
    data oracle.date,
    usuario varchar2(30),
    nome_terminal varchar2(100),
    situacao varchar2(1)
);

------------------------------------------------------------------------------------------------
-- Suppliers, delivery places, purchase requests
------------------------------------------------------------------------------------------------

CREATE TABLE orbeq_mat.fornecedor (
    codigo_fornecedor numeric(10) NOT NULL PRIMARY KEY,
    id_entidade numeric(10),
    razao_social varchar2(100),
    nome_fantasia varchar2(100),
    cgc varchar2(20),
    inscricao_estadual varchar2(20),
    endereco varchar2(100),
    numero varchar2(10),
    cidade varchar2(60),
    cep varchar2(10),
    fone varchar2(15),
    fax varchar2(15),
    e_mail varchar2(200),
    nome_vendedor varchar2(60),
    forma_envio_cotacao varchar2(1),
    forma_lancamento varchar2(1),
    codigo_banco numeric(5),
    codigo_agencia numeric(10),
    digito_agencia varchar2(10),
    conta_corrente_fornecedor numeric(15),
    digito_conta_corrente varchar2(10),
    tipo_chave varchar2(2),
    chave_pix varchar2(77),
    bloqueado numeric(1) NOT NULL DEFAULT 0
);

CREATE TABLE orbeq_mat.material_fornecedor (
    codigo_material numeric(10) NOT NULL,
    codigo_fornecedor numeric(10) NOT NULL,
    nome_material_fornecedor varchar2(250),
    PRIMARY KEY (codigo_material, codigo_fornecedor)
);

CREATE TABLE orbeq_mat.grupo_fornecedor (
    codigo_familia numeric(10) NOT NULL,
    codigo_grupo numeric(10) NOT NULL,
    codigo_fornecedor numeric(10) NOT NULL,
    PRIMARY KEY (codigo_familia, codigo_grupo, codigo_fornecedor)
);

CREATE TABLE orbeq_mat.local_entrega (
    sequencial_local_entrega numeric(10) NOT NULL PRIMARY KEY,
    descricao_local varchar2(100),
    local_default numeric(1) NOT NULL DEFAULT 0,
    endereco varchar2(100),
    bairro varchar2(60),
    cep varchar2(10),
    codigo_cidade numeric(10),
    cgc varchar2(20),
    inscricao_estadual varchar2(20)
);

CREATE TABLE orbeq_mat.solicitacao_compra (
    ano_solicitacao numeric(4) NOT NULL,
    numero_solicitacao numeric(10) NOT NULL,
    id_solicitacao_compra numeric(10),
    codigo_empresa numeric(10) NOT NULL,
    codigo_material numeric(10),
    codigo_unidade_medida varchar2(10),
    quantidade numeric(15,4),
    marca varchar2(60),
    data oracle.date,
    previsao_entrega oracle.date,
    tipo numeric(1),
    forma numeric(1),
    aprovado varchar2(1),
    data_aprovacao oracle.date,
    autorizante varchar2(30),
    codigo_usuario varchar2(30),
    codigo_funcionario numeric(10),
    codigo_objeto_custo numeric(10),
    codigo_objeto_custo_orcamento numeric(10),
    codigo_empenho numeric(15),
    observacao varchar2(4000),
    uso_interno varchar2(4000),
    prioridade numeric(1),
    codigo_almoxarifado numeric(10),
    sequencial_ordem_servico numeric(10),
    ano_processo numeric(4),
    numero_processo numeric(10),
    id_item_compra numeric(10),
    data_baixa oracle.date,
    usuario_baixa varchar2(30),
    codigo_antigo varchar2(20),
    usuario_redirecionamento varchar2(30),
    data_redirecionamento oracle.date,
    bk_usuario varchar2(30),
    id_solicitacao_lote numeric(10),
    PRIMARY KEY (ano_solicitacao, numero_solicitacao)
);
CREATE INDEX solicitacao_compra_processo ON orbeq_mat.solicitacao_compra (ano_processo, numero_processo);
CREATE INDEX solicitacao_compra_material ON orbeq_mat.solicitacao_compra (codigo_material);
-- The order document reads the requests of each item.
CREATE INDEX solicitacao_compra_item ON orbeq_mat.solicitacao_compra (id_item_compra);

CREATE TABLE orbeq_mat.solicitacao_compra_anexos (
    id_solicitacao_compra_anexos numeric(10) NOT NULL PRIMARY KEY,
    ano_solicitacao numeric(4) NOT NULL,
    numero_solicitacao numeric(10) NOT NULL,
    nome_arquivo varchar2(255),
    observacao varchar2(200),
    anexo bytea,
    enviar_fornecedor numeric(1) DEFAULT 1,
    usuario varchar2(30),
    data oracle.date
);
CREATE INDEX solicitacao_compra_anexos_solicitacao
    ON orbeq_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao);

------------------------------------------------------------------------------------------------
-- Materials, classification, stock and receipts
------------------------------------------------------------------------------------------------

CREATE TABLE orbeq_mat.material (
    codigo_material numeric(10) NOT NULL PRIMARY KEY,
    nome varchar2(300),
    codigo_familia numeric(10) NOT NULL,
    codigo_grupo numeric(10) NOT NULL,
    codigo_unidade_medida varchar2(10),
    situacao varchar2(1),
    forma_compra varchar2(2),
    tipo_material varchar2(1),
    aplicacao_direta numeric(1),
    id_tipo_material_brc numeric(10),
    minimo_participante numeric(3),
    codigo_identificacao numeric(10),
    data_visto oracle.date,
    lead_time numeric(5),
    estoque_minimo numeric(15,4),
    estoque_maximo numeric(15,4),
    codigo_almoxarifado numeric(10),
    icms_entrada numeric(9,4),
    ipi_entrada numeric(9,4),
    icms_saida numeric(9,4),
    ipi_saida numeric(9,4)
);

CREATE TABLE orbeq_mat.familia (
    codigo_familia numeric(10) NOT NULL PRIMARY KEY,
    nome varchar2(100),
    codigo_almoxarifado numeric(10)
);

CREATE TABLE orbeq_mat.grupo (
    codigo_familia numeric(10) NOT NULL,
    codigo_grupo numeric(10) NOT NULL,
    nome varchar2(100),
    ativo numeric(1) NOT NULL DEFAULT 1,
    conta_contabil numeric(10),
    codigo_empenho numeric(15),
    permite_todas_contas_consumo numeric(1),
    sequencial_linha numeric(10),
    PRIMARY KEY (codigo_familia, codigo_grupo)
);

CREATE TABLE orbeq_mat.grupo_usuario (
    codigo_familia numeric(10) NOT NULL,
    codigo_grupo numeric(10) NOT NULL,
    usuario varchar2(30) NOT NULL,
    solicita_compra numeric(1),
    permite_compra_direta numeric(1),
    PRIMARY KEY (codigo_familia, codigo_grupo, usuario)
);

CREATE TABLE orbeq_mat.grupo_objeto_empenho (
    codigo_familia numeric(10) NOT NULL,
    codigo_grupo numeric(10) NOT NULL,
    codigo_empenho numeric(15) NOT NULL,
    codigo_objeto_custo numeric(10)
);
CREATE INDEX grupo_objeto_empenho_grupo ON orbeq_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo);

CREATE TABLE orbeq_mat.grupo_conta_contabil (
    codigo_familia numeric(10) NOT NULL,
    codigo_grupo numeric(10) NOT NULL,
    codigo_empresa numeric(10),
    conta_estoque numeric(10)
);
CREATE INDEX grupo_conta_contabil_grupo ON orbeq_mat.grupo_conta_contabil (codigo_familia, codigo_grupo);

CREATE TABLE orbeq_mat.historico_bloqueio_material (
    codigo_material numeric(10) NOT NULL,
    data oracle.date NOT NULL,
    tipo varchar2(1),
    PRIMARY KEY (codigo_material, data)
);

CREATE TABLE orbeq_mat.identificacao (
    codigo_identificacao numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    confirma numeric(1),
    compra numeric(1)
);

CREATE TABLE orbeq_mat.unidade_medida (
    codigo_unidade_medida varchar2(10) NOT NULL PRIMARY KEY,
    descricao varchar2(60)
);

CREATE TABLE orbeq_mat.almoxarifado (
    codigo_almoxarifado numeric(10) NOT NULL PRIMARY KEY,
    nome varchar2(100),
    codigo_empresa numeric(10) NOT NULL,
    codigo_objeto_custo numeric(10),
    ativo numeric(1) NOT NULL DEFAULT 1
);

CREATE TABLE orbeq_mat.endereco_almoxarifado (
    id_endereco_almoxarifado numeric(10) NOT NULL PRIMARY KEY,
    codigo_almoxarifado numeric(10) NOT NULL,
    descricao varchar2(60)
);

CREATE TABLE orbeq_mat.estoque (
    id_estoque numeric(10) NOT NULL PRIMARY KEY,
    codigo_material numeric(10) NOT NULL,
    codigo_almoxarifado numeric(10) NOT NULL,
    id_endereco_almoxarifado numeric(10),
    codigo_identificacao numeric(10),
    ativo numeric(1) NOT NULL DEFAULT 1,
    estoque_minimo numeric(15,4),
    estoque_maximo numeric(15,4),
    quantidade_atual numeric(15,4) NOT NULL DEFAULT 0
);
CREATE INDEX estoque_material ON orbeq_mat.estoque (codigo_material, codigo_almoxarifado);

CREATE TABLE orbeq_mat.saldo_estoque (
    codigo_material numeric(10) NOT NULL,
    codigo_almoxarifado numeric(10) NOT NULL,
    mes oracle.date NOT NULL,
    quantidade_saida numeric(15,4),
    PRIMARY KEY (codigo_material, codigo_almoxarifado, mes)
);

CREATE TABLE orbeq_mat.nota_entrada (
    sequencial_nota_entrada numeric(10) NOT NULL PRIMARY KEY,
    nota_entrada numeric(10),
    data_emissao oracle.date,
    data_entrada oracle.date,
    codigo_empresa numeric(10),
    codigo_fornecedor numeric(10)
);

CREATE TABLE orbeq_mat.item_entrada (
    sequencial_item_entrada numeric(10) NOT NULL PRIMARY KEY,
    sequencial_nota_entrada numeric(10) NOT NULL,
    codigo_material numeric(10) NOT NULL,
    quantidade numeric(15,4),
    quantidade_conversao numeric(15,4),
    codigo_unidade_medida varchar2(10),
    valor_unitario numeric(15,5),
    valor_total numeric(15,2)
);
-- A material's entries with their notes and values: the latest entry of each material of a
-- process is found from this index alone.
CREATE INDEX item_entrada_material ON orbeq_mat.item_entrada (codigo_material)
    INCLUDE (sequencial_nota_entrada, quantidade, valor_total);

CREATE TABLE orbeq_mat.nota_saida (
    sequencial_nota_saida numeric(10) NOT NULL PRIMARY KEY,
    codigo_indice numeric(10),
    codigo_empresa numeric(10)
);

CREATE TABLE orbeq_mat.nota_devolucao (
    id_nota_devolucao numeric(10) NOT NULL PRIMARY KEY,
    numero_nota_saida numeric(10),
    sequencial_nota_saida numeric(10)
);

CREATE TABLE orbeq_mat.tipo_movimentacao (
    codigo_tipo_movimentacao numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    operacao varchar2(1),
    classificacao varchar2(1),
    codigo_especie varchar2(10),
    ordem_servico varchar2(1),
    informar_ordem_servico numeric(1),
    especie_relacionada varchar2(10)
);

CREATE TABLE orbeq_mat.especie (
    codigo_especie varchar2(10) NOT NULL PRIMARY KEY,
    incide_valor_custo numeric(1),
    atribuir_valor_zero numeric(1),
    classificacao varchar2(1)
);

CREATE TABLE orbeq_mat.motivo_bloqueio_material (
    id_motivo_bloqueio_material numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    ativo numeric(1),
    tipo varchar2(1)
);

------------------------------------------------------------------------------------------------
-- Materials parameters (one row per company) and their satellite tables
------------------------------------------------------------------------------------------------

CREATE TABLE orbeq_mat.parametro_materiais (
    id_parametro_materiais numeric(10) NOT NULL PRIMARY KEY,
    codigo_empresa numeric(10) NOT NULL UNIQUE,
    -- flags, 0 on insert
    imprime_etiqueta_cod_barra numeric(1) DEFAULT 0,
    isenta_ipi numeric(1) DEFAULT 0,
    utiliza_devolucao_funcionario numeric(1) DEFAULT 0,
    utiliza_workflow_produtos numeric(1) DEFAULT 0,
    desconto_automatico_custo numeric(1) DEFAULT 0,
    utiliza_alcada_minimo numeric(1) DEFAULT 0,
    utiliza_leitura_cracha numeric(1) DEFAULT 0,
    imprime_vale_funcionario numeric(1) DEFAULT 0,
    gera_reserva_preventiva numeric(1) DEFAULT 0,
    codigo_barras_saida_material numeric(1) DEFAULT 0,
    bloquear_requisi_erro_leitura numeric(1) DEFAULT 0,
    utiliza_normativa_brc numeric(1) DEFAULT 0,
    brc_controle_qualidade numeric(1) DEFAULT 0,
    considera_desc_oc_ne numeric(1) DEFAULT 0,
    permite_obj_custo_bem_baixado numeric(1) DEFAULT 0,
    compra_atualiza_tabela_preco numeric(1) DEFAULT 0,
    unica_solicitacao_compra_mat numeric(1) DEFAULT 0,
    notif_solicitacao_aprovada numeric(1) DEFAULT 0,
    notif_processo_liberado numeric(1) DEFAULT 0,
    notif_notaentrada_fechada numeric(1) DEFAULT 0,
    permite_varios_vencedores numeric(1) DEFAULT 0,
    utiliza_processo_web numeric(1) DEFAULT 0,
    ativar_alcadas_compras numeric(1) DEFAULT 0,
    ativa_validacao_pagamento_oc numeric(1) DEFAULT 0,
    utiliza_notify_follow_up numeric(1) DEFAULT 0,
    envia_notif_prazo_entrega numeric(1) DEFAULT 0,
    monitorar_processa_compra numeric(1) DEFAULT 0,
    reenviar_monitorar numeric(1) DEFAULT 0,
    permite_baixar_divergencia_ne numeric(1) DEFAULT 0,
    permite_alterar_dev_financeira numeric(1) DEFAULT 0,
    abatimento_titulo_devolucao numeric(1) DEFAULT 0,
    gerar_titulo_receber numeric(1) DEFAULT 0,
    gera_adiantamento_devolucao numeric(1) DEFAULT 0,
    gerar_ocorrencia numeric(1) DEFAULT 0,
    marcar_auto_nota_entrada_difal numeric(1) DEFAULT 0,
    gerar_titulo_pagar_difal numeric(1) DEFAULT 0,
    antecipa_vencimento_difal numeric(1) DEFAULT 0,
    devolucao_considera_desconto numeric(1) DEFAULT 0,
    -- other flags
    vencimento_proximo_mes_difal numeric(1) DEFAULT 1,
    vencimento_proximo_mes numeric(1) DEFAULT 0,
    validar_valor_combinado numeric(1),
    cancelar_requisicao_automatic numeric(1),
    notif_solicitacao_reprovada numeric(1),
    notif_compra_aprovada numeric(1),
    notif_compra_reprovada numeric(1),
    visualiza_sugestao_compra numeric(1),
    formato_condicao_pagamento numeric(1) DEFAULT 0,
    -- one-letter and two-letter codes
    empenho_objeto_compra_direta varchar2(1) DEFAULT 'U',
    forma_gera_solicitacao_compra varchar2(1) DEFAULT 'O',
    tipo_tolerancia_prazo_pagto varchar2(1) DEFAULT 'P',
    metodo_calc_prazo_entrega_oc varchar2(1) DEFAULT 'E',
    imprime_prazo_pgto_oc varchar2(1) DEFAULT 'D',
    busca_tipo_imposto_difal varchar2(1) DEFAULT 'N',
    fato_gerador_vencimento_difal varchar2(1) DEFAULT 'C',
    ressarcimento_automatico varchar2(1) DEFAULT 'N',
    devolucao_financeira_default varchar2(2),
    devolucao_mt_prima_default varchar2(2),
    -- stock movement types
    requisicao_saida numeric(10),
    aplicacao_direta numeric(10),
    entrada_balanco numeric(10),
    saida_balanco numeric(10),
    devolucao_entrada numeric(10),
    tipo_mov_devolucao_entrada numeric(10),
    tipo_mov_cancel_devol_entrada numeric(10),
    tipo_mov_cancel_devol_saida numeric(10),
    tipo_mov_saida_faturamento numeric(10),
    tipo_mov_ajuste_entrada numeric(10),
    tipo_mov_ajuste_saida numeric(10),
    tipo_mov_nota_referenciada numeric(10),
    tp_mov_retorno_material numeric(10),
    tp_mov_entrada_almox_destino numeric(10),
    tp_mov_os_manut_industrial numeric(10),
    -- message templates
    id_auto_texto_sol_aprovada numeric(10),
    id_auto_texto_sol_reprovada numeric(10),
    id_auto_texto_proc_liberado numeric(10),
    id_autotexto_compraaprovada numeric(10),
    id_autotexto_comprareprovada numeric(10),
    id_auto_texto_nota_fechada numeric(10),
    id_auto_texto_cotacao numeric(10),
    id_auto_texto_processo_web numeric(10),
    id_auto_texto_ordem_compra numeric(10),
    id_auto_texto_follow_up numeric(10),
    id_auto_texto_prazo_entrega numeric(10),
    id_auto_texto_monitorar numeric(10),
    -- other codes
    id_layout_etq_material numeric(10),
    sequencial_especie_default numeric(10),
    especie_titulo_adto_oc numeric(10),
    sequencial_especie_titulo_tit numeric(10),
    sequencial_especie_titulo_adto numeric(10),
    sequencial_especie_titulo numeric(10),
    id_motivo_inativar_inclusao numeric(10),
    id_motivo_inativar_alteracao numeric(10),
    almoxarifado_reserva numeric(10),
    almoxarifado_recep_material numeric(10),
    brc_bloqueio_recepcao_setor numeric(10),
    brc_bloqueio_recepcao_motivo numeric(10),
    usuario_solicitacao_automatica numeric(10),
    empresa_local_adto_oc numeric(10),
    codigo_empresa_local_tit numeric(10),
    codigo_empresa_local_adto numeric(10),
    codigo_empresa_local numeric(10),
    conta_contabil_adto_oc numeric(10),
    codigo_conta_contabil_tit numeric(10),
    codigo_conta_contabil_adto numeric(10),
    conta_contabil_difal numeric(10),
    codigo_conta_contabil numeric(10),
    objeto_custo_adto_oc numeric(10),
    codigo_objeto_custo_adto numeric(10),
    codigo_objeto_custo_difal numeric(10),
    codigo_baixa_devolucao numeric(10),
    codigo_tipo_baixa_adto numeric(10),
    codigo_indice_tit numeric(10),
    codigo_indice numeric(10),
    id_especie_cobranca_tit numeric(10),
    id_especie_cobranca_dev numeric(10),
    id_especie_cobranca numeric(10),
    codigo_representante_tit numeric(10),
    codigo_representante_dev numeric(10),
    id_ocorrencia_devolucao numeric(10),
    sequencial_categoria_dev numeric(10),
    sequencial_tabela_preco_dev numeric(10),
    sequencial_condicao_pagto_dev numeric(10),
    codigo_fornecedor_difal numeric(10),
    codigo_banco numeric(10),
    sequencial_conta_corrente numeric(10),
    sequencia_exportacao_compra numeric(10),
    -- server jobs
    numero_job_prazo_entrega numeric(10),
    numero_job_cancelamento_req numeric(10),
    numero_job_reserva numeric(10),
    hr_execucao_prazo_entrega varchar2(5),
    hr_execucao_cancelamento_req numeric(17,15),
    hr_execucao_reserva numeric(17,15),
    -- numbers
    percentual_desconto_custo numeric(9,4) DEFAULT 0,
    dias_futuros_estoque numeric(5),
    dias_execucao_reserva numeric(5) DEFAULT 0,
    dias_requisicao numeric(5),
    estoque_seguranca numeric(15,2),
    tamanho_maximo_anexo numeric(6,2) DEFAULT 5,
    tempo_atingido_prazoentrega numeric(5,2),
    qtd_horas_solicitacao_urgente numeric(7,2),
    qtd_horas_solicitacao_normal numeric(7,2),
    qtd_horas_processo_compra numeric(7,2),
    qtd_horas_requisicao_material numeric(7,2),
    qtd_horas_reenvio_monitorar numeric(7,2),
    valor_tolerancia_prazo_pagto numeric(9,2),
    dias_vencimento numeric(5) DEFAULT 0,
    dia_vencimento_difal numeric(2) DEFAULT 10,
    dias_vencimento_ressarcimento numeric(5) DEFAULT 0,
    -- dates
    periodo_consumo_inicial oracle.date,
    periodo_consumo_final oracle.date,
    data_inicio_transferencias oracle.date,
    -- texts
    porta_impressao_etiquetas varchar2(10),
    complemento_titulo varchar2(100),
    codigo_tipo_ligacao varchar2(2),
    codigo_grupo_tensao varchar2(2),
    obs_solicitacao_automatica varchar2(500),
    link_cotacao_web varchar2(500),
    url_criptografia_cotacao varchar2(500),
    url_processo_web varchar2(500),
    url_invoicecare varchar2(500),
    email_destinatario varchar2(500),
    email_destinatario_cc varchar2(500),
    prefixo_documento_difal varchar2(30) DEFAULT 'DIFAL NF:',
    prefixo_documento varchar2(30),
    usuario_invoicecare varchar2(100),
    senha_invoicecare varchar2(100),
    email_invoicecare varchar2(200),
    formato_assunto_mail varchar2(500),
    formato_assunto_web varchar2(500),
    assunto_mail_ordem_compra varchar2(500),
    formato_mensagem_mail text,
    formato_mensagem_web text,
    mensagem_mail_ordem_compra text
);

CREATE TABLE orbeq_mat.parametro_cotacao_participante (
    id_parametro_materiais numeric(10) NOT NULL,
    id_param_cotacao_participante numeric(10) NOT NULL,
    valor_inicial numeric(11,2),
    valor_final numeric(11,2),
    quantidade_participante numeric(1),
    PRIMARY KEY (id_parametro_materiais, id_param_cotacao_participante)
);

CREATE TABLE orbeq_mat.parametro_materiais_usuario_cp (
    id_parametro_materiais_usuario numeric(10) NOT NULL PRIMARY KEY,
    usuario varchar2(30) NOT NULL,
    codigo_empresa numeric(10) NOT NULL
);

CREATE TABLE orbeq_mat.material_saida_codbarras (
    id_material_saida_codbarras numeric(10) NOT NULL PRIMARY KEY,
    codigo_empresa numeric(10) NOT NULL,
    codigo_material numeric(10) NOT NULL,
    tipo_codigo_barra numeric(1) DEFAULT 0
);

------------------------------------------------------------------------------------------------
-- Sequences
------------------------------------------------------------------------------------------------

CREATE SEQUENCE orbeq_mat.sq_numero_processo_compra;
CREATE SEQUENCE orbeq_mat.sq_cotacao_compra;
CREATE SEQUENCE orbeq_mat.sq_cotacao_compra_fornecedor;
CREATE SEQUENCE orbeq_mat.sq_cotacao_compra_forma_pagar;
CREATE SEQUENCE orbeq_mat.sq_cotacao_compra_material;
CREATE SEQUENCE orbeq_mat.sq_cotacao_compra_material_log;
CREATE SEQUENCE orbeq_mat.sq_solicitacao_compra;
CREATE SEQUENCE orbeq_mat.sq_solicitacao_compra_anexos;
CREATE SEQUENCE orbeq_mat.sq_condicao_pagamento_compra;
CREATE SEQUENCE orbeq_mat.sq_condicao_pagamento_compra_i;
CREATE SEQUENCE orbeq_mat.sq_numero_ordem_compra;
CREATE SEQUENCE orbeq_mat.sq_item_compra;
CREATE SEQUENCE orbeq_mat.sq_item_compra_custo;
CREATE SEQUENCE orbeq_mat.sq_pagamento_ordem;
CREATE SEQUENCE orbeq_mat.sq_parametro_materiais;
CREATE SEQUENCE orbeq_mat.sq_param_cotacao_participante;
CREATE SEQUENCE orbeq_mat.sq_material_saida_codbarras;
CREATE SEQUENCE orbeq_mat.sq_parametro_materiais_usuario;
