-- Purchase process quotations: undoing the closing of a process.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra;
GRANT USAGE ON SCHEMA pkg_cotacao_compra TO orbeq_user;

-- Deletes the process's orders that are not approved, not sent and not delivered, with their
-- items, cost lines and their suppliers' instalments in the process; their requests lose the
-- link to the deleted items. Participants and winners stay. With no order left the process is
-- pending again ('D'). The caller commits.
CREATE PROCEDURE pkg_cotacao_compra.excluir_ordem_compra(p_ano_processo numeric,
                                                         p_numero_processo numeric)
LANGUAGE plpgsql
AS $$
DECLARE
    v_cotacao numeric;
    v_fornecedores numeric[] := ARRAY[]::numeric[];
    r record;
BEGIN
    SELECT c.id_cotacao_compra INTO v_cotacao
      FROM orbeq_mat.cotacao_compra c
     WHERE c.ano_processo = p_ano_processo
       AND c.numero_processo = p_numero_processo;
    IF v_cotacao IS NOT NULL THEN
        CALL pkg_cotacao_compra.bloqueia_cotacao(v_cotacao, false);
    END IF;

    FOR r IN
        SELECT o.ano_ordem_compra, o.numero_ordem_compra, o.codigo_fornecedor
          FROM orbeq_mat.ordem_compra o
         WHERE o.ano_processo = p_ano_processo
           AND o.numero_processo = p_numero_processo
           AND o.aprovado IS DISTINCT FROM 'S'
           AND COALESCE(o.enviada, 0) = 0
           AND NOT EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra_entregue e
                            WHERE e.ano_ordem_compra = o.ano_ordem_compra
                              AND e.numero_ordem_compra = o.numero_ordem_compra)
         ORDER BY o.numero_ordem_compra
    LOOP
        UPDATE orbeq_mat.solicitacao_compra s
           SET id_item_compra = NULL
          FROM orbeq_mat.item_compra ic
         WHERE ic.ano_ordem_compra = r.ano_ordem_compra
           AND ic.numero_ordem_compra = r.numero_ordem_compra
           AND s.id_item_compra = ic.id_item_compra;
        -- Items and their cost lines go with the order.
        DELETE FROM orbeq_mat.ordem_compra
         WHERE ano_ordem_compra = r.ano_ordem_compra
           AND numero_ordem_compra = r.numero_ordem_compra;
        v_fornecedores := array_append(v_fornecedores, r.codigo_fornecedor);
    END LOOP;

    -- Instalments belong to the supplier in the process: they go with its last order.
    DELETE FROM orbeq_mat.pagamento_compra pg
     WHERE pg.ano_processo = p_ano_processo
       AND pg.numero_processo = p_numero_processo
       AND pg.codigo_fornecedor = ANY (v_fornecedores)
       AND NOT EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra o
                        WHERE o.ano_processo = p_ano_processo
                          AND o.numero_processo = p_numero_processo
                          AND o.codigo_fornecedor = pg.codigo_fornecedor);

    IF NOT EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra o
                    WHERE o.ano_processo = p_ano_processo
                      AND o.numero_processo = p_numero_processo) THEN
        UPDATE orbeq_mat.processo_compra
           SET situacao = 'D'
         WHERE ano_processo = p_ano_processo
           AND numero_processo = p_numero_processo;
    END IF;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_cotacao_compra.excluir_ordem_compra(numeric, numeric)
    TO orbeq_user;
