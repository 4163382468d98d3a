-- Purchase process quotations: the lock every change of winners or orders takes.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra;
GRANT USAGE ON SCHEMA pkg_cotacao_compra TO orbeq_user;

-- Locks the quotation's row until the caller's transaction ends, so that two sessions change
-- the winners or the orders of one process one after the other. With p_sem_ordens the process
-- must not have purchase orders yet: the winners behind existing orders never change.
CREATE PROCEDURE pkg_cotacao_compra.bloqueia_cotacao(p_id_cotacao_compra numeric,
                                                     p_sem_ordens boolean)
LANGUAGE plpgsql
AS $$
DECLARE
    v_ano numeric;
    v_numero numeric;
BEGIN
    SELECT c.ano_processo, c.numero_processo INTO v_ano, v_numero
      FROM orbeq_mat.cotacao_compra c
     WHERE c.id_cotacao_compra = p_id_cotacao_compra
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Cotação % não encontrada.', p_id_cotacao_compra;
    END IF;
    IF p_sem_ordens AND EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra o
                                 WHERE o.ano_processo = v_ano
                                   AND o.numero_processo = v_numero) THEN
        RAISE EXCEPTION 'O processo de compra %/% já tem ordens de compra: os vencedores não podem ser alterados.',
            v_numero, v_ano;
    END IF;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_cotacao_compra.bloqueia_cotacao(numeric, boolean) TO orbeq_user;
