-- Releases the process's purchase orders to approval: the process is marked released ('E') and
-- each of its orders enters the workflow undecided. Takes the quotation's lock, the one every
-- change of winners, orders or release takes. The caller commits.
CREATE PROCEDURE pkg_cotacao_compra.liberar_ordem_compra(p_ano_processo numeric,
                                                         p_numero_processo numeric)
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM 1
       FROM orbeq_mat.cotacao_compra c
      WHERE c.ano_processo = p_ano_processo
        AND c.numero_processo = p_numero_processo
        FOR UPDATE;
    UPDATE orbeq_mat.processo_compra
       SET situacao = 'E'
     WHERE ano_processo = p_ano_processo
       AND numero_processo = p_numero_processo;
    UPDATE orbeq_mat.ordem_compra
       SET workflow = 1,
           aprovado = NULL
     WHERE ano_processo = p_ano_processo
       AND numero_processo = p_numero_processo;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_cotacao_compra.liberar_ordem_compra(numeric, numeric) TO orbeq_user;
