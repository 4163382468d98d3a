-- Purchase process quotations: the purchase orders of a closed process.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra;
GRANT USAGE ON SCHEMA pkg_cotacao_compra TO orbeq_user;

-- Turns the winners of the process into purchase orders, one per supplier that won a material:
-- the participant's currency, freight, discount, surcharge, term, payment condition and delivery
-- place (else the process's); one item per winning row (several winners of a material each get
-- their own item with their share), valued as the order screens read an item (item_ordem_vencedor);
-- the process's requests of the material point to the first winner's item; the order's totals
-- follow from its items and terms (totaliza_ordem_processo), so that its total is what the
-- winner quoted for what it won, freight, discount and surcharge included. The supplier's
-- instalments follow its payment condition, due on the expected delivery plus the form's days
-- moved off weekends and holidays, each the rounded share of the order's total with the
-- remainder on the last. Nothing is generated when the process already has orders (the lock on
-- the quotation makes a second caller wait and then find them). The caller commits.
CREATE PROCEDURE pkg_cotacao_compra.gerar_ordem_compra(p_ano_processo numeric,
                                                       p_numero_processo numeric)
LANGUAGE plpgsql
AS $$
DECLARE
    v_cotacao numeric;
    v_empresa numeric;
    v_local numeric;
    v_emissao oracle.date := trunc(sysdate());
    v_ano numeric := extract(year FROM CAST(sysdate() AS timestamp));
    v_numero numeric;
    v_total numeric;
    v_quantas integer;
    v_feitas integer;
    v_soma numeric;
    v_parcela numeric;
    p record;
    w record;
    i record;
    v_item numeric;
