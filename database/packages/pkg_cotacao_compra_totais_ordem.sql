-- Purchase process quotations: the values of the orders a closed process gives.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra;
GRANT USAGE ON SCHEMA pkg_cotacao_compra TO orbeq_user;

-- The order item a winning quotation row gives, as the order screens read an item: the value
-- before taxes in valor_total, the IPI in its own columns, the ICMS as a rate and the ST apart.
-- The row's total, taxes included, is what the winner quoted for the material: the item's value
-- before taxes is what remains of it after the taxes as the order screens compute them, so that
-- the item adds up to that total to the cent. A tax quoted as a value becomes the rate that
-- gives that value. A material with several winners gives each its own share (its quantity):
-- the amounts of the row are taken in proportion to the share of the quoted quantity.
CREATE FUNCTION pkg_cotacao_compra.item_ordem_vencedor(p_id_cotacao_compra_material numeric)
RETURNS TABLE (quantidade numeric, valor_unitario numeric, tipo_ipi varchar2,
               percentual_ipi numeric, valor_ipi numeric, percentual_icms numeric,
               valor_icms_st numeric, desconto_valor numeric, acrescimo_valor numeric,
               valor_total numeric)
LANGUAGE plpgsql STABLE
AS $$
DECLARE
    w orbeq_mat.cotacao_compra_material%ROWTYPE;
    v_vencedores integer;
    v_parte numeric := 1;
    v_base numeric;
    v_total numeric;
    v_icms numeric;
BEGIN
    SELECT * INTO w
      FROM orbeq_mat.cotacao_compra_material cm
     WHERE cm.id_cotacao_compra_material = p_id_cotacao_compra_material;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT count(*) INTO v_vencedores
      FROM orbeq_mat.cotacao_compra_material cm
      JOIN orbeq_mat.cotacao_compra_fornecedor cf
        ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     WHERE cm.codigo_material = w.codigo_material
       AND cm.vencedor = 1
       AND cf.id_cotacao_compra = (SELECT f.id_cotacao_compra
                                     FROM orbeq_mat.cotacao_compra_fornecedor f
                                    WHERE f.id_cotacao_compra_fornecedor
                                          = w.id_cotacao_compra_fornecedor);
    -- A sole winner buys what it quoted for; several winners each their share.
    IF v_vencedores > 1 THEN
        quantidade := COALESCE(w.quantidade, 0);
        IF COALESCE(w.quantidade_compra, 0) > 0 THEN
            v_parte := quantidade / w.quantidade_compra;
        END IF;
    ELSE
        quantidade := COALESCE(w.quantidade_compra, w.quantidade, 0);
    END IF;
    valor_unitario := COALESCE(w.valor_unitario, 0);
    v_base := quantidade * valor_unitario;
    v_total := round(COALESCE(w.valor_total, 0) * v_parte, 2);

    tipo_ipi := CASE WHEN w.tipo_imposto = 'V' THEN 'V' ELSE 'P' END;
    IF tipo_ipi = 'P' THEN
        percentual_ipi := COALESCE(w.valor_imposto, 0);
        valor_ipi := round(v_base * percentual_ipi / 100, 2);
    ELSE
        valor_ipi := round(COALESCE(w.valor_imposto, 0) * v_parte, 2);
        percentual_ipi := pkg_cotacao_compra.taxa_do_valor(valor_ipi, v_base);
    END IF;
    IF tipo_ipi = 'P' THEN
        percentual_icms := COALESCE(w.percentual_icms, 0);
    ELSE
        percentual_icms :=
            pkg_cotacao_compra.taxa_do_valor(COALESCE(w.percentual_icms, 0) * v_parte, v_base);
    END IF;
    v_icms := round(v_base * COALESCE(percentual_icms, 0) / 100, 2);
    valor_icms_st := round(COALESCE(w.valor_icms_st, 0) * v_parte, 2);
    desconto_valor := round(COALESCE(w.valor_desconto, 0) * v_parte, 2);
    acrescimo_valor := round(COALESCE(w.valor_acrescimo, 0) * v_parte, 2);
    valor_total := v_total - valor_ipi - v_icms - valor_icms_st;
    RETURN NEXT;
