-- An answer of the approval workflow to an order waiting in it, for tests and demonstrations
-- only: the real answers come from the workflow itself. The answer is written to the history;
-- 'A' approves the order and its items (an item of quantity 0 is not approved) and takes it out
-- of the workflow, 'R' refuses it. The caller commits.
CREATE OR REPLACE FUNCTION orbeq_ger.responde_workflow_teste(p_sequencial_ordem_compra numeric,
                                                             p_resposta varchar2,
                                                             p_username varchar2)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    IF p_resposta IS NULL OR p_resposta NOT IN ('A', 'R') THEN
        RAISE EXCEPTION 'workflow answer must be A or R, not %', coalesce(p_resposta, 'NULL');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra o
                    WHERE o.sequencial_ordem_compra = p_sequencial_ordem_compra) THEN
        RAISE EXCEPTION 'no purchase order with sequence %', p_sequencial_ordem_compra;
    END IF;
    INSERT INTO orbeq_ger.historico_workflow (id_historico_workflow, id_tabela_base, chave, resposta,
                                              username, data)
    VALUES (nextval('orbeq_ger.sq_historico_workflow'), 2, p_sequencial_ordem_compra, p_resposta,
            p_username, sysdate());
    IF p_resposta = 'A' THEN
        UPDATE orbeq_mat.item_compra i
           SET aprovado = CASE WHEN i.quantidade = 0 THEN 0 ELSE 1 END,
               usuario = p_username,
               data_aprovado = sysdate()
          FROM orbeq_mat.ordem_compra o
         WHERE o.sequencial_ordem_compra = p_sequencial_ordem_compra
           AND i.ano_ordem_compra = o.ano_ordem_compra
           AND i.numero_ordem_compra = o.numero_ordem_compra;
        UPDATE orbeq_mat.ordem_compra
           SET aprovado = 'S', data_aprovado = sysdate(), workflow = 0
         WHERE sequencial_ordem_compra = p_sequencial_ordem_compra;
    ELSE
        UPDATE orbeq_mat.ordem_compra
           SET aprovado = 'N'
         WHERE sequencial_ordem_compra = p_sequencial_ordem_compra;
    END IF;
END
$$;

-- Not for the application's users: only the cluster's owner answers for the workflow.
REVOKE EXECUTE ON FUNCTION orbeq_ger.responde_workflow_teste(numeric, varchar2, varchar2) FROM PUBLIC;
