-- Schema orbeq: configuration, session work tables, notifications, audit log and the
-- rights tables the session stand-ins read.

-- A database session is identified by its backend pid and the moment the backend started, so
-- that rows left by a finished session never match a later session that reuses the pid. The
-- start time is read in UTC so that a session changing its time zone keeps its key.
CREATE FUNCTION orbeq.chave_sessao(p_pid integer, p_inicio timestamptz) RETURNS varchar2
LANGUAGE sql IMMUTABLE
AS $$
    SELECT CAST(p_pid || '.' || to_char(p_inicio AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISSUS') AS varchar2)
$$;

-- Runs as its owner: under SET ROLE the statistics views hide the login user's own backend
-- start from the application role.
CREATE FUNCTION orbeq.sessao_atual() RETURNS varchar2
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, oracle
AS $$
    SELECT orbeq.chave_sessao(a.pid, a.backend_start)
      FROM pg_stat_get_activity(pg_backend_pid()) a
$$;

-- Oracle's UID: the numeric id of the logged-in user.
CREATE FUNCTION orbeq.uid() RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT CAST(CAST(oid AS bigint) AS numeric) FROM pg_catalog.pg_roles WHERE rolname = session_user
$$;

CREATE TABLE orbeq.orbeq_session (
    name varchar2(100) NOT NULL,
    n_value numeric,
    c_value varchar2(4000),
    sessao varchar2(64) NOT NULL DEFAULT orbeq.sessao_atual()
);

CREATE TABLE orbeq.config_orbeq (
    ativa_log_auditoria numeric(1),
    codigo_pais_empresa numeric(5),
    mascara_cnpj varchar2(30),
    plano_contas_unificado numeric(1),
    utiliza_grupo_contas numeric(1),
    utiliza_baixa_solicit_compra numeric(1),
    data_solicitacao_compra numeric(1),
    utiliza_lead_time numeric(1),
    utiliza_replicacao_dados numeric(1),
    ativa_cad_produto_suprimento numeric(1),
    faixa_numerica_ativar numeric(1),
    faixa_numerica_suprimento_ini numeric(9),
    faixa_numerica_suprimento_fim numeric(9),
    faixa_numerica_produto_ini numeric(9),
    faixa_numerica_produto_fim numeric(9),
    faixa_numerica_servico_ini numeric(9),
    faixa_numerica_servico_fim numeric(9),
    faixa_numerica_usuario varchar2(30),
    faixa_numerica_data_ativacao oracle.date
);
-- The configuration is one row; its editor updates it without a WHERE clause.
CREATE UNIQUE INDEX config_orbeq_uma_linha ON orbeq.config_orbeq ((1));

CREATE TABLE orbeq.clausula_in (
    chave numeric(10) NOT NULL,
    numero numeric,
    data oracle.date,
    caracter varchar2(100),
    sessao varchar2(64) NOT NULL DEFAULT orbeq.sessao_atual()
);
CREATE INDEX clausula_in_sessao_chave ON orbeq.clausula_in (sessao, chave);

CREATE TABLE orbeq.log_orbeq (
    usuario varchar2(30),
    data oracle.date,
    form varchar2(100),
    action varchar2(30),
    observacao varchar2(4000)
);

CREATE TABLE orbeq.processo_notificacao (
    id_processo_notificacao numeric(10) NOT NULL PRIMARY KEY,
    descricao varchar2(100),
    remetente_default varchar2(200)
);

CREATE TABLE orbeq.notificacao (
    id_notificacao numeric(10) NOT NULL PRIMARY KEY,
    id_processo_notificacao numeric(10),
    data_criacao oracle.date,
    usuario_criacao varchar2(30),
    tipo varchar2(1),
    remetente varchar2(200),
    destinatario varchar2(4000),
    assunto varchar2(500),
    mensagem text,
    enviado numeric(1) NOT NULL DEFAULT 0,
    tabela varchar2(100),
    chave varchar2(100),
    codigo_empresa numeric(10),
    data_envio oracle.date
);

CREATE TABLE orbeq.notificacao_anexo (
    id_notificacao_anexo numeric(10) NOT NULL PRIMARY KEY,
    id_notificacao numeric(10) NOT NULL
        REFERENCES orbeq.notificacao (id_notificacao) ON DELETE CASCADE,
    anexo bytea,
    nome_arquivo varchar2(255)
);
CREATE INDEX notificacao_anexo_notificacao ON orbeq.notificacao_anexo (id_notificacao);

CREATE TABLE orbeq.auto_texto (
    id_auto_texto numeric(10) NOT NULL PRIMARY KEY,
    id_processo_notificacao numeric(10),
    nome varchar2(100),
    assunto varchar2(500),
    mensagem text
);

-- A table, not orafce's read-only view: statements name "orbeq.dual" explicitly.
CREATE TABLE orbeq.dual (
    dummy varchar2(1) NOT NULL DEFAULT 'X'
);
INSERT INTO orbeq.dual (dummy) VALUES ('X');

-- Rights per login user: 1 denies the action; a user without a row may do everything.
CREATE TABLE orbeq.direito_usuario (
    username varchar2(30) NOT NULL PRIMARY KEY,
    no_insert numeric(1) NOT NULL DEFAULT 0,
    no_update numeric(1) NOT NULL DEFAULT 0,
    no_delete numeric(1) NOT NULL DEFAULT 0
);

-- Companies a login user may work in; company 0 stands for every company.
CREATE TABLE orbeq.empresa_usuario (
    username varchar2(30) NOT NULL,
    codigo_empresa numeric(10) NOT NULL,
    PRIMARY KEY (username, codigo_empresa)
);

-- Server jobs: registered and listed, never run.
CREATE TABLE orbeq.job_servidor (
    job numeric(10) NOT NULL PRIMARY KEY,
    log_user varchar2(30) DEFAULT session_user,
    what varchar2(4000) NOT NULL,
    next_date oracle.date,
    interval varchar2(200),
    last_date oracle.date,
    broken varchar2(1) NOT NULL DEFAULT 'N',
    failures numeric(5) NOT NULL DEFAULT 0
);

-- Wording of technical error texts: a pattern found in the text gives the user's message.
CREATE TABLE orbeq.erro_mensagem (
    padrao varchar2(200) NOT NULL PRIMARY KEY,
    mensagem varchar2(4000) NOT NULL
);

CREATE SEQUENCE orbeq.sq_notificacao;
CREATE SEQUENCE orbeq.sq_notificacao_anexo;
