-- Quotation material rows: the unit a material is quoted in.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_material;
GRANT USAGE ON SCHEMA pkg_cotacao_compra_material TO orbeq_user;

-- The unit of the material's rows in the quotation; the unit given when it has none. Showing a
-- process asks it once per request, each call probing the material's row of every participant:
-- one query level, and the key's index of the material rows holds the unit.
CREATE FUNCTION pkg_cotacao_compra_material.retorna_unidade_cotacao(p_id_cotacao_compra numeric,
                                                                    p_codigo_material numeric,
                                                                    p_unidade varchar2)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(MAX(cm.codigo_unidade_medida), p_unidade)
      FROM orbeq_mat.cotacao_compra_fornecedor cf
      JOIN orbeq_mat.cotacao_compra_material cm
        ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
       AND cm.codigo_material = p_codigo_material
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
$$;

GRANT EXECUTE ON FUNCTION
    pkg_cotacao_compra_material.retorna_unidade_cotacao(numeric, numeric, varchar2) TO orbeq_user;
