-- Helpers of the demo load (the files load in one session): the instalments of every order
-- from its payment condition. An instalment falls due the condition's days after the forecast
-- delivery (an advance: after the emission), moved off weekends; the last takes the rounding
-- remainder so that the instalments add up to the order's total.
CREATE TEMPORARY VIEW demo_parcela AS
SELECT x.ano_ordem_compra, x.numero_ordem_compra, x.direta, x.ano_processo, x.numero_processo,
       x.codigo_fornecedor, x.codigo_forma_pagamento, x.percentual_pagamento, x.data, x.gerar_adiantamento,
       CAST(x.vencimento + CASE to_char(x.vencimento, 'D') WHEN '7' THEN 2 WHEN '1' THEN 1 ELSE 0 END
            AS oracle.date) AS data_vencimento,
       CASE WHEN x.ultima THEN x.valor_total - x.anteriores ELSE x.parcela END AS valor_parcela,
       x.ordem
  FROM (SELECT o.ano_ordem_compra, o.numero_ordem_compra, o.direta, o.ano_processo, o.numero_processo,
               o.codigo_fornecedor, i.codigo_forma_pagamento, i.percentual_pagamento, i.data,
               nvl(i.gerar_adiantamento, 0) AS gerar_adiantamento, o.valor_total,
               CASE WHEN i.data IS NOT NULL THEN i.data
                    WHEN nvl(i.gerar_adiantamento, 0) = 1 THEN o.data_emissao + nvl(fp.dias, 0)
                    ELSE nvl(o.previsao_entrega, o.data_emissao) + nvl(fp.dias, 0) END AS vencimento,
               round(o.valor_total * i.percentual_pagamento / 100, 2) AS parcela,
               row_number() OVER w AS ordem,
               row_number() OVER w = count(*) OVER (PARTITION BY o.ano_ordem_compra, o.numero_ordem_compra)
                   AS ultima,
               nvl(sum(round(o.valor_total * i.percentual_pagamento / 100, 2))
                       OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS anteriores
          FROM orbeq_mat.ordem_compra o
          JOIN orbeq_mat.condicao_pagamento_compra_item i
            ON i.id_condicao_pagamento_compra = o.id_condicao_pagamento_compra
          JOIN orbeq_mat.forma_pagamento fp ON fp.codigo_forma_pagamento = i.codigo_forma_pagamento
        WINDOW w AS (PARTITION BY o.ano_ordem_compra, o.numero_ordem_compra
                     ORDER BY i.id_condicao_pagamento_compra_i)) x;
