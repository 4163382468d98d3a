-- Everything a purchase process owns, removed before the process row itself: the change history
-- of its quotation, its participants (their material rows, payment options and logs go with
-- them), the quotation record, the instalments kept per process, and the link of its purchase
-- requests, which become free to be picked into another process. A process that already
-- has purchase orders is refused. Runs inside the caller's delete transaction.
CREATE FUNCTION orbeq_mat.exclui_cotacao_processo(p_ano_processo numeric,
                                                  p_numero_processo numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    IF EXISTS (SELECT 1
                 FROM orbeq_mat.ordem_compra o
                WHERE o.ano_processo = p_ano_processo
                  AND o.numero_processo = p_numero_processo) THEN
        RAISE EXCEPTION 'Processo de Compra possui Ordem(ns) de Compra e não pode ser excluído!';
    END IF;

    DELETE FROM orbeq_mat.hist_alt_cotacao_compra h
     WHERE h.id_cotacao_compra IN (SELECT c.id_cotacao_compra
                                     FROM orbeq_mat.cotacao_compra c
                                    WHERE c.ano_processo = p_ano_processo
                                      AND c.numero_processo = p_numero_processo);
    DELETE FROM orbeq_mat.cotacao_compra_fornecedor f
     WHERE f.id_cotacao_compra IN (SELECT c.id_cotacao_compra
                                     FROM orbeq_mat.cotacao_compra c
                                    WHERE c.ano_processo = p_ano_processo
                                      AND c.numero_processo = p_numero_processo);
    DELETE FROM orbeq_mat.cotacao_compra c
     WHERE c.ano_processo = p_ano_processo
       AND c.numero_processo = p_numero_processo;
    DELETE FROM orbeq_mat.pagamento_compra g
     WHERE g.ano_processo = p_ano_processo
       AND g.numero_processo = p_numero_processo;
    UPDATE orbeq_mat.solicitacao_compra s
       SET ano_processo = NULL, numero_processo = NULL
     WHERE s.ano_processo = p_ano_processo
       AND s.numero_processo = p_numero_processo;
END
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.exclui_cotacao_processo(numeric, numeric) TO orbeq_user;
