-- A material's name as a supplier knows it: the supplier's own name of the material when it has
-- one, else the material's name.
CREATE FUNCTION orbeq_mat.nome_material(p_codigo_material numeric, p_codigo_fornecedor numeric)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT CAST(COALESCE((SELECT NULLIF(TRIM(mf.nome_material_fornecedor), '')
                       FROM orbeq_mat.material_fornecedor mf
                      WHERE mf.codigo_material = p_codigo_material
                        AND mf.codigo_fornecedor = p_codigo_fornecedor),
                    (SELECT m.nome
                       FROM orbeq_mat.material m
                      WHERE m.codigo_material = p_codigo_material)) AS varchar2)
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.nome_material(numeric, numeric) TO orbeq_user;
