-- The workflow generated from a company's approval rule set: one group of purchase-order steps
-- (base table 2) tied to the set, one step per rule and per value band, one approver entry per
-- level the rule or band names. Applying the set again replaces its generated group whole.
CREATE SCHEMA pkg_regras_workflow;
GRANT USAGE ON SCHEMA pkg_regras_workflow TO orbeq_user;

CREATE PROCEDURE pkg_regras_workflow.gerar_regras(p_id_alcada_wf numeric)
LANGUAGE plpgsql
AS $$
DECLARE
    v_empresa numeric;
    v_grupo numeric;
    v_workflow numeric;
    r record;
BEGIN
    SELECT a.codigo_empresa INTO v_empresa
      FROM orbeq_ger.alcada_wf a
     WHERE a.id_alcada_wf = p_id_alcada_wf;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Regras de alçada % não encontradas.', p_id_alcada_wf;
    END IF;

    DELETE FROM orbeq_ger.workflow_item i
     USING orbeq_ger.workflow w, orbeq_ger.grupo_workflow g
     WHERE i.id_workflow = w.id_workflow
       AND w.id_grupo_workflow = g.id_grupo_workflow
       AND g.id_alcada_wf = p_id_alcada_wf
       AND g.origem = 'A';
    DELETE FROM orbeq_ger.workflow w
     USING orbeq_ger.grupo_workflow g
     WHERE w.id_grupo_workflow = g.id_grupo_workflow
       AND g.id_alcada_wf = p_id_alcada_wf
       AND g.origem = 'A';
    DELETE FROM orbeq_ger.grupo_workflow g
     WHERE g.id_alcada_wf = p_id_alcada_wf
       AND g.origem = 'A';

    v_grupo := nextval('orbeq_ger.sq_grupo_workflow');
    INSERT INTO orbeq_ger.grupo_workflow
        (id_grupo_workflow, id_tabela_base, ativo, origem, descricao, id_alcada_wf)
    VALUES (v_grupo, 2, 1, 'A', 'Alçadas de compra da empresa ' || v_empresa, p_id_alcada_wf);

    FOR r IN
        SELECT g.codigo_familia, g.codigo_grupo, CAST(NULL AS numeric) AS codigo_objeto_custo,
               CAST(NULL AS numeric) AS valor_limite,
               g.nivel_1, g.nivel_2, g.nivel_3, g.nivel_4, 1 AS ordem, g.id_alcada_wf_grupo AS id
          FROM orbeq_ger.alcada_wf_grupo g
         WHERE g.id_alcada_wf = p_id_alcada_wf
        UNION ALL
        SELECT g.codigo_familia, g.codigo_grupo, NULL, v.alcada_valor,
               v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4, 2, v.id_alcada_wf_grupo_valor
          FROM orbeq_ger.alcada_wf_grupo_valor v
          JOIN orbeq_ger.alcada_wf_grupo g ON g.id_alcada_wf_grupo = v.id_alcada_wf_grupo
         WHERE g.id_alcada_wf = p_id_alcada_wf
        UNION ALL
        SELECT NULL, NULL, c.codigo_objeto_custo, NULL,
               c.nivel_1, c.nivel_2, c.nivel_3, c.nivel_4, 3, c.id_alcada_wf_custo
          FROM orbeq_ger.alcada_wf_custo c
         WHERE c.id_alcada_wf = p_id_alcada_wf
        UNION ALL
        SELECT NULL, NULL, c.codigo_objeto_custo, v.alcada_valor,
               v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4, 4, v.id_alcada_wf_custo_valor
          FROM orbeq_ger.alcada_wf_custo_valor v
          JOIN orbeq_ger.alcada_wf_custo c ON c.id_alcada_wf_custo = v.id_alcada_wf_custo
         WHERE c.id_alcada_wf = p_id_alcada_wf
         ORDER BY ordem, id
    LOOP
        v_workflow := nextval('orbeq_ger.sq_workflow');
        INSERT INTO orbeq_ger.workflow
            (id_workflow, id_grupo_workflow, id_tabela_base, codigo_familia, codigo_grupo,
             codigo_objeto_custo, valor_limite)
        VALUES (v_workflow, v_grupo, 2, r.codigo_familia, r.codigo_grupo,
                r.codigo_objeto_custo, r.valor_limite);
        INSERT INTO orbeq_ger.workflow_item
            (id_workflow_item, id_workflow, operacao, ativo, username, nivel)
        SELECT nextval('orbeq_ger.sq_workflow_item'), v_workflow, 'A', 1, n.username, n.nivel
          FROM (VALUES (1, r.nivel_1), (2, r.nivel_2), (3, r.nivel_3), (4, r.nivel_4))
               AS n (nivel, username)
         WHERE n.username IS NOT NULL
         ORDER BY n.nivel;
    END LOOP;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_regras_workflow.gerar_regras(numeric) TO orbeq_user;
