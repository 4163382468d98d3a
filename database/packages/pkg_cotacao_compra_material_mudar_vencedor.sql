-- Quotation material rows: moving the win of a material to another participant.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_material;
GRANT USAGE ON SCHEMA pkg_cotacao_compra_material TO orbeq_user;

-- Makes the participant the only winner of the material in the quotation and logs the change on
-- its row (field 'VENCEDOR', the previous and the new winners' supplier codes, the
-- justification). Refused once the process has purchase orders. The caller commits.
CREATE PROCEDURE pkg_cotacao_compra_material.mudar_vencedor(p_id_cotacao_compra numeric,
                                                            p_id_cotacao_compra_fornecedor numeric,
                                                            p_codigo_material numeric,
                                                            p_justificativa varchar2)
LANGUAGE plpgsql
AS $$
DECLARE
    v_anterior varchar2(4000);
    v_linha numeric;
BEGIN
    CALL pkg_cotacao_compra.bloqueia_cotacao(p_id_cotacao_compra, true);
    SELECT cm.id_cotacao_compra_material INTO v_linha
      FROM orbeq_mat.cotacao_compra_material cm
      JOIN orbeq_mat.cotacao_compra_fornecedor cf
        ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
       AND cf.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
       AND cm.codigo_material = p_codigo_material;
    IF v_linha IS NULL THEN
        RAISE EXCEPTION 'O participante % não cotou o material %.',
            p_id_cotacao_compra_fornecedor, p_codigo_material;
    END IF;
    v_anterior := pkg_cotacao_compra_material.vencedores_material(p_id_cotacao_compra,
                                                                  p_codigo_material);
    UPDATE orbeq_mat.cotacao_compra_material cm
       SET vencedor = CASE WHEN cm.id_cotacao_compra_material = v_linha THEN 1 ELSE 0 END
      FROM orbeq_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
       AND cf.id_cotacao_compra = p_id_cotacao_compra
       AND cm.codigo_material = p_codigo_material;
    INSERT INTO orbeq_mat.cotacao_compra_material_log (id_cotacao_compra_material_log,
        id_cotacao_compra_material, data_alteracao, usuario, nome_campo, valor_anterior,
        valor_atual, observacao)
    VALUES (nextval('orbeq_mat.sq_cotacao_compra_material_log'), v_linha, sysdate(),
            session_user, 'VENCEDOR', substr(v_anterior, 1, 100),
            substr(pkg_cotacao_compra_material.vencedores_material(p_id_cotacao_compra,
                                                                   p_codigo_material), 1, 100),
            p_justificativa);
END
$$;

GRANT EXECUTE ON PROCEDURE
    pkg_cotacao_compra_material.mudar_vencedor(numeric, numeric, numeric, varchar2)
    TO orbeq_user;