END
$$;

-- The rate, in the four decimals of an item's rate columns, that a tax value is of a base; 0
-- without a base, and Null when the rate does not fit the column (the value then stays in the
-- item's value before taxes).
CREATE FUNCTION pkg_cotacao_compra.taxa_do_valor(p_valor numeric, p_base numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE
AS $$
    SELECT CASE WHEN COALESCE(p_base, 0) = 0 THEN 0
                WHEN abs(p_valor * 100 / p_base) >= 100000 THEN NULL
                ELSE round(p_valor * 100 / p_base, 4)
           END
$$;

-- The totals of an order of a closed process from its items and its own terms: the IPI of its
-- items, the discount and the surcharge in money (a percentage of the items' total with taxes,
-- or a value), and the order's total as the closing form computes it: the items with their
-- taxes, plus freight and surcharge, less discount. The total is rounded once, as the quoted
-- total was: the discount takes the rounding, so that the order's total is the quoted one.
CREATE PROCEDURE pkg_cotacao_compra.totaliza_ordem_processo(p_ano_ordem_compra numeric,
                                                            p_numero_ordem_compra numeric)
LANGUAGE plpgsql
AS $$
DECLARE
    o orbeq_mat.ordem_compra%ROWTYPE;
    v_itens numeric;
    v_ipi numeric;
    v_desconto numeric;
    v_acrescimo numeric;
    v_total numeric;
BEGIN
    SELECT * INTO o
      FROM orbeq_mat.ordem_compra oc
     WHERE oc.ano_ordem_compra = p_ano_ordem_compra
       AND oc.numero_ordem_compra = p_numero_ordem_compra;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT COALESCE(sum(round(COALESCE(ic.valor_total, 0), 2) + COALESCE(ic.valor_ipi, 0)
                        + round(COALESCE(ic.quantidade, 0) * COALESCE(ic.valor_unitario, 0)
                                * COALESCE(ic.percentual_icms, 0) / 100, 2)
                        + COALESCE(ic.valor_icms_st, 0)), 0),
           COALESCE(sum(COALESCE(ic.valor_ipi, 0)), 0)
      INTO v_itens, v_ipi
      FROM orbeq_mat.item_compra ic
     WHERE ic.ano_ordem_compra = p_ano_ordem_compra
       AND ic.numero_ordem_compra = p_numero_ordem_compra;
    v_desconto := CASE WHEN o.tipo_desconto = 'V' THEN COALESCE(o.desconto, 0)
                       ELSE v_itens * COALESCE(o.desconto, 0) / 100 END;
    v_acrescimo := CASE WHEN o.tipo_acrescimo = 'V' THEN COALESCE(o.acrescimos, 0)
                        ELSE v_itens * COALESCE(o.acrescimos, 0) / 100 END;
    v_total := round(COALESCE(o.frete, 0) + v_itens + v_acrescimo - v_desconto, 2);
    UPDATE orbeq_mat.ordem_compra
       SET ipi = v_ipi,
           valor_acrescimos = round(v_acrescimo, 2),
           valor_descontos = COALESCE(o.frete, 0) + v_itens + round(v_acrescimo, 2) - v_total,
           valor_total = v_total
     WHERE ano_ordem_compra = p_ano_ordem_compra
       AND numero_ordem_compra = p_numero_ordem_compra;
END
$$;

GRANT EXECUTE ON FUNCTION pkg_cotacao_compra.item_ordem_vencedor(numeric) TO orbeq_user;
GRANT EXECUTE ON FUNCTION pkg_cotacao_compra.taxa_do_valor(numeric, numeric) TO orbeq_user;
GRANT EXECUTE ON PROCEDURE pkg_cotacao_compra.totaliza_ordem_processo(numeric, numeric)
    TO orbeq_user;
