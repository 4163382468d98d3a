-- Rebuilds the instalments of a direct order from a payment condition: the old ones go, then one
-- per condition item in key order, due on a working day, the last taking what the rounding of the
-- others left so that they add up to the total. One call is one unit: it writes all or nothing.
CREATE OR REPLACE FUNCTION orbeq_mat.gera_parcelas_pagamento_ordem(
    p_id_condicao_pagamento_compra numeric, p_codigo_empresa numeric,
    p_previsao_entrega oracle.date, p_valor_total numeric, p_ano_ordem_compra numeric,
    p_numero_ordem_compra numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_emissao oracle.date;
    v_hoje oracle.date := trunc(sysdate());
    v_total_dado numeric := 0;
    v_quantidade integer;
    v_numero integer := 0;
    v_vencimento oracle.date;
    v_valor numeric;
    r record;
BEGIN
    DELETE FROM orbeq_mat.pagamento_ordem
     WHERE ano_ordem_compra = p_ano_ordem_compra
       AND numero_ordem_compra = p_numero_ordem_compra;
    SELECT o.data_emissao INTO v_emissao
      FROM orbeq_mat.ordem_compra o
     WHERE o.ano_ordem_compra = p_ano_ordem_compra
       AND o.numero_ordem_compra = p_numero_ordem_compra;
    SELECT count(*) INTO v_quantidade
      FROM orbeq_mat.condicao_pagamento_compra_item i
      JOIN orbeq_mat.forma_pagamento f ON f.codigo_forma_pagamento = i.codigo_forma_pagamento
     WHERE i.id_condicao_pagamento_compra = p_id_condicao_pagamento_compra;
    FOR r IN SELECT i.codigo_forma_pagamento, i.data, i.percentual_pagamento,
                    nvl(i.gerar_adiantamento, 0) AS adiantamento, nvl(f.dias, 0) AS dias
               FROM orbeq_mat.condicao_pagamento_compra_item i
               JOIN orbeq_mat.forma_pagamento f
                 ON f.codigo_forma_pagamento = i.codigo_forma_pagamento
              WHERE i.id_condicao_pagamento_compra = p_id_condicao_pagamento_compra
              ORDER BY i.id_condicao_pagamento_compra_i LOOP
        v_numero := v_numero + 1;
        IF r.adiantamento = 0 THEN
            v_vencimento := pkg_financeiro.vencimento_prorrogado(p_codigo_empresa,
                v_hoje + r.dias + (trunc(nvl(p_previsao_entrega, v_hoje)) - v_hoje));
        ELSE
            v_vencimento := pkg_financeiro.vencimento_prorrogado(p_codigo_empresa,
                trunc(v_emissao) + r.dias);
        END IF;
        IF v_numero = v_quantidade THEN
            v_valor := p_valor_total - v_total_dado;
        ELSE
            v_valor := round(p_valor_total * r.percentual_pagamento / 100, 2);
        END IF;
        v_total_dado := v_total_dado + v_valor;
        INSERT INTO orbeq_mat.pagamento_ordem (ano_ordem_compra, numero_ordem_compra,
            codigo_forma_pagamento, data, percentual_pagamento, id_pagamento_ordem,
            data_vencimento, valor_parcela, gerar_adiantamento)
        VALUES (p_ano_ordem_compra, p_numero_ordem_compra, r.codigo_forma_pagamento, r.data,
            r.percentual_pagamento, nextval('orbeq_mat.sq_pagamento_ordem'), v_vencimento,
            v_valor, r.adiantamento);
    END LOOP;
END
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.gera_parcelas_pagamento_ordem(numeric, numeric, oracle.date,
    numeric, numeric, numeric) TO orbeq_user;
