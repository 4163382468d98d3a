-- Server calls of the purchase process and quotation screens.
CREATE SCHEMA pkg_cotacao_compra;
GRANT USAGE ON SCHEMA pkg_cotacao_compra TO orbeq_user;

-- The process's purchase orders as one text, 'yyyy/n' joined by '; ' in number order; NULL when
-- the process has none.
CREATE FUNCTION pkg_cotacao_compra.concatena_ordem_compra(p_ano_processo numeric,
                                                          p_numero_processo numeric)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT CAST(string_agg(o.ano_ordem_compra || '/' || o.numero_ordem_compra, '; '
                           ORDER BY o.numero_ordem_compra, o.ano_ordem_compra) AS varchar2)
      FROM orbeq_mat.ordem_compra o
     WHERE o.ano_processo = p_ano_processo
       AND o.numero_processo = p_numero_processo
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra TO orbeq_user;
