-- The quotation record of a saved process: created once, numbered from its sequence. The caller
-- commits, together with the process row.
CREATE FUNCTION orbeq_mat.cria_cotacao_compra(p_ano_processo numeric, p_numero_processo numeric)
RETURNS numeric
LANGUAGE plpgsql
AS $$
DECLARE
    v_id numeric;
BEGIN
    SELECT c.id_cotacao_compra INTO v_id
      FROM orbeq_mat.cotacao_compra c
     WHERE c.ano_processo = p_ano_processo
       AND c.numero_processo = p_numero_processo;
    IF v_id IS NULL THEN
        v_id := nextval('orbeq_mat.sq_cotacao_compra');
        INSERT INTO orbeq_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
        VALUES (v_id, p_ano_processo, p_numero_processo);
    END IF;
    RETURN v_id;
END
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.cria_cotacao_compra(numeric, numeric) TO orbeq_user;
