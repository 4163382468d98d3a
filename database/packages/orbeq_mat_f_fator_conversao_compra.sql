-- The purchase conversion factor of a material in a unit: how many of the material's purchase
-- units one unit holds. The purchase unit is the material's default conversion unit, the unit
-- its requests are entered in and quoted in (the material's own unit when it has none), so that
-- unit, an unknown material and an empty unit need no conversion: 1. Any other unit holds its
-- stock units (1 for the own unit, else its conversion row's factor, 1 without a row) over
-- those of the purchase unit.
CREATE FUNCTION orbeq_mat.f_fator_conversao_compra(p_codigo_material numeric, p_unidade varchar2)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    WITH estoque (unidade, por_unidade) AS (
        SELECT m.codigo_unidade_medida, CAST(1 AS numeric)
          FROM orbeq_mat.material m
         WHERE m.codigo_material = p_codigo_material
        UNION ALL
        SELECT c.unidade_medida_conversao, c.fator_conversao
          FROM orbeq_mat.conversao_unidade c
          JOIN orbeq_mat.material m ON m.codigo_material = c.codigo_material
         WHERE c.codigo_material = p_codigo_material
           AND c.unidade_medida_conversao <> m.codigo_unidade_medida),
    compra (unidade) AS (
        SELECT COALESCE((SELECT min(c.unidade_medida_conversao)
                           FROM orbeq_mat.conversao_unidade c
                          WHERE c.codigo_material = p_codigo_material
                            AND c.unidade_default = 1),
                        (SELECT m.codigo_unidade_medida
                           FROM orbeq_mat.material m
                          WHERE m.codigo_material = p_codigo_material)))
    SELECT CASE WHEN p_unidade IS NULL OR p_unidade = (SELECT unidade FROM compra) THEN 1
                ELSE COALESCE(COALESCE((SELECT e.por_unidade FROM estoque e
                                         WHERE e.unidade = p_unidade), 1)
                              / NULLIF((SELECT e.por_unidade FROM estoque e
                                         WHERE e.unidade = (SELECT unidade FROM compra)), 0),
                              1)
           END
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.f_fator_conversao_compra(numeric, varchar2) TO orbeq_user;
