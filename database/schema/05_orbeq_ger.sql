-- Schema orbeq_ger: purchase approval rule sets, the workflow they are turned into, cost
-- objects, commitment accounts and distribution tables.

------------------------------------------------------------------------------------------------
-- Approval rule sets
------------------------------------------------------------------------------------------------

-- One set per company.
CREATE TABLE orbeq_ger.alcada_wf (
    id_alcada_wf numeric(10) NOT NULL PRIMARY KEY,
    codigo_empresa numeric(10) NOT NULL UNIQUE,
    situacao numeric(1) NOT NULL DEFAULT 0,
    ativo numeric(1) NOT NULL DEFAULT 0,
    data_criacao oracle.date,
    usuario_criacao varchar2(30),
    data_alteracao oracle.date,
    usuario_alteracao varchar2(30)
);

-- Stock rules by family and group. No key to the set: the detail form commits rules before a
-- new set row is written.
CREATE TABLE orbeq_ger.alcada_wf_grupo (
    id_alcada_wf_grupo numeric(10) NOT NULL PRIMARY KEY,
    id_alcada_wf numeric(10) NOT NULL,
    codigo_familia numeric(10) NOT NULL,
    codigo_grupo numeric(10) NOT NULL,
    alcada_valor numeric(1) NOT NULL DEFAULT 0,
    nivel_1 varchar2(30),
    nivel_2 varchar2(30),
    nivel_3 varchar2(30),
    nivel_4 varchar2(30),
    alterado numeric(1) DEFAULT 1,
    data_criacao oracle.date,
    usuario_criacao varchar2(30),
    data_alteracao oracle.date,
    usuario_alteracao varchar2(30)
);
CREATE INDEX alcada_wf_grupo_set ON orbeq_ger.alcada_wf_grupo (id_alcada_wf, codigo_familia, codigo_grupo);

-- Value bands of a stock rule; a rule is deleted only after its bands.
CREATE TABLE orbeq_ger.alcada_wf_grupo_valor (
    id_alcada_wf_grupo_valor numeric(10) NOT NULL PRIMARY KEY,
    id_alcada_wf_grupo numeric(10) NOT NULL
        REFERENCES orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo),
    alcada_valor numeric(15,2) NOT NULL CHECK (alcada_valor > 0),
    nivel_1 varchar2(30),
    nivel_2 varchar2(30),
    nivel_3 varchar2(30),
    nivel_4 varchar2(30),
    alterado numeric(1) DEFAULT 1,
    data_criacao oracle.date,
    usuario_criacao varchar2(30),
    data_alteracao oracle.date,
    usuario_alteracao varchar2(30)
);
CREATE INDEX alcada_wf_grupo_valor_regra ON orbeq_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo);

-- Direct-application rules by cost object.
CREATE TABLE orbeq_ger.alcada_wf_custo (
    id_alcada_wf_custo numeric(10) NOT NULL PRIMARY KEY,
    id_alcada_wf numeric(10) NOT NULL,
    codigo_objeto_custo numeric(10) NOT NULL,
    alcada_valor numeric(1) NOT NULL DEFAULT 0,
    nivel_1 varchar2(30),
    nivel_2 varchar2(30),
    nivel_3 varchar2(30),
    nivel_4 varchar2(30),
    alterado numeric(1) DEFAULT 1,
    data_criacao oracle.date,
    usuario_criacao varchar2(30),
    data_alteracao oracle.date,
    usuario_alteracao varchar2(30)
);
CREATE INDEX alcada_wf_custo_set ON orbeq_ger.alcada_wf_custo (id_alcada_wf, codigo_objeto_custo);

CREATE TABLE orbeq_ger.alcada_wf_custo_valor (
    id_alcada_wf_custo_valor numeric(10) NOT NULL PRIMARY KEY,
    id_alcada_wf_custo numeric(10) NOT NULL
        REFERENCES orbeq_ger.alcada_wf_custo (id_alcada_wf_custo),
    alcada_valor numeric(15,2) NOT NULL CHECK (alcada_valor > 0),
    nivel_1 varchar2(30),
    nivel_2 varchar2(30),
    nivel_3 varchar2(30),
    nivel_4 varchar2(30),
    alterado numeric(1) DEFAULT 1,
    data_criacao oracle.date,
    usuario_criacao varchar2(30),
    data_alteracao oracle.date,
    usuario_alteracao varchar2(30)
);
CREATE INDEX alcada_wf_custo_valor_regra ON orbeq_ger.alcada_wf_custo_valor (id_alcada_wf_custo);

-- Deleting a set takes its rules with it: the bands first, then the rules.
CREATE FUNCTION orbeq_ger.alcada_wf_exclui_regras() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM orbeq_ger.alcada_wf_grupo_valor v
     WHERE v.id_alcada_wf_grupo IN (SELECT g.id_alcada_wf_grupo FROM orbeq_ger.alcada_wf_grupo g
                                     WHERE g.id_alcada_wf = OLD.id_alcada_wf);
    DELETE FROM orbeq_ger.alcada_wf_custo_valor v
     WHERE v.id_alcada_wf_custo IN (SELECT c.id_alcada_wf_custo FROM orbeq_ger.alcada_wf_custo c
                                     WHERE c.id_alcada_wf = OLD.id_alcada_wf);
    DELETE FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf = OLD.id_alcada_wf;
    DELETE FROM orbeq_ger.alcada_wf_custo WHERE id_alcada_wf = OLD.id_alcada_wf;
    RETURN OLD;
