-- Schema orbeq_man: maintenance work orders a purchase request may serve.

CREATE TABLE orbeq_man.ordem_servico (
    sequencial_ordem_servico numeric(10) NOT NULL PRIMARY KEY,
    data_abertura oracle.date,
    descricao varchar2(200),
    data_pre_encerramento oracle.date,
    data_encerramento oracle.date
);
