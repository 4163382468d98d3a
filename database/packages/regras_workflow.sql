-- Copies a company's approval rule set to another company: a new set, not applied and inactive,
-- with copies of every rule and value band under new keys, marked as changed. A target company
-- that already has a set is refused; the copy is all or nothing.
CREATE SCHEMA regras_workflow;
GRANT USAGE ON SCHEMA regras_workflow TO orbeq_user;

CREATE PROCEDURE regras_workflow.copiar_regras(p_id_alcada_wf numeric, p_empresa_destino numeric)
LANGUAGE plpgsql
AS $$
DECLARE
    v_novo numeric;
    v_regra numeric;
    r record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM orbeq_ger.alcada_wf a WHERE a.id_alcada_wf = p_id_alcada_wf) THEN
        RAISE EXCEPTION 'Regras de alçada % não encontradas.', p_id_alcada_wf;
    END IF;
    IF EXISTS (SELECT 1 FROM orbeq_ger.alcada_wf a WHERE a.codigo_empresa = p_empresa_destino) THEN
        RAISE EXCEPTION 'Já existem regras de alçada para a empresa %.', p_empresa_destino;
    END IF;

    v_novo := nextval('orbeq_ger.sq_alcada_wf');
    INSERT INTO orbeq_ger.alcada_wf
        (id_alcada_wf, codigo_empresa, situacao, ativo, data_criacao, usuario_criacao)
    VALUES (v_novo, p_empresa_destino, 0, 0, sysdate(), session_user);

    FOR r IN SELECT * FROM orbeq_ger.alcada_wf_grupo g
              WHERE g.id_alcada_wf = p_id_alcada_wf ORDER BY g.id_alcada_wf_grupo LOOP
        v_regra := nextval('orbeq_ger.sq_alcada_wf_grupo');
        INSERT INTO orbeq_ger.alcada_wf_grupo
            (id_alcada_wf_grupo, id_alcada_wf, codigo_familia, codigo_grupo, alcada_valor,
             nivel_1, nivel_2, nivel_3, nivel_4, alterado, data_criacao, usuario_criacao)
        VALUES (v_regra, v_novo, r.codigo_familia, r.codigo_grupo, r.alcada_valor,
                r.nivel_1, r.nivel_2, r.nivel_3, r.nivel_4, 1, sysdate(), session_user);
        INSERT INTO orbeq_ger.alcada_wf_grupo_valor
            (id_alcada_wf_grupo_valor, id_alcada_wf_grupo, alcada_valor,
             nivel_1, nivel_2, nivel_3, nivel_4, data_criacao, usuario_criacao)
        SELECT nextval('orbeq_ger.sq_alcada_wf_grupo_valor'), v_regra, v.alcada_valor,
               v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4, sysdate(), session_user
          FROM orbeq_ger.alcada_wf_grupo_valor v
         WHERE v.id_alcada_wf_grupo = r.id_alcada_wf_grupo
         ORDER BY v.id_alcada_wf_grupo_valor;
    END LOOP;

    FOR r IN SELECT * FROM orbeq_ger.alcada_wf_custo c
              WHERE c.id_alcada_wf = p_id_alcada_wf ORDER BY c.id_alcada_wf_custo LOOP
        v_regra := nextval('orbeq_ger.sq_alcada_wf_custo');
        INSERT INTO orbeq_ger.alcada_wf_custo
            (id_alcada_wf_custo, id_alcada_wf, codigo_objeto_custo, alcada_valor,
             nivel_1, nivel_2, nivel_3, nivel_4, alterado, data_criacao, usuario_criacao)
        VALUES (v_regra, v_novo, r.codigo_objeto_custo, r.alcada_valor,
                r.nivel_1, r.nivel_2, r.nivel_3, r.nivel_4, 1, sysdate(), session_user);
        INSERT INTO orbeq_ger.alcada_wf_custo_valor
            (id_alcada_wf_custo_valor, id_alcada_wf_custo, alcada_valor,
             nivel_1, nivel_2, nivel_3, nivel_4, data_criacao, usuario_criacao)
        SELECT nextval('orbeq_ger.sq_alcada_wf_custo_valor'), v_regra, v.alcada_valor,
               v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4, sysdate(), session_user
          FROM orbeq_ger.alcada_wf_custo_valor v
         WHERE v.id_alcada_wf_custo = r.id_alcada_wf_custo
         ORDER BY v.id_alcada_wf_custo_valor;
    END LOOP;
END
$$;

GRANT EXECUTE ON PROCEDURE regras_workflow.copiar_regras(numeric, numeric) TO orbeq_user;
