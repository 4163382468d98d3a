-- Schema orbeq_fin: currencies, banks, cities, supplier credits and the payables they settle,
-- and the finance roles of a party (customers, agents). Read by the purchasing screens.

CREATE TABLE orbeq_fin.indice (
    codigo_indice numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(60),
    cifra varchar2(5),
    tipo varchar2(1)
);

-- Daily rates of a currency.
CREATE TABLE orbeq_fin.cotacao_indice (
    codigo_indice numeric(10) NOT NULL,
    data oracle.date NOT NULL,
    valor numeric(15,6) NOT NULL,
    PRIMARY KEY (codigo_indice, data)
);

-- Non-working days of a company; company 0 stands for every company.
CREATE TABLE orbeq_fin.feriado (
    codigo_empresa numeric(10) NOT NULL,
    data oracle.date NOT NULL,
    PRIMARY KEY (codigo_empresa, data)
);

CREATE TABLE orbeq_fin.cidade (
    id_cidade numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(60),
    uf varchar2(2)
);

CREATE TABLE orbeq_fin.banco (
    codigo_banco numeric(5) NOT NULL PRIMARY KEY,
    nome varchar2(100),
    sequencial_conta_corrente numeric(10)
);

CREATE TABLE orbeq_fin.agencia (
    codigo_banco numeric(5) NOT NULL,
    codigo_agencia numeric(10) NOT NULL,
    nome varchar2(100),
    PRIMARY KEY (codigo_banco, codigo_agencia)
);

CREATE TABLE orbeq_fin.conta_corrente (
    sequencial_conta_corrente numeric(10) NOT NULL PRIMARY KEY,
    numero_conta varchar2(20),
    nome varchar2(100),
    codigo_banco numeric(5),
    codigo_agencia numeric(10)
);

CREATE TABLE orbeq_fin.credito_pagar (
    id_credito_pagar numeric(10) NOT NULL PRIMARY KEY,
    data oracle.date,
    codigo_fornecedor numeric(10),
    codigo_tipo_baixa numeric(10),
    valor numeric(15,2),
    id_nota_devolucao numeric(10),
    data_identificacao oracle.date,
    usuario_identificacao varchar2(30)
);
CREATE INDEX credito_pagar_fornecedor ON orbeq_fin.credito_pagar (codigo_fornecedor);

CREATE TABLE orbeq_fin.credito_pagar_identificado (
    id_credito_pagar_identificado numeric(10) NOT NULL PRIMARY KEY,
    id_credito_pagar numeric(10) NOT NULL,
    id_pagamento_fatura numeric(10) NOT NULL
);

CREATE TABLE orbeq_fin.pagamento_fatura (
    id_pagamento_fatura numeric(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar numeric(10),
    codigo_tipo_baixa numeric(10),
    data oracle.date,
    valor_bruto numeric(15,2),
    -- Payments may carry fractions of a cent; the credit views round the sums to cents.
    valor_liquido numeric(15,4),
    acrescimo1 numeric(15,2),
    acrescimo2 numeric(15,2),
    desconto1 numeric(15,2),
    desconto2 numeric(15,2),
    conta_acrescimo1 numeric(10),
    conta_acrescimo2 numeric(10),
    conta_desconto1 numeric(10),
    conta_desconto2 numeric(10)
);

CREATE TABLE orbeq_fin.titulo_pagar (
    sequencial_titulo_pagar numeric(10) NOT NULL PRIMARY KEY,
    numero_titulo varchar2(20),
    valor numeric(15,2),
    data_vencimento oracle.date,
    sequencial_especie_titulo numeric(10)
);

CREATE TABLE orbeq_fin.especie_titulo (
    sequencial_especie_titulo numeric(10) NOT NULL PRIMARY KEY,
    codigo_especie varchar2(10),
    descricao varchar2(100)
);

CREATE TABLE orbeq_fin.tipo_baixa (
    codigo_tipo_baixa numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    tipo varchar2(1)
);

CREATE TABLE orbeq_fin.especie_cobranca (
    id_especie_cobranca numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    tipo varchar2(2)
);

CREATE TABLE orbeq_fin.ocorrencia_pagar (
    id_ocorrencia_pagar numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    tipo_modificacao varchar2(1)
);

CREATE TABLE orbeq_fin.cliente (
    codigo_cliente numeric(10) NOT NULL PRIMARY KEY,
    id_entidade numeric(10) NOT NULL,
    razao_social varchar2(100),
    nome_fantazia varchar2(100),
    fone varchar2(15),
    fax varchar2(15),
    e_mail varchar2(200)
);

CREATE TABLE orbeq_fin.representante (
    codigo_representante numeric(10) NOT NULL PRIMARY KEY,
    id_entidade numeric(10),
    razao_social varchar2(100),
    nome_fantasia varchar2(100),
    fone varchar2(15),
    fax varchar2(15),
    e_mail varchar2(200)
);
