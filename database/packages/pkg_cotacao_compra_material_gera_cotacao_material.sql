-- Quotation material rows made by the server.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_material;
GRANT USAGE ON SCHEMA pkg_cotacao_compra_material TO orbeq_user;

-- Creates the missing quotation rows of a quotation: tipo 'M', the rows of material p_chave for
-- every participant; tipo 'F', the rows of every material requested in the process for the
-- participant whose id is p_chave. A new row takes the material's default conversion unit, else
-- the greatest request unit; quantity and purchase quantity are the requested quantities in
-- that unit: a request is entered in the material's purchase unit, so a request in the row's
-- unit is taken as it stands and one in another unit is converted through the purchase factors.
-- Values 0, tax type 'P', no winner.
CREATE PROCEDURE pkg_cotacao_compra_material.gera_cotacao_material(p_id_cotacao_compra numeric,
                                                                   p_tipo varchar2,
                                                                   p_chave numeric)
LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material,
        id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade,
        quantidade_compra, valor_unitario, tipo_imposto, valor_imposto, percentual_icms,
        valor_acrescimo, valor_desconto, valor_icms_st, valor_total, vencedor)
    SELECT nextval('orbeq_mat.sq_cotacao_compra_material'), y.id_cotacao_compra_fornecedor,
           y.codigo_material, y.unidade, y.solicitado, y.solicitado,
           0, 'P', 0, 0, 0, 0, 0, 0, 0
      FROM (SELECT x.id_cotacao_compra_fornecedor, x.codigo_material, x.unidade,
                   SUM(CASE WHEN s.codigo_unidade_medida IS NULL
                              OR s.codigo_unidade_medida = x.unidade
                            THEN COALESCE(s.quantidade, 0)
                            ELSE COALESCE(s.quantidade, 0)
                                 * orbeq_mat.f_fator_conversao_compra(s.codigo_material,
                                                                      s.codigo_unidade_medida)
                                 / orbeq_mat.f_fator_conversao_compra(s.codigo_material,
                                                                      x.unidade)
                       END) AS solicitado
              FROM (SELECT cf.id_cotacao_compra_fornecedor, s.codigo_material, c.ano_processo,
                           c.numero_processo,
                           COALESCE((SELECT MAX(cu.unidade_medida_conversao)
                                       FROM orbeq_mat.conversao_unidade cu
                                      WHERE cu.codigo_material = s.codigo_material
                                        AND cu.unidade_default = 1),
                                    MAX(s.codigo_unidade_medida)) AS unidade
                      FROM orbeq_mat.cotacao_compra c
                      JOIN orbeq_mat.solicitacao_compra s
                        ON s.ano_processo = c.ano_processo AND s.numero_processo = c.numero_processo
                      JOIN orbeq_mat.cotacao_compra_fornecedor cf
                        ON cf.id_cotacao_compra = c.id_cotacao_compra
                     WHERE c.id_cotacao_compra = p_id_cotacao_compra
                       AND ((p_tipo = 'M' AND s.codigo_material = p_chave)
                            OR (p_tipo = 'F' AND cf.id_cotacao_compra_fornecedor = p_chave))
                       AND NOT EXISTS (SELECT 1 FROM orbeq_mat.cotacao_compra_material m
                                        WHERE m.id_cotacao_compra_fornecedor
                                              = cf.id_cotacao_compra_fornecedor
                                          AND m.codigo_material = s.codigo_material)
                     GROUP BY cf.id_cotacao_compra_fornecedor, s.codigo_material,
                              c.ano_processo, c.numero_processo) x
              JOIN orbeq_mat.solicitacao_compra s
                ON s.ano_processo = x.ano_processo AND s.numero_processo = x.numero_processo
               AND s.codigo_material = x.codigo_material
             GROUP BY x.id_cotacao_compra_fornecedor, x.codigo_material, x.unidade) y;
END
$$;

GRANT EXECUTE ON PROCEDURE
    pkg_cotacao_compra_material.gera_cotacao_material(numeric, varchar2, numeric) TO orbeq_user;
