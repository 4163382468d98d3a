-- A supplier's state: 'B' when blocked, else 'A'.
CREATE FUNCTION orbeq_mat.situacao_fornecedor(p_codigo_fornecedor numeric)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT CAST(CASE WHEN EXISTS (SELECT 1 FROM orbeq_mat.fornecedor f
                                   WHERE f.codigo_fornecedor = p_codigo_fornecedor
                                     AND f.bloqueado = 1) THEN 'B' ELSE 'A' END AS varchar2)
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.situacao_fornecedor(numeric) TO orbeq_user;
