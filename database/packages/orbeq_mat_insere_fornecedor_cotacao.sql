-- Adds a supplier to a quotation as its next participant, with the terms of its latest valid
-- proposal, overridden by a valid contract of the company for the material, its payment options
-- copied from that proposal and its quotation rows made at once, the contract's price set on the
-- material's row. Answers 1 when inserted, 0 when the supplier already takes part (nothing then
-- changes). The quotation row is locked, so two sessions adding at once get consecutive slots.
-- The caller commits.
CREATE FUNCTION orbeq_mat.insere_fornecedor_cotacao(p_id_cotacao_compra_fornecedor numeric,
                                                    p_id_cotacao_compra numeric,
                                                    p_codigo_fornecedor numeric,
                                                    p_ordem numeric,
                                                    p_codigo_material numeric,
                                                    p_codigo_empresa numeric)
RETURNS numeric
LANGUAGE plpgsql
AS $$
DECLARE
    /*PRG #7128*/
    v_proposta numeric := 0;
    v_moeda numeric := 1;
    v_desconto numeric := 0;
    v_tipo_desconto varchar2(1) := 'P';
    v_tipo_frete varchar2(1) := 'C';
    v_valor_frete numeric := 0;
    v_prazo numeric := 0;
    v_local numeric;
    v_condicao numeric;
    v_validade oracle.date;
    v_ordem numeric;
    c record;
    v_contrato boolean := false;
BEGIN
    PERFORM 1 FROM orbeq_mat.cotacao_compra WHERE id_cotacao_compra = p_id_cotacao_compra FOR UPDATE;
    IF EXISTS (SELECT 1 FROM orbeq_mat.cotacao_compra_fornecedor
                WHERE id_cotacao_compra = p_id_cotacao_compra
                  AND codigo_fornecedor = p_codigo_fornecedor) THEN
        RETURN 0;
    END IF;

    -- (a) the supplier's latest valid proposal
    SELECT f.id_cotacao_compra_fornecedor, f.codigo_moeda, f.desconto, f.tipo_desconto,
           f.tipo_frete, f.valor_frete, f.prazo_entrega, f.sequencial_local_entrega,
           f.id_condicao_pagamento_compra, f.data_validade
      INTO v_proposta, v_moeda, v_desconto, v_tipo_desconto, v_tipo_frete, v_valor_frete,
           v_prazo, v_local, v_condicao, v_validade
      FROM orbeq_mat.cotacao_compra_fornecedor f
     WHERE f.codigo_fornecedor = p_codigo_fornecedor
       AND f.data_validade >= trunc(sysdate())
     ORDER BY f.data_validade DESC, f.id_cotacao_compra_fornecedor DESC
     LIMIT 1;
    IF NOT FOUND THEN
        v_proposta := 0; v_moeda := 1; v_desconto := 0; v_tipo_desconto := 'P';
        v_tipo_frete := 'C'; v_valor_frete := 0; v_prazo := 0;
        v_local := NULL; v_condicao := NULL; v_validade := NULL;
    END IF;

    -- (b) a valid contract of the company with an item of the material
    SELECT cf.id_contrato_fornecedor, cf.tipo_frete, cf.prazo_entrega,
           cf.id_condicao_pagamento_compra, cf.sequencial_local_entrega, cf.data_validade,
           ci.id_contrato_fornecedor_item, ci.valor_unitario, ci.valor_imposto
      INTO c
      FROM orbeq_mat.contrato_fornecedor cf
      JOIN orbeq_mat.contrato_fornecedor_item ci ON ci.id_contrato_fornecedor = cf.id_contrato_fornecedor
     WHERE cf.codigo_fornecedor = p_codigo_fornecedor
       AND cf.codigo_empresa = p_codigo_empresa
       AND cf.data_validade >= trunc(sysdate())
       AND ci.codigo_material = p_codigo_material
     ORDER BY cf.data_validade, cf.id_contrato_fornecedor
     LIMIT 1;
    IF FOUND THEN
        v_contrato := true;
        v_tipo_frete := c.tipo_frete;
        v_prazo := c.prazo_entrega;
        v_condicao := c.id_condicao_pagamento_compra;
        v_local := c.sequencial_local_entrega;
        v_validade := c.data_validade;
    END IF;

    -- (c) the participant, in the next slot
    SELECT COALESCE(MAX(ordem), 0) + 1 INTO v_ordem
      FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = p_id_cotacao_compra;
    INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor,
        id_cotacao_compra, codigo_fornecedor, codigo_moeda, ordem, desconto, tipo_desconto,
        tipo_frete, valor_frete, prazo_entrega, sequencial_local_entrega,
        id_condicao_pagamento_compra, data_validade)
    VALUES (p_id_cotacao_compra_fornecedor, p_id_cotacao_compra, p_codigo_fornecedor, v_moeda,
            v_ordem, v_desconto, v_tipo_desconto, v_tipo_frete, v_valor_frete, v_prazo, v_local,
            v_condicao, v_validade)
    ON CONFLICT (id_cotacao_compra, codigo_fornecedor) DO NOTHING;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;

    -- (d) the proposal's payment options
    INSERT INTO orbeq_mat.cotacao_compra_forma_pagar (id_cotacao_compra_forma_pagar,
        id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
    SELECT nextval('orbeq_mat.sq_cotacao_compra_forma_pagar'), p_id_cotacao_compra_fornecedor,
           p.id_condicao_pagamento_compra
      FROM orbeq_mat.cotacao_compra_forma_pagar p
     WHERE p.id_cotacao_compra_fornecedor = v_proposta;

    -- The quotation rows, then the contract's price on the material's row.
    CALL pkg_cotacao_compra_material.gera_cotacao_material(p_id_cotacao_compra, 'F',
                                                           p_id_cotacao_compra_fornecedor);
    IF v_contrato THEN
        UPDATE orbeq_mat.cotacao_compra_material
           SET valor_unitario = c.valor_unitario,
               valor_total = quantidade * c.valor_unitario,
               valor_imposto = c.valor_imposto,
               prazo_entrega = c.prazo_entrega,
               id_contrato_fornecedor_item = c.id_contrato_fornecedor_item
         WHERE id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
           AND codigo_material = p_codigo_material;
    END IF;
    RETURN 1;
END
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.insere_fornecedor_cotacao(numeric, numeric, numeric, numeric,
                                                             numeric, numeric) TO orbeq_user;
