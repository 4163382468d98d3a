-- Purchase requests: what the requesters wrote about a material of a process.
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra;
GRANT USAGE ON SCHEMA pkg_solicitacao_compra TO orbeq_user;

-- The distinct observations of the process's requests of the material, joined by ' / '; NULL
-- when none was written.
CREATE FUNCTION pkg_solicitacao_compra.observacao(p_ano_processo numeric,
                                                  p_numero_processo numeric,
                                                  p_codigo_material numeric)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT CAST(string_agg(DISTINCT s.observacao, ' / ') AS varchar2)
      FROM orbeq_mat.solicitacao_compra s
     WHERE s.ano_processo = p_ano_processo
       AND s.numero_processo = p_numero_processo
       AND s.codigo_material = p_codigo_material
       AND NULLIF(trim(s.observacao), '') IS NOT NULL
$$;

GRANT EXECUTE ON FUNCTION pkg_solicitacao_compra.observacao(numeric, numeric, numeric)
    TO orbeq_user;
