-- Purchase process quotations: the winners the server determines.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra;
GRANT USAGE ON SCHEMA pkg_cotacao_compra TO orbeq_user;

-- Determines one winner per material of the quotation: among the rows with a total above 0, the
-- lowest total in the common currency (with p_converter 'S' the total at the currency's index on
-- p_data_base, rounded to cents, as the materials grid shows it), ties to the lower slot. For a
-- BRC-tracked material of a company that applies the BRC rules only participants with a
-- homologation in force covering the material's type qualify; with none, the material has no
-- winner. Earlier winners are cleared first. Refused once the process has purchase orders: the
-- winners behind existing orders never change. The caller commits.
CREATE PROCEDURE pkg_cotacao_compra.apurar_vencedor(p_id_cotacao_compra numeric,
                                                    p_data_base oracle.date,
                                                    p_converter varchar2)
LANGUAGE plpgsql
AS $$
DECLARE
    v_brc boolean;
BEGIN
    CALL pkg_cotacao_compra.bloqueia_cotacao(p_id_cotacao_compra, true);
    SELECT COALESCE(MAX(pm.utiliza_normativa_brc), 0) = 1 INTO v_brc
      FROM orbeq_mat.cotacao_compra c
      JOIN orbeq_mat.processo_compra p
        ON p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo
      JOIN orbeq_mat.parametro_materiais pm ON pm.codigo_empresa = p.codigo_empresa
     WHERE c.id_cotacao_compra = p_id_cotacao_compra;

    UPDATE orbeq_mat.cotacao_compra_material cm
       SET vencedor = 0
      FROM orbeq_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
       AND cf.id_cotacao_compra = p_id_cotacao_compra
       AND cm.vencedor <> 0;

    UPDATE orbeq_mat.cotacao_compra_material cm
       SET vencedor = 1
      FROM (SELECT DISTINCT ON (m.codigo_material) m.id_cotacao_compra_material
              FROM orbeq_mat.cotacao_compra_material m
              JOIN orbeq_mat.cotacao_compra_fornecedor cf
                ON cf.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor
              JOIN orbeq_mat.material mat ON mat.codigo_material = m.codigo_material
             WHERE cf.id_cotacao_compra = p_id_cotacao_compra
               AND m.valor_total > 0
               AND (NOT v_brc
                    OR mat.id_tipo_material_brc IS NULL
                    OR EXISTS (SELECT 1
                                 FROM orbeq_mat.v_brc_homolog_forncedor h
                                 JOIN orbeq_mat.brc_homolog_fornec_material hm
                                   ON hm.id_homolog_fornecedor = h.id_homolog_fornecedor
                                WHERE h.codigo_fornecedor = cf.codigo_fornecedor
                                  AND h.descricao_situacao = 'VIGENTE'
                                  AND hm.id_tipo_material_brc = mat.id_tipo_material_brc))
             ORDER BY m.codigo_material,
                      CASE WHEN p_converter = 'S'
                           THEN round(m.valor_total
                                      * orbeq_fin.valor_indice(cf.codigo_moeda, p_data_base), 2)
                           ELSE m.valor_total END,
                      cf.ordem) w
     WHERE cm.id_cotacao_compra_material = w.id_cotacao_compra_material;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_cotacao_compra.apurar_vencedor(numeric, oracle.date, varchar2)
    TO orbeq_user;
