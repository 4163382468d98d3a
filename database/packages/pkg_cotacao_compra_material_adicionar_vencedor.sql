-- Quotation material rows: several winners of one material.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_material;
GRANT USAGE ON SCHEMA pkg_cotacao_compra_material TO orbeq_user;

-- Sets the winners of the material from the session's IN-list: the participants of key 0 win,
-- those of key 2 do not; only rows of this quotation and material (which key 1 carries) change.
-- Each row whose flag changed gets a log row (field 'VENCEDOR', the previous and the new
-- winners' supplier codes, the justification). Refused once the process has purchase orders.
-- The caller commits.
CREATE PROCEDURE pkg_cotacao_compra_material.adicionar_vencedor(p_id_cotacao_compra numeric,
                                                                p_codigo_material numeric,
                                                                p_justificativa varchar2)
LANGUAGE plpgsql
AS $$
DECLARE
    v_anterior varchar2(4000);
    v_atual varchar2(4000);
    v_mudadas numeric[];
BEGIN
    CALL pkg_cotacao_compra.bloqueia_cotacao(p_id_cotacao_compra, true);
    v_anterior := pkg_cotacao_compra_material.vencedores_material(p_id_cotacao_compra,
                                                                  p_codigo_material);
    WITH novo AS (
        SELECT cm.id_cotacao_compra_material,
               CASE WHEN cm.id_cotacao_compra_fornecedor IN
                             (SELECT k.numero FROM orbeq.clausula_in k WHERE k.chave = 0)
                    THEN 1 ELSE 0 END AS vencedor
          FROM orbeq_mat.cotacao_compra_material cm
          JOIN orbeq_mat.cotacao_compra_fornecedor cf
            ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
         WHERE cf.id_cotacao_compra = p_id_cotacao_compra
           AND cm.codigo_material = p_codigo_material
           AND cm.codigo_material IN (SELECT k.numero FROM orbeq.clausula_in k WHERE k.chave = 1)
           AND cm.id_cotacao_compra_fornecedor IN
                   (SELECT k.numero FROM orbeq.clausula_in k WHERE k.chave IN (0, 2))),
    mudou AS (
        UPDATE orbeq_mat.cotacao_compra_material cm
           SET vencedor = novo.vencedor
          FROM novo
         WHERE cm.id_cotacao_compra_material = novo.id_cotacao_compra_material
           AND cm.vencedor <> novo.vencedor
        RETURNING cm.id_cotacao_compra_material)
    SELECT array_agg(id_cotacao_compra_material) INTO v_mudadas FROM mudou;
    v_atual := pkg_cotacao_compra_material.vencedores_material(p_id_cotacao_compra,
                                                               p_codigo_material);
    INSERT INTO orbeq_mat.cotacao_compra_material_log (id_cotacao_compra_material_log,
        id_cotacao_compra_material, data_alteracao, usuario, nome_campo, valor_anterior,
        valor_atual, observacao)
    SELECT nextval('orbeq_mat.sq_cotacao_compra_material_log'), l, sysdate(), session_user,
           'VENCEDOR', substr(v_anterior, 1, 100), substr(v_atual, 1, 100), p_justificativa
      FROM unnest(v_mudadas) l;
END
$$;

GRANT EXECUTE ON PROCEDURE
    pkg_cotacao_compra_material.adicionar_vencedor(numeric, numeric, varchar2) TO orbeq_user;
