-- Schema orbeq_rh: employees. A login user is tied to an employee by its upper-case name.

CREATE TABLE orbeq_rh.funcionario (
    codigo_funcionario numeric(10) NOT NULL PRIMARY KEY,
    nome varchar2(100),
    username varchar2(30),
    id_entidade numeric(10),
    codigo_objeto_custo numeric(10),
    situacao varchar2(1),
    permite_prorrogar_entr_venc numeric(1),
    alterar_empenho_solicit_compra numeric(1)
);
CREATE INDEX funcionario_username ON orbeq_rh.funcionario (username);
