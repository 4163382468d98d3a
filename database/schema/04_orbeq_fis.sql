-- Schema orbeq_fis: companies, branches, ledger accounts and the accounting inconsistencies of
-- a session.

CREATE TABLE orbeq_fis.empresa (
    codigo_empresa numeric(10) NOT NULL PRIMARY KEY,
    razao_social varchar2(100),
    nome_fantasia varchar2(100),
    endereco varchar2(100),
    numero varchar2(10),
    bairro varchar2(60),
    cep varchar2(10),
    cidade varchar2(60),
    uf varchar2(2),
    fone varchar2(15),
    fax varchar2(15),
    cgc varchar2(20),
    inscricao_estadual varchar2(20),
    e_mail_comprador varchar2(200),
    smtp varchar2(100),
    porta numeric(5),
    codigo_indice numeric(10),
    logotipo bytea
);

-- codigo_empresa_filial is a branch of codigo_empresa.
CREATE TABLE orbeq_fis.filial (
    codigo_empresa numeric(10) NOT NULL,
    codigo_empresa_filial numeric(10) NOT NULL,
    PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);

CREATE TABLE orbeq_fis.conta_contabil (
    codigo_conta_contabil numeric(10) NOT NULL PRIMARY KEY,
    conta numeric(15),
    classificacao varchar2(30),
    descricao varchar2(100),
    codigo_empresa numeric(10),
    possui_centro_custo numeric(1),
    ativa numeric(1) NOT NULL DEFAULT 1,
    visivel_financeiro numeric(1),
    codigo_conta_contabil_pai numeric(10)
);
CREATE INDEX conta_contabil_conta ON orbeq_fis.conta_contabil (conta);

CREATE TABLE orbeq_fis.conta_contabil_objeto_custo (
    codigo_conta_contabil numeric(10) NOT NULL,
    codigo_objeto_custo numeric(10) NOT NULL,
    PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);

-- Filled for the session by the server when an online accounting fails; session-private.
CREATE TABLE orbeq_fis.inconsistencia_contabilizacao (
    codigo_empresa numeric(10),
    data oracle.date,
    chave varchar2(100),
    especie varchar2(20),
    documento varchar2(30),
    descricao_erro varchar2(4000),
    sessao varchar2(64) NOT NULL DEFAULT orbeq.sessao_atual()
);
CREATE INDEX inconsistencia_contabilizacao_sessao ON orbeq_fis.inconsistencia_contabilizacao (sessao);

-- The inconsistencies the accounting stand-in records, for tests and the demo.
CREATE TABLE orbeq_fis.inconsistencia_simulada (
    codigo_empresa numeric(10),
    data oracle.date,
    chave varchar2(100),
    especie varchar2(20),
    documento varchar2(30),
    descricao_erro varchar2(4000)
);

-- Kinds of electrical connection and voltage groups of energy bills.
CREATE VIEW orbeq_fis.v_tipo_ligacao (codigo, descricao) AS
    SELECT CAST(c AS varchar2(2)), CAST(d AS varchar2(60))
      FROM (VALUES ('01', 'Monofásico'), ('02', 'Bifásico'), ('03', 'Trifásico')) AS t (c, d);

CREATE VIEW orbeq_fis.v_grupo_tensao (codigo, descricao) AS
    SELECT CAST(c AS varchar2(2)), CAST(d AS varchar2(60))
      FROM (VALUES ('01', 'Grupo A - Alta Tensão'), ('02', 'Grupo B - Baixa Tensão')) AS t (c, d);
