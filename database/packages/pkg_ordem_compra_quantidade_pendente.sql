-- Purchase orders: the quantity of a material ordered and not yet received.
CREATE SCHEMA IF NOT EXISTS pkg_ordem_compra;
GRANT USAGE ON SCHEMA pkg_ordem_compra TO orbeq_user;

-- What the items of the company's approved orders that were not written off still have to
-- deliver of the material.
CREATE FUNCTION pkg_ordem_compra.quantidade_pendente(p_codigo_material numeric,
                                                     p_codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(SUM(COALESCE(i.quantidade, 0) - COALESCE(i.quantidade_recebida, 0)), 0)
      FROM orbeq_mat.item_compra i
      JOIN orbeq_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                                   AND o.numero_ordem_compra = i.numero_ordem_compra
     WHERE i.codigo_material = p_codigo_material
       AND o.codigo_empresa = p_codigo_empresa
       AND o.aprovado = 'S'
       AND o.data_baixa IS NULL
$$;

GRANT EXECUTE ON FUNCTION pkg_ordem_compra.quantidade_pendente(numeric, numeric) TO orbeq_user;
