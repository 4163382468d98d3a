-- Answers the number of contract suppliers that joined.
-- Attaches one pending purchase request to a purchase process: the request takes the process key,
-- the quotation gets the request's material for every participant, and, when asked, the suppliers
-- with a valid contract for the material join as participants with their quotation rows. All of
-- it in the caller's transaction, so that a failure leaves nothing of the request behind.
--
-- The quotation row is locked first, as the detail form's detach does, and the process re-read:
-- a winner determined or an order made by another user refuses the attach. The request is
-- written only while it is still pickable, so that one request never lands in two processes; a
-- second session waits for the first to commit and is then refused.
-- Those refusals carry the SQLSTATE 'VXP01', so that the picker tells them from other failures
-- and shows them as they stand.
-- The contract suppliers join only while they all fit in the five places, as the caller checked
-- before starting.
CREATE FUNCTION orbeq_mat.inclui_solicitacao_cotacao(p_ano_solicitacao numeric,
                                                     p_numero_solicitacao numeric,
                                                     p_ano_processo numeric,
                                                     p_numero_processo numeric,
                                                     p_id_cotacao_compra numeric,
                                                     p_codigo_empresa numeric,
                                                     p_inclui_fornecedores_contrato numeric)
RETURNS numeric
LANGUAGE plpgsql
AS $$
DECLARE
    /*PRG# 7129*/
    v_material numeric;
    v_livres numeric;
    v_fornecedores numeric[];
    v_fornecedor numeric;
    v_id numeric;
    v_incluidos numeric := 0;
BEGIN
    PERFORM 1 FROM orbeq_mat.cotacao_compra
     WHERE id_cotacao_compra = p_id_cotacao_compra
       FOR UPDATE;

    IF EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra
                WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo) THEN
        RAISE EXCEPTION USING ERRCODE = 'VXP01', MESSAGE =
            'Esta Compra já foi fechada por outro usuário! Por favor, saia e entre novamente '
            || 'neste Processo de Compra para Atualizar sua tela! ';
    END IF;
    IF EXISTS (SELECT 1
                 FROM orbeq_mat.cotacao_compra_material cm
                 JOIN orbeq_mat.cotacao_compra_fornecedor cf
                   ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
                WHERE cm.vencedor = 1 AND cf.id_cotacao_compra = p_id_cotacao_compra) THEN
        RAISE EXCEPTION USING ERRCODE = 'VXP01', MESSAGE =
            'O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente '
            || 'neste Processo de Compra para Atualizar sua tela! ';
    END IF;

    UPDATE orbeq_mat.solicitacao_compra
       SET ano_processo = p_ano_processo,
           numero_processo = p_numero_processo
     WHERE ano_solicitacao = p_ano_solicitacao
       AND numero_solicitacao = p_numero_solicitacao
       AND ano_processo IS NULL
       AND numero_processo IS NULL
       AND aprovado = 'S'
       AND data_baixa IS NULL
    RETURNING codigo_material INTO v_material;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'VXP01', MESSAGE =
            'A Solicitação ' || p_ano_solicitacao || '/' || p_numero_solicitacao
            || ' não está mais pendente.';
    END IF;

    CALL pkg_cotacao_compra_material.gera_cotacao_material(p_id_cotacao_compra, 'M', v_material);

    IF p_inclui_fornecedores_contrato = 1 THEN
        SELECT 5 - COALESCE(MAX(ordem), 0) INTO v_livres
          FROM orbeq_mat.cotacao_compra_fornecedor
         WHERE id_cotacao_compra = p_id_cotacao_compra;
        SELECT array_agg(DISTINCT f.codigo_fornecedor ORDER BY f.codigo_fornecedor)
          INTO v_fornecedores
          FROM orbeq_mat.contrato_fornecedor f
          JOIN orbeq_mat.contrato_fornecedor_item i
            ON i.id_contrato_fornecedor = f.id_contrato_fornecedor
         WHERE f.data_validade >= trunc(sysdate())
           AND i.codigo_material = v_material
           AND f.codigo_fornecedor NOT IN (SELECT cf.codigo_fornecedor
                                             FROM orbeq_mat.cotacao_compra_fornecedor cf
                                            WHERE cf.id_cotacao_compra = p_id_cotacao_compra);
        IF COALESCE(cardinality(v_fornecedores), 0) <= v_livres THEN
            FOREACH v_fornecedor IN ARRAY COALESCE(v_fornecedores, '{}')
            LOOP
                v_id := nextval('orbeq_mat.sq_cotacao_compra_fornecedor');
                -- The participant comes with its quotation rows and the contract's price.
                IF orbeq_mat.insere_fornecedor_cotacao(v_id, p_id_cotacao_compra, v_fornecedor,
                                                       NULL, v_material, p_codigo_empresa) = 1 THEN
                    v_incluidos := v_incluidos + 1;
                END IF;
            END LOOP;
        END IF;
    END IF;
    RETURN v_incluidos;
END;
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.inclui_solicitacao_cotacao(numeric, numeric, numeric,
    numeric, numeric, numeric, numeric) TO orbeq_user;
