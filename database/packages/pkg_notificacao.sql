-- Server jobs of the notifications. Jobs are only registered in orbeq.job_servidor (listed by
-- the dba_jobs view), never run here.
CREATE SCHEMA pkg_notificacao;
GRANT USAGE ON SCHEMA pkg_notificacao TO orbeq_user;

-- Registers the purchase-monitoring job 200000 when it is not registered yet.
CREATE PROCEDURE pkg_notificacao.criar_job_notificacao()
LANGUAGE sql
AS $$
    INSERT INTO orbeq.job_servidor (job, what, next_date, interval)
    SELECT 200000, 'BEGIN ORBEQ_MAT.PKG_ORDEM_COMPRA.MONITORAR_PROCESSO_COMPRA; COMMIT; END;',
           trunc(sysdate()) + 1, 'SYSDATE + 1/24'
     WHERE NOT EXISTS (SELECT 1 FROM orbeq.job_servidor WHERE job = 200000);
$$;

-- Removes the purchase-monitoring job 200000.
CREATE PROCEDURE pkg_notificacao.drop_job_notificacao()
LANGUAGE sql
AS $$
    DELETE FROM orbeq.job_servidor WHERE job = 200000;
$$;

GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA pkg_notificacao TO orbeq_user;

-- Registers a daily job of the parameters under the given number: first run, interval and work
-- are stored as given. Only the three works the parameters schedule (a company code in digits)
-- and their two interval forms are accepted: the table is the schedule a runner would execute.
-- A taken number raises the primary-key violation.
CREATE PROCEDURE pkg_notificacao.criar_job_notificacao(p_job numeric, p_next_date oracle.date,
                                                       p_interval varchar2, p_what varchar2)
LANGUAGE plpgsql
AS $$
BEGIN
    IF p_what IS NULL OR NOT (
           p_what ~ '^BEGIN ORBEQ\.SET_NLS_PARAMETERS; ORBEQ_MAT\.PKG_ORDEM_COMPRA\.NOTIFICAR_PRAZO_OC\([0-9]+\); COMMIT; END;$'
        OR p_what ~ '^BEGIN ORBEQ\.SET_NLS_PARAMETERS; ORBEQ_MAT\.PKG_REQUISICAO\.CANCELAR_REQUISICAO_AUTOMATICA\([0-9]+\); COMMIT; END;$'
        OR p_what = 'BEGIN ORBEQ_MAN.PKG_PREVENTIVA_EQUIPAMENTO.GERA_REQUISICAO_RESERVADO; COMMIT; END;') THEN
        RAISE EXCEPTION 'Trabalho de job não permitido: %', p_what;
    END IF;
    IF p_interval IS NULL OR NOT (
           p_interval = ' sysdate + 1'
        OR p_interval ~ '^trunc\(SYSDATE\) \+ 1 \+  [0-9]+(\.[0-9]+)?(e-[0-9]+)?$') THEN
        RAISE EXCEPTION 'Intervalo de job não permitido: %', p_interval;
    END IF;
    INSERT INTO orbeq.job_servidor (job, what, next_date, interval)
    VALUES (p_job, p_what, p_next_date, p_interval);
END
$$;

-- Removes a job by its number; nothing when it does not exist.
CREATE PROCEDURE pkg_notificacao.drop_job_notificacao(p_job numeric)
LANGUAGE sql
AS $$
    DELETE FROM orbeq.job_servidor WHERE job = p_job;
$$;

GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA pkg_notificacao TO orbeq_user;
