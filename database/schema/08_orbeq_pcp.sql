-- Schema orbeq_pcp: production sectors and blocking reasons (reception of traced materials).

CREATE TABLE orbeq_pcp.setor_industria (
    id_setor_industria numeric(10) NOT NULL PRIMARY KEY,
    codigo_setor varchar2(10),
    descricao varchar2(100),
    ativo numeric(1)
);

CREATE TABLE orbeq_pcp.motivo_bloqueio (
    id_motivo_bloqueio numeric(10) NOT NULL PRIMARY KEY,
    codigo_motivo_bloqueio varchar2(10),
    descricao varchar2(100),
    ativo numeric(1),
    tipo varchar2(1)
);
