-- Purchase requests: the price of a material's last purchase.
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra;
GRANT USAGE ON SCHEMA pkg_solicitacao_compra TO orbeq_user;

-- The unit value (total over quantity, over 1 when the quantity is 0) of the company's latest
-- receipt line of the material entered up to the date; NULL when there is none.
CREATE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(p_codigo_material numeric,
                                                           p_data oracle.date,
                                                           p_codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT i.valor_total / CASE WHEN COALESCE(i.quantidade, 0) = 0 THEN 1 ELSE i.quantidade END
      FROM orbeq_mat.item_entrada i
      JOIN orbeq_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
     WHERE i.codigo_material = p_codigo_material
       AND n.codigo_empresa = p_codigo_empresa
       AND n.data_entrada <= p_data
     ORDER BY n.data_entrada DESC, i.sequencial_item_entrada DESC
     LIMIT 1
$$;

GRANT EXECUTE ON FUNCTION pkg_solicitacao_compra.valor_ultima_compra(numeric, oracle.date, numeric)
    TO orbeq_user;
