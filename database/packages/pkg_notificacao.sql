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