BEGIN
    SELECT c.id_cotacao_compra, pc.codigo_empresa, pc.sequencial_local_entrega
      INTO v_cotacao, v_empresa, v_local
      FROM orbeq_mat.cotacao_compra c
      JOIN orbeq_mat.processo_compra pc
        ON pc.ano_processo = c.ano_processo AND pc.numero_processo = c.numero_processo
     WHERE c.ano_processo = p_ano_processo
       AND c.numero_processo = p_numero_processo;
    IF v_cotacao IS NULL THEN
        RAISE EXCEPTION 'Processo de compra %/% não encontrado.', p_numero_processo, p_ano_processo;
    END IF;
    CALL pkg_cotacao_compra.bloqueia_cotacao(v_cotacao, false);
    IF EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra o
                WHERE o.ano_processo = p_ano_processo
                  AND o.numero_processo = p_numero_processo) THEN
        RETURN;
    END IF;

    FOR p IN
        SELECT cf.*
          FROM orbeq_mat.cotacao_compra_fornecedor cf
         WHERE cf.id_cotacao_compra = v_cotacao
           AND EXISTS (SELECT 1 FROM orbeq_mat.cotacao_compra_material cm
                        WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                          AND cm.vencedor = 1)
         ORDER BY cf.ordem
    LOOP
        v_numero := nextval('orbeq_mat.sq_numero_ordem_compra');
        INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,
            sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo,
            numero_processo, codigo_indice, data_emissao, previsao_entrega, prazo_entrega,
            sequencial_local_entrega, tipo_frete, frete, desconto, acrescimos, tipo_desconto,
            tipo_acrescimo, id_condicao_pagamento_compra, valor_total, direta, workflow, enviada,
            usuario_criacao, data_criacao)
        VALUES (v_ano, v_numero, v_numero, v_empresa, p.codigo_fornecedor, p_ano_processo,
                p_numero_processo, p.codigo_moeda, v_emissao,
                v_emissao + COALESCE(p.prazo_entrega, 0), p.prazo_entrega,
                COALESCE(p.sequencial_local_entrega, v_local), p.tipo_frete,
                COALESCE(p.valor_frete, 0), COALESCE(p.desconto, 0), COALESCE(p.acrescimo, 0),
                COALESCE(p.tipo_desconto, 'P'), COALESCE(p.tipo_acrescimo, 'P'),
                p.id_condicao_pagamento_compra, 0, 0, 0, 0, session_user, sysdate());

        FOR w IN
            SELECT cm.id_cotacao_compra_material, cm.codigo_material, cm.codigo_unidade_medida,
                   cm.marca
              FROM orbeq_mat.cotacao_compra_material cm
             WHERE cm.id_cotacao_compra_fornecedor = p.id_cotacao_compra_fornecedor
               AND cm.vencedor = 1
             ORDER BY cm.codigo_material
        LOOP
            v_item := nextval('orbeq_mat.sq_item_compra');
            INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra,
                numero_ordem_compra, codigo_material, codigo_unidade_medida, quantidade,
                quantidade_recebida, valor_unitario, tipo_ipi, percentual_ipi, valor_ipi,
                percentual_icms, valor_icms_st, acrescimo_valor, desconto_valor, valor_total,
                marca, aprovado)
            SELECT v_item, v_ano, v_numero, w.codigo_material, w.codigo_unidade_medida,
                   v.quantidade, 0, v.valor_unitario, v.tipo_ipi, v.percentual_ipi, v.valor_ipi,
                   v.percentual_icms, v.valor_icms_st, v.acrescimo_valor, v.desconto_valor,
                   v.valor_total, w.marca, 1
              FROM pkg_cotacao_compra.item_ordem_vencedor(w.id_cotacao_compra_material) v;
            -- The requests point to the item of the material's first winner.
            UPDATE orbeq_mat.solicitacao_compra s
               SET id_item_compra = v_item
             WHERE s.ano_processo = p_ano_processo
               AND s.numero_processo = p_numero_processo
               AND s.codigo_material = w.codigo_material
               AND NOT EXISTS (SELECT 1 FROM orbeq_mat.item_compra ic
                                 JOIN orbeq_mat.ordem_compra o
                                   ON o.ano_ordem_compra = ic.ano_ordem_compra
                                  AND o.numero_ordem_compra = ic.numero_ordem_compra
                                WHERE ic.id_item_compra = s.id_item_compra
                                  AND o.ano_processo = p_ano_processo
                                  AND o.numero_processo = p_numero_processo);
        END LOOP;

        CALL pkg_cotacao_compra.totaliza_ordem_processo(v_ano, v_numero);
        SELECT o.valor_total INTO v_total
          FROM orbeq_mat.ordem_compra o
         WHERE o.ano_ordem_compra = v_ano
           AND o.numero_ordem_compra = v_numero;

        SELECT count(*) INTO v_quantas
          FROM orbeq_mat.condicao_pagamento_compra_item
         WHERE id_condicao_pagamento_compra = p.id_condicao_pagamento_compra;
        v_feitas := 0;
        v_soma := 0;
        FOR i IN
            SELECT ci.codigo_forma_pagamento, ci.percentual_pagamento, fp.dias
              FROM orbeq_mat.condicao_pagamento_compra_item ci
              LEFT JOIN orbeq_mat.forma_pagamento fp
                ON fp.codigo_forma_pagamento = ci.codigo_forma_pagamento
             WHERE ci.id_condicao_pagamento_compra = p.id_condicao_pagamento_compra
             ORDER BY ci.id_condicao_pagamento_compra_i
        LOOP
            v_feitas := v_feitas + 1;
            v_parcela := CASE WHEN v_feitas = v_quantas THEN v_total - v_soma
                              ELSE round(v_total * COALESCE(i.percentual_pagamento, 0) / 100, 2)
                         END;
            v_soma := v_soma + v_parcela;
            INSERT INTO orbeq_mat.pagamento_compra (ano_processo, numero_processo,
                codigo_fornecedor, codigo_forma_pagamento, data_vencimento, valor_parcela)
            VALUES (p_ano_processo, p_numero_processo, p.codigo_fornecedor,
                    i.codigo_forma_pagamento,
                    pkg_financeiro.vencimento_prorrogado(v_empresa,
                        v_emissao + COALESCE(p.prazo_entrega, 0) + COALESCE(i.dias, 0)),
                    v_parcela)
            ON CONFLICT (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento)
            DO UPDATE SET valor_parcela = orbeq_mat.pagamento_compra.valor_parcela
                                          + EXCLUDED.valor_parcela;
        END LOOP;
    END LOOP;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_cotacao_compra.gerar_ordem_compra(numeric, numeric) TO orbeq_user;
