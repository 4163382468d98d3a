-- Current stock of a material in a company: the quantity of its active stock rows over the
-- company's warehouses (the date is accepted for the callers' sake; stock rows hold only today's).
CREATE FUNCTION orbeq_mat.estoque_atual(p_codigo_material numeric, p_data oracle.date,
                                        p_codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(sum(e.quantidade_atual), 0)
      FROM orbeq_mat.estoque e
      JOIN orbeq_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
     WHERE e.codigo_material = p_codigo_material
       AND e.ativo = 1
       AND a.codigo_empresa = p_codigo_empresa
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.estoque_atual(numeric, oracle.date, numeric) TO orbeq_user;
