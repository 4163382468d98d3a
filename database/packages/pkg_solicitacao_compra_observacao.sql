-- Purchase requests: what a quotation request prints about them.
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra;
GRANT USAGE ON SCHEMA pkg_solicitacao_compra TO orbeq_user;

-- The distinct observations of the process's requests of a material, joined by ' / ' in
-- alphabetical order; NULL when none has one.
CREATE FUNCTION pkg_solicitacao_compra.observacao(p_ano_processo numeric,
                                                  p_numero_processo numeric,
                                                  p_codigo_material numeric)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT CAST(string_agg(o.observacao, ' / ' ORDER BY o.observacao) AS varchar2)
      FROM (SELECT DISTINCT CAST(s.observacao AS text) observacao
              FROM orbeq_mat.solicitacao_compra s
             WHERE s.ano_processo = p_ano_processo
               AND s.numero_processo = p_numero_processo
               AND s.codigo_material = p_codigo_material
               AND NULLIF(TRIM(s.observacao), '') IS NOT NULL) o
$$;

GRANT EXECUTE ON FUNCTION pkg_solicitacao_compra.observacao(numeric, numeric, numeric)
    TO orbeq_user;
