-- Every sequence continues after the highest key the demo wrote, so new rows never collide.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES
        ('orbeq.sq_notificacao', 'orbeq.notificacao', 'id_notificacao'),
        ('orbeq.sq_notificacao_anexo', 'orbeq.notificacao_anexo', 'id_notificacao_anexo'),
        ('orbeq_ven.sq_entidade_email', 'orbeq_ven.entidade_email', 'id_entidade_email'),
        ('orbeq_mat.sq_numero_processo_compra', 'orbeq_mat.processo_compra', 'numero_processo'),
        ('orbeq_mat.sq_cotacao_compra', 'orbeq_mat.cotacao_compra', 'id_cotacao_compra'),
        ('orbeq_mat.sq_cotacao_compra_fornecedor', 'orbeq_mat.cotacao_compra_fornecedor', 'id_cotacao_compra_fornecedor'),
        ('orbeq_mat.sq_cotacao_compra_forma_pagar', 'orbeq_mat.cotacao_compra_forma_pagar', 'id_cotacao_compra_forma_pagar'),
        ('orbeq_mat.sq_cotacao_compra_material', 'orbeq_mat.cotacao_compra_material', 'id_cotacao_compra_material'),
        ('orbeq_mat.sq_cotacao_compra_material_log', 'orbeq_mat.cotacao_compra_material_log', 'id_cotacao_compra_material_log'),
        ('orbeq_mat.sq_solicitacao_compra', 'orbeq_mat.solicitacao_compra', 'numero_solicitacao'),
        ('orbeq_mat.sq_solicitacao_compra_anexos', 'orbeq_mat.solicitacao_compra_anexos', 'id_solicitacao_compra_anexos'),
        ('orbeq_mat.sq_condicao_pagamento_compra', 'orbeq_mat.condicao_pagamento_compra', 'id_condicao_pagamento_compra'),
        ('orbeq_mat.sq_condicao_pagamento_compra_i', 'orbeq_mat.condicao_pagamento_compra_item', 'id_condicao_pagamento_compra_i'),
        ('orbeq_mat.sq_numero_ordem_compra', 'orbeq_mat.ordem_compra', 'numero_ordem_compra'),
        ('orbeq_mat.sq_item_compra', 'orbeq_mat.item_compra', 'id_item_compra'),
        ('orbeq_mat.sq_item_compra_custo', 'orbeq_mat.item_compra_custo', 'id_item_compra_custo'),
        ('orbeq_mat.sq_pagamento_ordem', 'orbeq_mat.pagamento_ordem', 'id_pagamento_ordem'),
        ('orbeq_mat.sq_parametro_materiais', 'orbeq_mat.parametro_materiais', 'id_parametro_materiais'),
        ('orbeq_mat.sq_param_cotacao_participante', 'orbeq_mat.parametro_cotacao_participante', 'id_param_cotacao_participante'),
        ('orbeq_mat.sq_material_saida_codbarras', 'orbeq_mat.material_saida_codbarras', 'id_material_saida_codbarras'),
        ('orbeq_mat.sq_parametro_materiais_usuario', 'orbeq_mat.parametro_materiais_usuario_cp', 'id_parametro_materiais_usuario'),
        ('orbeq_ger.sq_alcada_wf', 'orbeq_ger.alcada_wf', 'id_alcada_wf'),
        ('orbeq_ger.sq_alcada_wf_grupo', 'orbeq_ger.alcada_wf_grupo', 'id_alcada_wf_grupo'),
        ('orbeq_ger.sq_alcada_wf_grupo_valor', 'orbeq_ger.alcada_wf_grupo_valor', 'id_alcada_wf_grupo_valor'),
        ('orbeq_ger.sq_alcada_wf_custo', 'orbeq_ger.alcada_wf_custo', 'id_alcada_wf_custo'),
        ('orbeq_ger.sq_alcada_wf_custo_valor', 'orbeq_ger.alcada_wf_custo_valor', 'id_alcada_wf_custo_valor'),
        ('orbeq_ger.sq_grupo_workflow', 'orbeq_ger.grupo_workflow', 'id_grupo_workflow'),
        ('orbeq_ger.sq_workflow', 'orbeq_ger.workflow', 'id_workflow'),
        ('orbeq_ger.sq_workflow_item', 'orbeq_ger.workflow_item', 'id_workflow_item'),
        ('orbeq_ger.sq_historico_workflow', 'orbeq_ger.historico_workflow', 'id_historico_workflow'))
        AS s (sequencia, tabela, coluna)
    LOOP
        EXECUTE format('SELECT setval(%L, CAST(coalesce((SELECT max(%I) FROM %s), 0) + 1 AS bigint), false)',
                       r.sequencia, r.coluna, r.tabela);
    END LOOP;
END
$$;
