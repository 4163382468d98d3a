-- Purchase requests: the quantity of a material still requested.
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra;
GRANT USAGE ON SCHEMA pkg_solicitacao_compra TO orbeq_user;

-- The quantities of the material's approved or awaiting requests that no order serves and that
-- were not written off, dated up to the day given, of the company and warehouse (0 = any), the
-- given request left out.
CREATE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(p_codigo_material numeric,
                                                              p_codigo_almoxarifado numeric,
                                                              p_codigo_empresa numeric,
                                                              p_data oracle.date,
                                                              p_ano_solicitacao numeric,
                                                              p_numero_solicitacao numeric)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(SUM(s.quantidade), 0)
      FROM orbeq_mat.solicitacao_compra s
     WHERE s.codigo_material = p_codigo_material
       AND s.aprovado IN ('S', 'P')
       AND s.id_item_compra IS NULL
       AND s.data_baixa IS NULL
       AND trunc(s.data) <= trunc(p_data)
       AND (COALESCE(p_codigo_empresa, 0) = 0 OR s.codigo_empresa = p_codigo_empresa)
       AND (COALESCE(p_codigo_almoxarifado, 0) = 0 OR s.codigo_almoxarifado = p_codigo_almoxarifado)
       AND NOT (s.ano_solicitacao = COALESCE(p_ano_solicitacao, -1)
                AND s.numero_solicitacao = COALESCE(p_numero_solicitacao, -1))
$$;

GRANT EXECUTE ON FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(
    numeric, numeric, numeric, oracle.date, numeric, numeric) TO orbeq_user;
