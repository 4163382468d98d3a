-- Stock of a material in a company.
-- The sum of the material's active stock rows in the company's warehouses; the date is taken for
-- the callers' sake, the rows hold the current quantity only.
CREATE FUNCTION orbeq_mat.estoque_atual(p_codigo_material numeric, p_data oracle.date,
                                        p_codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(SUM(e.quantidade_atual), 0)
      FROM orbeq_mat.estoque e
      JOIN orbeq_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
     WHERE e.codigo_material = p_codigo_material
       AND a.codigo_empresa = p_codigo_empresa
       AND e.ativo = 1
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.estoque_atual(numeric, oracle.date, numeric) TO orbeq_user;
