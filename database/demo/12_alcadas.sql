-- Approval rule sets: the head office's set is applied and active (its generated workflow is
-- below), the food company's has changes not yet applied, the branch has none yet.

INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa, situacao, ativo, data_criacao, usuario_criacao,
    data_alteracao, usuario_alteracao) VALUES
    (1, 1, 1, 1, trunc(sysdate()) - 120 + 9.0 / 24, 'APROVADOR1', trunc(sysdate()) - 30 + 15.0 / 24, 'APROVADOR1'),
    (2, 2, 2, 1, trunc(sysdate()) - 90 + 10.0 / 24, 'APROVADOR1', trunc(sysdate()) - 3 + 11.0 / 24, 'COMPRADOR1');

-- Stock rules by family and group; bearings and transmission work by value bands.
INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, codigo_familia, codigo_grupo, alcada_valor,
    nivel_1, nivel_2, nivel_3, nivel_4, alterado, data_criacao, usuario_criacao, data_alteracao, usuario_alteracao)
SELECT v.id, v.conjunto, v.familia, v.grupo, v.por_valor, v.n1, v.n2, NULL, NULL, v.alterado,
       a.data_criacao, a.usuario_criacao,
       CASE WHEN v.alterado = 1 THEN a.data_alteracao END, CASE WHEN v.alterado = 1 THEN a.usuario_alteracao END
  FROM (VALUES
        (1, 1, 1, 1, 0, 'APROVADOR1', NULL, 0),
        (2, 1, 1, 2, 0, 'APROVADOR1', NULL, 0),
        (3, 1, 2, 1, 0, 'APROVADOR1', NULL, 0),
        (4, 1, 2, 2, 1, NULL, NULL, 0),
        (5, 1, 2, 3, 0, 'APROVADOR1', NULL, 0),
        (6, 1, 5, 1, 0, 'APROVADOR1', NULL, 0),
        (7, 2, 6, 1, 0, 'APROVADOR1', NULL, 0),
        (8, 2, 6, 2, 0, 'APROVADOR1', 'COMPRADOR1', 1))
       AS v (id, conjunto, familia, grupo, por_valor, n1, n2, alterado)
  JOIN orbeq_ger.alcada_wf a ON a.id_alcada_wf = v.conjunto;

INSERT INTO orbeq_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo_valor, id_alcada_wf_grupo, alcada_valor,
    nivel_1, nivel_2, nivel_3, nivel_4, alterado, data_criacao, usuario_criacao) VALUES
    (1, 4, 5000, 'COMPRADOR1', NULL, NULL, NULL, 0, trunc(sysdate()) - 120 + 9.0 / 24, 'APROVADOR1'),
    (2, 4, 50000, 'COMPRADOR1', 'APROVADOR1', NULL, NULL, 0, trunc(sysdate()) - 120 + 9.0 / 24, 'APROVADOR1');

-- Direct-application rules by cost object; maintenance works by value bands.
INSERT INTO orbeq_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, codigo_objeto_custo, alcada_valor,
    nivel_1, nivel_2, nivel_3, nivel_4, alterado, data_criacao, usuario_criacao)
SELECT v.id, v.conjunto, v.objeto, v.por_valor, v.n1, NULL, NULL, NULL, v.alterado, a.data_criacao, a.usuario_criacao
  FROM (VALUES
        (1, 1, 101, 0, 'APROVADOR1', 0),
        (2, 1, 102, 1, NULL, 0),
        (3, 1, 103, 0, 'APROVADOR1', 0),
        (4, 1, 104, 0, 'APROVADOR1', 0),
        (5, 2, 201, 0, 'APROVADOR1', 1),
        (6, 2, 202, 0, 'APROVADOR1', 1))
       AS v (id, conjunto, objeto, por_valor, n1, alterado)
  JOIN orbeq_ger.alcada_wf a ON a.id_alcada_wf = v.conjunto;

