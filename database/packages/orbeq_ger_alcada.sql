-- The steps of applying and deactivating a rule set that the rule-set list runs inside its own
-- transaction.

-- Clears the changed mark of the set's rules and of their value bands once they are applied.
CREATE FUNCTION orbeq_ger.limpa_alteracao_alcada(p_id_alcada_wf numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE orbeq_ger.alcada_wf_grupo g
       SET alterado = 0
     WHERE g.id_alcada_wf = p_id_alcada_wf
       AND g.alterado = 1;
    UPDATE orbeq_ger.alcada_wf_grupo_valor v
       SET alterado = 0
     WHERE v.alterado = 1
       AND v.id_alcada_wf_grupo IN (SELECT g.id_alcada_wf_grupo
                                      FROM orbeq_ger.alcada_wf_grupo g
                                     WHERE g.id_alcada_wf = p_id_alcada_wf);
    UPDATE orbeq_ger.alcada_wf_custo c
       SET alterado = 0
     WHERE c.id_alcada_wf = p_id_alcada_wf
       AND c.alterado = 1;
    UPDATE orbeq_ger.alcada_wf_custo_valor v
       SET alterado = 0
     WHERE v.alterado = 1
       AND v.id_alcada_wf_custo IN (SELECT c.id_alcada_wf_custo
                                      FROM orbeq_ger.alcada_wf_custo c
                                     WHERE c.id_alcada_wf = p_id_alcada_wf);
END
$$;

-- Takes a workflow group out of use: its steps and their approver entries go, the group stays
-- inactive.
CREATE FUNCTION orbeq_ger.desativa_grupo_workflow(p_id_grupo_workflow numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM orbeq_ger.workflow_item i
     USING orbeq_ger.workflow w
     WHERE i.id_workflow = w.id_workflow
       AND w.id_grupo_workflow = p_id_grupo_workflow;
    DELETE FROM orbeq_ger.workflow w
     WHERE w.id_grupo_workflow = p_id_grupo_workflow;
    UPDATE orbeq_ger.grupo_workflow g
       SET ativo = 0
     WHERE g.id_grupo_workflow = p_id_grupo_workflow;
END
$$;

GRANT EXECUTE ON FUNCTION orbeq_ger.limpa_alteracao_alcada(numeric) TO orbeq_user;
GRANT EXECUTE ON FUNCTION orbeq_ger.desativa_grupo_workflow(numeric) TO orbeq_user;
