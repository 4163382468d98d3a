-- Rights of the application role. Login users are members without inherited rights, so these
-- rights exist only after SET ROLE orbeq_user. Every table and view can be read; only the
-- tables the screens and the server routines they call write can be changed.

GRANT USAGE ON SCHEMA orbeq, orbeq_mat, orbeq_fin, orbeq_fis, orbeq_ger, orbeq_rh, orbeq_ven,
    orbeq_pcp, orbeq_man TO orbeq_user;

GRANT SELECT ON ALL TABLES IN SCHEMA orbeq, orbeq_mat, orbeq_fin, orbeq_fis, orbeq_ger, orbeq_rh,
    orbeq_ven, orbeq_pcp, orbeq_man, sys TO orbeq_user;
GRANT SELECT ON public.all_users, public.dba_jobs TO orbeq_user;

GRANT INSERT, UPDATE, DELETE ON
    orbeq.orbeq_session,
    orbeq.config_orbeq,
    orbeq.clausula_in,
    orbeq.log_orbeq,
    orbeq.notificacao,
    orbeq.notificacao_anexo,
    orbeq.job_servidor,
    orbeq_mat.processo_compra,
    orbeq_mat.cotacao_compra,
    orbeq_mat.cotacao_compra_fornecedor,
    orbeq_mat.cotacao_compra_material,
    orbeq_mat.cotacao_compra_material_log,
    orbeq_mat.cotacao_compra_forma_pagar,
    orbeq_mat.hist_alt_cotacao_compra,
    orbeq_mat.ordem_compra,
    orbeq_mat.item_compra,
    orbeq_mat.item_compra_custo,
    orbeq_mat.pagamento_compra,
    orbeq_mat.pagamento_ordem,
    orbeq_mat.condicao_pagamento_compra,
    orbeq_mat.condicao_pagamento_compra_item,
    orbeq_mat.fornecedor,
    orbeq_mat.solicitacao_compra,
    orbeq_mat.solicitacao_compra_anexos,
    orbeq_mat.grupo,
    orbeq_mat.parametro_materiais,
    orbeq_mat.parametro_cotacao_participante,
    orbeq_mat.parametro_materiais_usuario_cp,
    orbeq_mat.material_saida_codbarras,
    orbeq_fin.cliente,
    orbeq_fin.representante,
    orbeq_fis.inconsistencia_contabilizacao,
    orbeq_ger.alcada_wf,
    orbeq_ger.alcada_wf_grupo,
    orbeq_ger.alcada_wf_grupo_valor,
    orbeq_ger.alcada_wf_custo,
    orbeq_ger.alcada_wf_custo_valor,
    orbeq_ger.grupo_workflow,
    orbeq_ger.workflow,
    orbeq_ger.workflow_item,
    orbeq_rh.funcionario,
    orbeq_ven.entidade,
    orbeq_ven.entidade_email,
    orbeq_ven.transportadora
TO orbeq_user;

-- The one-row table stays one row: it may be read and updated only.
GRANT UPDATE ON orbeq.dual TO orbeq_user;

GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA orbeq, orbeq_mat, orbeq_fin, orbeq_fis, orbeq_ger,
    orbeq_rh, orbeq_ven, orbeq_pcp, orbeq_man TO orbeq_user;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA orbeq, orbeq_mat, orbeq_fin, orbeq_fis, orbeq_ger,
    orbeq_rh, orbeq_ven, orbeq_pcp, orbeq_man TO orbeq_user;
