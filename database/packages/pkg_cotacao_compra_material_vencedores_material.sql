-- Quotation material rows: who wins a material.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_material;
GRANT USAGE ON SCHEMA pkg_cotacao_compra_material TO orbeq_user;

-- The supplier codes of the material's winners in the quotation, in slot order, joined by ', ';
-- NULL when it has none.
CREATE FUNCTION pkg_cotacao_compra_material.vencedores_material(p_id_cotacao_compra numeric,
                                                                p_codigo_material numeric)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT CAST(string_agg(CAST(cf.codigo_fornecedor AS text), ', ' ORDER BY cf.ordem)
                AS varchar2)
      FROM orbeq_mat.cotacao_compra_material cm
      JOIN orbeq_mat.cotacao_compra_fornecedor cf
        ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
       AND cm.codigo_material = p_codigo_material
       AND cm.vencedor = 1
$$;

GRANT EXECUTE ON FUNCTION pkg_cotacao_compra_material.vencedores_material(numeric, numeric)
    TO orbeq_user;
