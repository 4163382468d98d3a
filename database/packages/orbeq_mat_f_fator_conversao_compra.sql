-- The purchase conversion factor of a material in a unit: 1 for the material's own unit or a
-- unit without a conversion row, else the row's factor.
CREATE FUNCTION orbeq_mat.f_fator_conversao_compra(p_codigo_material numeric, p_unidade varchar2)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT CASE
               WHEN EXISTS (SELECT 1
                              FROM orbeq_mat.material m
                             WHERE m.codigo_material = p_codigo_material
                               AND m.codigo_unidade_medida = p_unidade) THEN 1
               ELSE COALESCE((SELECT c.fator_conversao
                                FROM orbeq_mat.conversao_unidade c
                               WHERE c.codigo_material = p_codigo_material
                                 AND c.unidade_medida_conversao = p_unidade), 1)
           END
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.f_fator_conversao_compra(numeric, varchar2) TO orbeq_user;
