-- Server calls of the purchase process and quotation screens.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra;
GRANT USAGE ON SCHEMA pkg_cotacao_compra TO orbeq_user;

-- The process's purchase orders as one text, 'yyyy/n' joined by '; ' in number order; NULL when
-- the process has none.
CREATE FUNCTION pkg_cotacao_compra.concatena_ordem_compra(p_ano_processo numeric,
                                                          p_numero_processo numeric)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT CAST(string_agg(o.ano_ordem_compra || '/' || o.numero_ordem_compra, '; '
                           ORDER BY o.numero_ordem_compra, o.ano_ordem_compra) AS varchar2)
      FROM orbeq_mat.ordem_compra o
     WHERE o.ano_processo = p_ano_processo
       AND o.numero_processo = p_numero_processo
$$;

-- Carries each participant's delivery term and payment condition into its purchase orders of the
-- process: the expected delivery follows the new term, and when the condition changed the
-- supplier's instalments of the process are rebuilt from it (due on the expected delivery plus
-- the form of payment's days, value by percentage, the last taking the remainder). The caller
-- commits.
CREATE PROCEDURE pkg_cotacao_compra.alterar_ordem_compra(p_ano_processo numeric,
                                                         p_numero_processo numeric)
LANGUAGE plpgsql
AS $$
DECLARE
    r record;
    v_previsao oracle.date;
    v_soma numeric;
    v_quantas integer;
    v_feitas integer;
    i record;
BEGIN
    FOR r IN
        SELECT o.ano_ordem_compra, o.numero_ordem_compra, o.codigo_fornecedor, o.data_emissao,
               o.valor_total, o.id_condicao_pagamento_compra AS condicao_anterior,
               cf.prazo_entrega, cf.id_condicao_pagamento_compra AS condicao
          FROM orbeq_mat.ordem_compra o
          JOIN orbeq_mat.cotacao_compra c
            ON c.ano_processo = o.ano_processo AND c.numero_processo = o.numero_processo
          JOIN orbeq_mat.cotacao_compra_fornecedor cf
            ON cf.id_cotacao_compra = c.id_cotacao_compra
           AND cf.codigo_fornecedor = o.codigo_fornecedor
         WHERE o.ano_processo = p_ano_processo
           AND o.numero_processo = p_numero_processo
         ORDER BY o.numero_ordem_compra
    LOOP
        v_previsao := trunc(COALESCE(r.data_emissao, sysdate())) + COALESCE(r.prazo_entrega, 0);
        UPDATE orbeq_mat.ordem_compra
           SET prazo_entrega = r.prazo_entrega,
               id_condicao_pagamento_compra = r.condicao,
               previsao_entrega = v_previsao
         WHERE ano_ordem_compra = r.ano_ordem_compra
           AND numero_ordem_compra = r.numero_ordem_compra;
        IF r.condicao IS DISTINCT FROM r.condicao_anterior THEN
            DELETE FROM orbeq_mat.pagamento_compra
             WHERE ano_processo = p_ano_processo
               AND numero_processo = p_numero_processo
               AND codigo_fornecedor = r.codigo_fornecedor;
            SELECT count(*) INTO v_quantas
              FROM orbeq_mat.condicao_pagamento_compra_item
             WHERE id_condicao_pagamento_compra = r.condicao;
            v_soma := 0;
            v_feitas := 0;
            FOR i IN
                SELECT ci.codigo_forma_pagamento, ci.percentual_pagamento, fp.dias
                  FROM orbeq_mat.condicao_pagamento_compra_item ci
                  LEFT JOIN orbeq_mat.forma_pagamento fp
                    ON fp.codigo_forma_pagamento = ci.codigo_forma_pagamento
                 WHERE ci.id_condicao_pagamento_compra = r.condicao
                 ORDER BY ci.id_condicao_pagamento_compra_i
            LOOP
                v_feitas := v_feitas + 1;
                INSERT INTO orbeq_mat.pagamento_compra (ano_processo, numero_processo,
                    codigo_fornecedor, codigo_forma_pagamento, data_vencimento, valor_parcela)
                VALUES (p_ano_processo, p_numero_processo, r.codigo_fornecedor,
                        i.codigo_forma_pagamento, v_previsao + COALESCE(i.dias, 0),
                        CASE WHEN v_feitas = v_quantas
                             THEN COALESCE(r.valor_total, 0) - v_soma
                             ELSE round(COALESCE(r.valor_total, 0) * i.percentual_pagamento / 100, 2)
                        END)
                ON CONFLICT (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento)
                DO UPDATE SET valor_parcela = orbeq_mat.pagamento_compra.valor_parcela
                                              + EXCLUDED.valor_parcela;
                v_soma := v_soma + round(COALESCE(r.valor_total, 0) * i.percentual_pagamento / 100, 2);
            END LOOP;
        END IF;
    END LOOP;
END
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra TO orbeq_user;
GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA pkg_cotacao_compra TO orbeq_user;
