-- The purchase conversion factor of a material in a unit: how many of the material's purchase
-- units one unit holds. The purchase unit is the material's default conversion unit, the unit
-- its requests are entered in and quoted in (the material's own unit when it has none), so that
-- unit, an unknown material and an empty unit need no conversion: 1. Any other unit holds its
-- stock units (1 for the own unit, else its conversion row's factor, 1 without a row) over
-- those of the purchase unit; a material without an own unit has no stock units to count: 1.
--
-- Showing a process asks it twice per request, so it reads the material's conversion rows once
-- (the default unit and the given unit's factor), then the default unit's row and the material
-- by their keys, in one query level.
CREATE FUNCTION orbeq_mat.f_fator_conversao_compra(p_codigo_material numeric, p_unidade varchar2)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN p_unidade IS NULL
                  OR p_unidade = COALESCE(c.padrao, m.codigo_unidade_medida) THEN 1
                WHEN m.codigo_unidade_medida IS NULL THEN 1
                ELSE COALESCE(COALESCE(CASE WHEN p_unidade = m.codigo_unidade_medida THEN 1
                                            ELSE c.fator_pedida
                                       END, 1)
                              / NULLIF(CASE WHEN c.padrao IS NULL
                                              OR c.padrao = m.codigo_unidade_medida THEN 1
                                            ELSE p.fator_conversao
                                       END, 0),
                              1)
           END
      FROM (SELECT MIN(u.unidade_medida_conversao) FILTER (WHERE u.unidade_default = 1) padrao,
                   MIN(u.fator_conversao) FILTER (WHERE u.unidade_medida_conversao = p_unidade)
                       fator_pedida
              FROM orbeq_mat.conversao_unidade u
             WHERE u.codigo_material = p_codigo_material) c
      LEFT JOIN orbeq_mat.conversao_unidade p
        ON p.codigo_material = p_codigo_material
       AND p.unidade_medida_conversao = c.padrao
      LEFT JOIN orbeq_mat.material m
        ON m.codigo_material = p_codigo_material
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.f_fator_conversao_compra(numeric, varchar2) TO orbeq_user;
