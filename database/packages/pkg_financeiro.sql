-- Financial calls shared by the purchasing screens.
CREATE SCHEMA IF NOT EXISTS pkg_financeiro;
GRANT USAGE ON SCHEMA pkg_financeiro TO orbeq_user;

-- The day of p_data moved forward while it falls on a Saturday, a Sunday or a non-working day of
-- the company (or of every company, 0); NULL stays NULL.
CREATE OR REPLACE FUNCTION pkg_financeiro.vencimento_prorrogado(p_codigo_empresa numeric,
                                                                 p_data oracle.date)
RETURNS oracle.date
LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_dia oracle.date := trunc(p_data);
BEGIN
    IF v_dia IS NULL THEN
        RETURN NULL;
    END IF;
    WHILE extract(isodow FROM CAST(v_dia AS timestamp)) IN (6, 7)
          OR EXISTS (SELECT 1 FROM orbeq_fin.feriado f
                      WHERE f.codigo_empresa IN (p_codigo_empresa, 0)
                        AND trunc(f.data) = v_dia) LOOP
        v_dia := v_dia + 1;
    END LOOP;
    RETURN v_dia;
END
$$;

GRANT EXECUTE ON FUNCTION pkg_financeiro.vencimento_prorrogado(numeric, oracle.date) TO orbeq_user;
