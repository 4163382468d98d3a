-- Purchase requests: the average monthly consumption of a material.
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra;
GRANT USAGE ON SCHEMA pkg_solicitacao_compra TO orbeq_user;

-- The issues of the three whole months before the date's month, divided by three.
CREATE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(p_codigo_material numeric,
                                                               p_data oracle.date,
                                                               p_codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT orbeq_mat.saidas(p_codigo_material,
                            add_months(trunc(p_data, 'MM'), -3),
                            trunc(p_data, 'MM') - 1,
                            p_codigo_empresa) / 3
$$;

GRANT EXECUTE ON FUNCTION
    pkg_solicitacao_compra.consumo_medio_trimestre(numeric, oracle.date, numeric) TO orbeq_user;
