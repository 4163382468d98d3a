-- Work tables a session fills and then reads carry a hidden session column: row-level security
-- lets each database session see, change and delete only its own rows, so the screens'
-- statements stay as written and two users never overwrite each other's lists.

-- The session key is computed once per statement (an init plan), not once per row.
ALTER TABLE orbeq.orbeq_session ENABLE ROW LEVEL SECURITY;
ALTER TABLE orbeq.orbeq_session FORCE ROW LEVEL SECURITY;
CREATE POLICY sessao_propria ON orbeq.orbeq_session
    USING (sessao = (SELECT orbeq.sessao_atual()))
    WITH CHECK (sessao = (SELECT orbeq.sessao_atual()));

ALTER TABLE orbeq.clausula_in ENABLE ROW LEVEL SECURITY;
ALTER TABLE orbeq.clausula_in FORCE ROW LEVEL SECURITY;
CREATE POLICY sessao_propria ON orbeq.clausula_in
    USING (sessao = (SELECT orbeq.sessao_atual()))
    WITH CHECK (sessao = (SELECT orbeq.sessao_atual()));

ALTER TABLE orbeq_fis.inconsistencia_contabilizacao ENABLE ROW LEVEL SECURITY;
ALTER TABLE orbeq_fis.inconsistencia_contabilizacao FORCE ROW LEVEL SECURITY;
CREATE POLICY sessao_propria ON orbeq_fis.inconsistencia_contabilizacao
    USING (sessao = (SELECT orbeq.sessao_atual()))
    WITH CHECK (sessao = (SELECT orbeq.sessao_atual()));

-- Deletes the rows of sessions that have ended. Runs as its owner to reach every session's
-- rows; returns how many rows it removed. Only sessions that started before the list of live
-- backends was read can count as ended, so a session starting meanwhile keeps its rows.
CREATE FUNCTION orbeq.limpa_sessoes_encerradas() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, oracle
AS $$
DECLARE
    v_antes text;
    v_vivas text[];
    v_tabela text;
    v_total integer := 0;
    v_linhas integer;
BEGIN
    v_antes := to_char(clock_timestamp() AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISSUS');
    PERFORM pg_stat_clear_snapshot();
    SELECT array_agg(CAST(orbeq.chave_sessao(a.pid, a.backend_start) AS text)) INTO v_vivas
      FROM pg_stat_get_activity(NULL) a
     WHERE a.backend_start IS NOT NULL;

    FOREACH v_tabela IN ARRAY ARRAY['orbeq.orbeq_session', 'orbeq.clausula_in',
                                    'orbeq_fis.inconsistencia_contabilizacao'] LOOP
        EXECUTE format('DELETE FROM %s t WHERE NOT (CAST(t.sessao AS text) = ANY ($1))'
                       ' AND split_part(CAST(t.sessao AS text), ''.'', 2) < $2', v_tabela)
            USING v_vivas, v_antes;
        GET DIAGNOSTICS v_linhas = ROW_COUNT;
        v_total := v_total + v_linhas;
    END LOOP;
    RETURN v_total;
END
$$;