END
$$;

CREATE TRIGGER alcada_wf_exclui_regras BEFORE DELETE ON orbeq_ger.alcada_wf
    FOR EACH ROW EXECUTE FUNCTION orbeq_ger.alcada_wf_exclui_regras();

------------------------------------------------------------------------------------------------
-- Workflow (purchase orders are base table 2)
------------------------------------------------------------------------------------------------

CREATE TABLE orbeq_ger.grupo_workflow (
    id_grupo_workflow numeric(10) NOT NULL PRIMARY KEY,
    id_tabela_base numeric(10) NOT NULL,
    ativo numeric(1) NOT NULL DEFAULT 1,
    origem varchar2(1),
    descricao varchar2(100),
    id_alcada_wf numeric(10)
);

CREATE TABLE orbeq_ger.workflow (
    id_workflow numeric(10) NOT NULL PRIMARY KEY,
    id_grupo_workflow numeric(10) NOT NULL
        REFERENCES orbeq_ger.grupo_workflow (id_grupo_workflow),
    id_tabela_base numeric(10) NOT NULL,
    codigo_familia numeric(10),
    codigo_grupo numeric(10),
    codigo_objeto_custo numeric(10),
    valor_limite numeric(15,2)
);
CREATE INDEX workflow_grupo ON orbeq_ger.workflow (id_grupo_workflow);

CREATE TABLE orbeq_ger.workflow_item (
    id_workflow_item numeric(10) NOT NULL PRIMARY KEY,
    id_workflow numeric(10) NOT NULL REFERENCES orbeq_ger.workflow (id_workflow),
    operacao varchar2(1),
    ativo numeric(1) NOT NULL DEFAULT 1,
    username varchar2(30),
    nivel numeric(1)
);
CREATE INDEX workflow_item_workflow ON orbeq_ger.workflow_item (id_workflow);

CREATE TABLE orbeq_ger.historico_workflow (
    id_historico_workflow numeric(10) NOT NULL PRIMARY KEY,
    id_tabela_base numeric(10) NOT NULL,
    chave numeric(10) NOT NULL,
    resposta varchar2(1),
    username varchar2(30),
    data oracle.date
);
CREATE INDEX historico_workflow_chave ON orbeq_ger.historico_workflow (id_tabela_base, chave);

------------------------------------------------------------------------------------------------
-- Cost objects, commitment accounts, distribution tables
------------------------------------------------------------------------------------------------

CREATE TABLE orbeq_ger.objeto_custo (
    codigo_objeto_custo numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    ativo numeric(1) NOT NULL DEFAULT 1
);

CREATE TABLE orbeq_ger.objeto_custo_funcionario (
    codigo_funcionario numeric(10) NOT NULL,
    codigo_objeto_custo numeric(10) NOT NULL,
    PRIMARY KEY (codigo_funcionario, codigo_objeto_custo)
);

CREATE TABLE orbeq_ger.grupo_empenho (
    codigo_grupo_empenho numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    tipo varchar2(1)
);

CREATE TABLE orbeq_ger.empenho (
    codigo_empenho numeric(15) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    ativo numeric(1) NOT NULL DEFAULT 1,
    tipo_empenho_financeiro numeric(1),
    codigo_grupo_empenho numeric(10)
);

CREATE TABLE orbeq_ger.empenho_conta (
    codigo_empenho numeric(15) NOT NULL,
    codigo_objeto_custo numeric(10) NOT NULL,
    codigo_empresa numeric(10) NOT NULL,
    PRIMARY KEY (codigo_empenho, codigo_objeto_custo, codigo_empresa)
);

CREATE TABLE orbeq_ger.tabela_rateio (
    id_tabela_rateio numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100)
);

CREATE TABLE orbeq_ger.tabela_rateio_item (
    id_tabela_rateio_item numeric(10) NOT NULL PRIMARY KEY,
    id_tabela_rateio numeric(10) NOT NULL,
    codigo_empenho numeric(15),
    codigo_objeto_custo numeric(10),
    percentual numeric(9,4) NOT NULL
);

CREATE SEQUENCE orbeq_ger.sq_alcada_wf;
CREATE SEQUENCE orbeq_ger.sq_alcada_wf_grupo;
CREATE SEQUENCE orbeq_ger.sq_alcada_wf_grupo_valor;
CREATE SEQUENCE orbeq_ger.sq_alcada_wf_custo;
CREATE SEQUENCE orbeq_ger.sq_alcada_wf_custo_valor;
CREATE SEQUENCE orbeq_ger.sq_grupo_workflow;
CREATE SEQUENCE orbeq_ger.sq_workflow;
CREATE SEQUENCE orbeq_ger.sq_workflow_item;
CREATE SEQUENCE orbeq_ger.sq_historico_workflow;
