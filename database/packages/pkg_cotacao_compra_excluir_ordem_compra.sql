-- Undoes the closing of a process: deletes its orders that are not approved, not sent and not
-- delivered, with their items and cost lines, their suppliers' instalments in the process, and
-- the requests' link to the deleted items. With no order left the process goes back to 'D'.
-- Participants and winners stay. Takes the quotation's lock. The caller commits.
CREATE PROCEDURE pkg_cotacao_compra.excluir_ordem_compra(p_ano_processo numeric,
                                                         p_numero_processo numeric)
LANGUAGE plpgsql
AS $$
DECLARE
    v_anos numeric[];
    v_numeros numeric[];
    v_fornecedores numeric[];
BEGIN
    PERFORM 1
       FROM orbeq_mat.cotacao_compra c
      WHERE c.ano_processo = p_ano_processo
        AND c.numero_processo = p_numero_processo
        FOR UPDATE;
    SELECT coalesce(array_agg(o.ano_ordem_compra), '{}'), coalesce(array_agg(o.numero_ordem_compra), '{}'),
           coalesce(array_agg(o.codigo_fornecedor), '{}')
      INTO v_anos, v_numeros, v_fornecedores
      FROM orbeq_mat.ordem_compra o
     WHERE o.ano_processo = p_ano_processo
       AND o.numero_processo = p_numero_processo
       AND coalesce(o.aprovado, 'N') <> 'S'
       AND o.enviada = 0
       AND NOT EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra_entregue e
                        WHERE e.ano_ordem_compra = o.ano_ordem_compra
                          AND e.numero_ordem_compra = o.numero_ordem_compra);

    UPDATE orbeq_mat.solicitacao_compra s
       SET id_item_compra = NULL
     WHERE s.id_item_compra IN (SELECT i.id_item_compra
                                  FROM orbeq_mat.item_compra i
                                 WHERE (i.ano_ordem_compra, i.numero_ordem_compra)
                                       IN (SELECT * FROM unnest(v_anos, v_numeros)));
    DELETE FROM orbeq_mat.item_compra_custo c
     WHERE c.id_item_compra IN (SELECT i.id_item_compra
                                  FROM orbeq_mat.item_compra i
                                 WHERE (i.ano_ordem_compra, i.numero_ordem_compra)
                                       IN (SELECT * FROM unnest(v_anos, v_numeros)));
    DELETE FROM orbeq_mat.item_compra i
     WHERE (i.ano_ordem_compra, i.numero_ordem_compra) IN (SELECT * FROM unnest(v_anos, v_numeros));
    DELETE FROM orbeq_mat.ordem_compra o
     WHERE (o.ano_ordem_compra, o.numero_ordem_compra) IN (SELECT * FROM unnest(v_anos, v_numeros));
    -- Instalments belong to the supplier in the process: they go once the supplier has no order
    -- left in it.
    DELETE FROM orbeq_mat.pagamento_compra p
     WHERE p.ano_processo = p_ano_processo
       AND p.numero_processo = p_numero_processo
       AND p.codigo_fornecedor = ANY (v_fornecedores)
       AND NOT EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra o
                        WHERE o.ano_processo = p_ano_processo
                          AND o.numero_processo = p_numero_processo
                          AND o.codigo_fornecedor = p.codigo_fornecedor);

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

GRANT EXECUTE ON PROCEDURE pkg_cotacao_compra.excluir_ordem_compra(numeric, numeric) TO orbeq_user;