INSERT INTO orbeq_ger.alcada_wf_custo_valor (id_alcada_wf_custo_valor, id_alcada_wf_custo, alcada_valor,
    nivel_1, nivel_2, nivel_3, nivel_4, alterado, data_criacao, usuario_criacao) VALUES
    (1, 2, 2000, 'COMPRADOR1', NULL, NULL, NULL, 0, trunc(sysdate()) - 120 + 9.0 / 24, 'APROVADOR1'),
    (2, 2, 30000, 'APROVADOR1', NULL, NULL, NULL, 0, trunc(sysdate()) - 120 + 9.0 / 24, 'APROVADOR1'),
    (3, 2, 200000, 'APROVADOR1', 'COMPRADOR1', NULL, NULL, 0, trunc(sysdate()) - 120 + 9.0 / 24, 'APROVADOR1');

-- The workflow generated when the head office's set was applied: one step per rule and per
-- band, one approver entry per level. A group configured by hand long ago stays inactive.
INSERT INTO orbeq_ger.grupo_workflow (id_grupo_workflow, id_tabela_base, ativo, origem, descricao, id_alcada_wf) VALUES
    (1, 2, 0, 'M', 'APROVAÇÃO MANUAL DE COMPRAS (ANTIGA)', NULL),
    (2, 2, 1, 'A', 'ALÇADAS DE COMPRAS - EMPRESA 1', 1);

CREATE TEMPORARY TABLE demo_passo ON COMMIT DROP AS
SELECT g.codigo_familia, g.codigo_grupo, CAST(NULL AS numeric) AS codigo_objeto_custo,
       b.alcada_valor AS valor_limite,
       coalesce(b.nivel_1, g.nivel_1) AS nivel_1, coalesce(b.nivel_2, g.nivel_2) AS nivel_2,
       coalesce(b.nivel_3, g.nivel_3) AS nivel_3, coalesce(b.nivel_4, g.nivel_4) AS nivel_4
  FROM orbeq_ger.alcada_wf_grupo g
  LEFT JOIN orbeq_ger.alcada_wf_grupo_valor b ON b.id_alcada_wf_grupo = g.id_alcada_wf_grupo AND g.alcada_valor = 1
 WHERE g.id_alcada_wf = 1
UNION ALL
SELECT NULL, NULL, c.codigo_objeto_custo, b.alcada_valor,
       coalesce(b.nivel_1, c.nivel_1), coalesce(b.nivel_2, c.nivel_2),
       coalesce(b.nivel_3, c.nivel_3), coalesce(b.nivel_4, c.nivel_4)
  FROM orbeq_ger.alcada_wf_custo c
  LEFT JOIN orbeq_ger.alcada_wf_custo_valor b ON b.id_alcada_wf_custo = c.id_alcada_wf_custo AND c.alcada_valor = 1
 WHERE c.id_alcada_wf = 1;

ALTER TABLE demo_passo ADD COLUMN id_workflow numeric;
UPDATE demo_passo p SET id_workflow = n.id
  FROM (SELECT ctid AS linha,
               row_number() OVER (ORDER BY codigo_familia, codigo_grupo, codigo_objeto_custo, valor_limite) AS id
          FROM demo_passo) n
 WHERE p.ctid = n.linha;

INSERT INTO orbeq_ger.workflow (id_workflow, id_grupo_workflow, id_tabela_base, codigo_familia, codigo_grupo,
    codigo_objeto_custo, valor_limite)
SELECT p.id_workflow, 2, 2, p.codigo_familia, p.codigo_grupo, p.codigo_objeto_custo, p.valor_limite
  FROM demo_passo p;

INSERT INTO orbeq_ger.workflow_item (id_workflow_item, id_workflow, operacao, ativo, username, nivel)
SELECT row_number() OVER (ORDER BY p.id_workflow, l.nivel), p.id_workflow, 'A', 1, l.username, l.nivel
  FROM demo_passo p
 CROSS JOIN LATERAL (VALUES (1, p.nivel_1), (2, p.nivel_2), (3, p.nivel_3), (4, p.nivel_4)) AS l (nivel, username)
 WHERE l.username IS NOT NULL;
