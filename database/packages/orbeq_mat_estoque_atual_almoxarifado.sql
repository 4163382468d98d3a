-- Stock of a material in one warehouse.
-- The sum of the material's active stock rows in the warehouse; the date is taken for the
-- callers' sake, the rows hold the current quantity only.
CREATE FUNCTION orbeq_mat.estoque_atual_almoxarifado(p_codigo_material numeric,
                                                     p_codigo_almoxarifado numeric,
                                                     p_data oracle.date)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(SUM(e.quantidade_atual), 0)
      FROM orbeq_mat.estoque e
     WHERE e.codigo_material = p_codigo_material
       AND e.codigo_almoxarifado = p_codigo_almoxarifado
       AND e.ativo = 1
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.estoque_atual_almoxarifado(numeric, numeric, oracle.date)
    TO orbeq_user;
