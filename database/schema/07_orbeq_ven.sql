-- Schema orbeq_ven: parties (one party may be supplier, customer, agent, carrier and employee),
-- their e-mail addresses and roles, carriers, and the sales tables the parameters editor offers.

CREATE TABLE orbeq_ven.entidade (
    id_entidade numeric(10) NOT NULL PRIMARY KEY,
    codigo_entidade numeric(10),
    nome varchar2(100),
    fantasia varchar2(100),
    fone varchar2(15),
    fax varchar2(15),
    e_mail varchar2(200),
    ativa numeric(1) NOT NULL DEFAULT 1,
    tipo_pessoa varchar2(1)
);

-- The state and the kind of person of a party, which the supplier lists read next to the
-- supplier table.
CREATE VIEW orbeq_ven.v_entidade AS
    SELECT e.id_entidade, e.codigo_entidade, e.nome, e.fantasia, e.tipo_pessoa,
           CAST(CASE WHEN e.ativa = 1 THEN 'A' ELSE 'I' END AS varchar2(1)) AS situacao
      FROM orbeq_ven.entidade e;

CREATE TABLE orbeq_ven.entidade_email (
    id_entidade_email numeric(10) NOT NULL PRIMARY KEY,
    id_entidade numeric(10) NOT NULL,
    tipo_mail varchar2(2),
    email varchar2(200)
);
CREATE INDEX entidade_email_entidade ON orbeq_ven.entidade_email (id_entidade);

CREATE TABLE orbeq_ven.tipo_entidade (
    codigo_tipo_entidade numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(60)
);

CREATE TABLE orbeq_ven.relacionamento_entidade (
    id_entidade numeric(10) NOT NULL,
    codigo_tipo_entidade numeric(10) NOT NULL,
    PRIMARY KEY (id_entidade, codigo_tipo_entidade)
);

CREATE TABLE orbeq_ven.transportadora (
    sequencial_transportadora numeric(10) NOT NULL PRIMARY KEY,
    id_entidade numeric(10),
    razao_social varchar2(100),
    cgc varchar2(20),
    telefone varchar2(15),
    fax varchar2(15)
);

CREATE TABLE orbeq_ven.layout_exp (
    id_layout_exp numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    ativo numeric(1)
);

CREATE TABLE orbeq_ven.categoria_pedido (
    sequencial_categoria_pedido numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    ativa numeric(1),
    operacao varchar2(1),
    categoria_default numeric(1)
);

CREATE TABLE orbeq_ven.tabela_preco (
    sequencial_tabela_preco numeric(10) NOT NULL PRIMARY KEY,
    numero_tabela numeric(10),
    descricao varchar2(100),
    cancelado numeric(1)
);

CREATE TABLE orbeq_ven.condicao_pagamento (
    sequencial_condicao_pagamento numeric(10) NOT NULL PRIMARY KEY,
    codigo_condicao_pagamento varchar2(10),
    descricao varchar2(100)
);

CREATE TABLE orbeq_ven.linha (
    sequencial_linha numeric(10) NOT NULL PRIMARY KEY,
    codigo_linha varchar2(10),
    descricao varchar2(100)
);

CREATE SEQUENCE orbeq_ven.sq_entidade_email;
