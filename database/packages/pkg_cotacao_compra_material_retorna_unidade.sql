-- Quotation material rows: the unit a material is quoted in.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_material;
GRANT USAGE ON SCHEMA pkg_cotacao_compra_material TO orbeq_user;

-- The unit of the material's rows in the quotation; the unit given when it has none.
CREATE FUNCTION pkg_cotacao_compra_material.retorna_unidade_cotacao(p_id_cotacao_compra numeric,
                                                                    p_codigo_material numeric,
                                                                    p_unidade varchar2)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT COALESCE((SELECT MAX(cm.codigo_unidade_medida)
                       FROM orbeq_mat.cotacao_compra_material cm
                       JOIN orbeq_mat.cotacao_compra_fornecedor cf
                         ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
                      WHERE cf.id_cotacao_compra = p_id_cotacao_compra
                        AND cm.codigo_material = p_codigo_material), p_unidade)
$$;

GRANT EXECUTE ON FUNCTION
    pkg_cotacao_compra_material.retorna_unidade_cotacao(numeric, numeric, varchar2) TO orbeq_user;
