-- Issues of a material in a period.
-- The monthly issues of the company's warehouses for the months from the first date's month to
-- the last date's month, both included.
CREATE FUNCTION orbeq_mat.saidas(p_codigo_material numeric, p_data_inicial oracle.date,
                                 p_data_final oracle.date, p_codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(SUM(s.quantidade_saida), 0)
      FROM orbeq_mat.saldo_estoque s
      JOIN orbeq_mat.almoxarifado a ON a.codigo_almoxarifado = s.codigo_almoxarifado
     WHERE s.codigo_material = p_codigo_material
       AND a.codigo_empresa = p_codigo_empresa
       AND trunc(s.mes, 'MM') BETWEEN trunc(p_data_inicial, 'MM') AND trunc(p_data_final, 'MM')
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.saidas(numeric, oracle.date, oracle.date, numeric)
    TO orbeq_user;
