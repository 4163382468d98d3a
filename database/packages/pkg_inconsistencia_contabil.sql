-- Inconsistencies of a failed online accounting. The real server records them while it
-- accounts; here they are copied from orbeq_fis.inconsistencia_simulada, which tests and the demo
-- fill. The rows written belong to the calling session (the table's hidden session column).
CREATE SCHEMA pkg_inconsistencia_contabil;
GRANT USAGE ON SCHEMA pkg_inconsistencia_contabil TO orbeq_user;

CREATE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE sql
AS $$
    INSERT INTO orbeq_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT s.codigo_empresa, s.data, s.chave, s.especie, s.documento, s.descricao_erro
      FROM orbeq_fis.inconsistencia_simulada s;
$$;

-- The server's own clearing; the caller then deletes the session's rows itself.
CREATE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql
AS $$
BEGIN
    NULL;
END;
$$;

GRANT EXECUTE ON PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia() TO orbeq_user;
GRANT EXECUTE ON PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia() TO orbeq_user;

-- For tests: fails the way a server process reports a failed online accounting.
CREATE FUNCTION orbeq_fis.simula_ctb_online(p_texto text) RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'CTB_ONLINE: %', p_texto;
END;
$$;

GRANT EXECUTE ON FUNCTION orbeq_fis.simula_ctb_online(text) TO orbeq_user;
