-- Views of schema orbeq_mat. They join tables of several schemas, so they load after every
-- schema's tables.

CREATE VIEW orbeq_mat.v_conversao_unidade AS
    SELECT c.codigo_material, c.unidade_medida_conversao, c.fator_conversao
      FROM orbeq_mat.conversao_unidade c;

-- A homologation is in force from its first day (open when unset) to its last, both inclusive.
CREATE VIEW orbeq_mat.v_brc_homolog_forncedor AS
    SELECT h.*,
           CAST(CASE
                    WHEN h.cancelada = 1 THEN 'CANCELADA'
                    WHEN (h.data_inicial IS NULL OR trunc(sysdate()) >= trunc(h.data_inicial))
                         AND trunc(sysdate()) <= trunc(h.data_final) THEN 'VIGENTE'
                    ELSE 'VENCIDA'
                END AS varchar2(20)) AS descricao_situacao
      FROM orbeq_mat.brc_homolog_fornecedor h;

-- Direct orders with their state and the names the list shows. The first matching state wins.
CREATE VIEW orbeq_mat.v_ordem_compra_direta AS
    SELECT o.*,
           CAST(CASE
                    WHEN o.data_baixa IS NOT NULL THEN 'Baixada'
                    WHEN EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra_entregue e
                                  WHERE e.ano_ordem_compra = o.ano_ordem_compra
                                    AND e.numero_ordem_compra = o.numero_ordem_compra)
                         AND NOT EXISTS (SELECT 1 FROM orbeq_mat.item_compra i
                                          WHERE i.ano_ordem_compra = o.ano_ordem_compra
                                            AND i.numero_ordem_compra = o.numero_ordem_compra
                                            AND i.quantidade_recebida < i.quantidade)
                        THEN 'Recebimento Integral'
                    WHEN EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra_entregue e
                                  WHERE e.ano_ordem_compra = o.ano_ordem_compra
                                    AND e.numero_ordem_compra = o.numero_ordem_compra)
                        THEN 'Recebimento Parcial'
                    WHEN o.aprovado = 'N' THEN 'Reprovado'
                    WHEN o.aprovado = 'S' AND o.enviada = 1
                         AND o.previsao_entrega < trunc(sysdate()) THEN 'Recebimento em Atraso'
                    WHEN o.aprovado = 'S' AND o.enviada = 1 THEN 'Aguardando Recebimento'
                    WHEN o.aprovado = 'S' THEN 'Aprovado'
                    WHEN o.workflow = 1 THEN 'Liberado Aprovação'
                    ELSE 'Pendente'
                END AS varchar2(30)) AS situacao_compra,
           CAST(CASE o.origem WHEN 'C' THEN 'Cadastro' WHEN 'O' THEN 'Ordem Venda'
                ELSE o.origem END AS varchar2(30)) AS origem_descricao,
           f.razao_social AS razao_social_fornecedor,
           c.codigo AS codigo_categoria,
           c.descricao AS descricao_categoria,
           c.aplicacao,
           c.solicita_justificativa,
           m.descricao AS descricao_moeda,
           m.cifra,
           e.razao_social AS razao_social_empresa,
           l.descricao_local AS local_entrega,
           t.razao_social AS razao_social_transportadora
      FROM orbeq_mat.ordem_compra o
      LEFT JOIN orbeq_mat.fornecedor f ON f.codigo_fornecedor = o.codigo_fornecedor
      LEFT JOIN orbeq_mat.categoria_compra_direta c
             ON c.id_categoria_compra_direta = o.id_categoria_compra_direta
      LEFT JOIN orbeq_fin.indice m ON m.codigo_indice = o.codigo_indice
      LEFT JOIN orbeq_fis.empresa e ON e.codigo_empresa = o.codigo_empresa
      LEFT JOIN orbeq_mat.local_entrega l ON l.sequencial_local_entrega = o.sequencial_local_entrega
      LEFT JOIN orbeq_ven.transportadora t ON t.sequencial_transportadora = o.sequencial_transportadora
     WHERE o.direta = 1;

-- Every purchase request with the names the request screens show; ordem_compra is the number
-- of the order that serves the request, 0 while there is none.
CREATE VIEW orbeq_mat.v_solicitacao_compra_aberto AS
    SELECT s.*,
           emp.descricao AS empenho,
           emp.codigo_grupo_empenho,
           ge.descricao AS grupo_empenho,
           m.nome AS material,
           m.codigo_familia,
           m.codigo_grupo,
           m.codigo_unidade_medida AS unidade_medida_material,
           fa.nome AS familia,
           gr.nome AS grupo,
           um.descricao AS unidade_medida,
           CAST(nvl(ic.numero_ordem_compra, 0) AS numeric(10)) AS ordem_compra,
           os.descricao AS descricao_ordem_servico
      FROM orbeq_mat.solicitacao_compra s
      LEFT JOIN orbeq_ger.empenho emp ON emp.codigo_empenho = s.codigo_empenho
      LEFT JOIN orbeq_ger.grupo_empenho ge ON ge.codigo_grupo_empenho = emp.codigo_grupo_empenho
      LEFT JOIN orbeq_mat.material m ON m.codigo_material = s.codigo_material
      LEFT JOIN orbeq_mat.familia fa ON fa.codigo_familia = m.codigo_familia
      LEFT JOIN orbeq_mat.grupo gr ON gr.codigo_familia = m.codigo_familia
                                  AND gr.codigo_grupo = m.codigo_grupo
      LEFT JOIN orbeq_mat.unidade_medida um ON um.codigo_unidade_medida = s.codigo_unidade_medida
      LEFT JOIN orbeq_mat.item_compra ic ON ic.id_item_compra = s.id_item_compra
      LEFT JOIN orbeq_man.ordem_servico os ON os.sequencial_ordem_servico = s.sequencial_ordem_servico;

CREATE VIEW orbeq_mat.v_historico_consumo_compra AS
    SELECT CAST(CAST(s.ano_solicitacao AS text) || CAST(s.numero_solicitacao AS text) AS numeric)
               AS sequencial_solicitacao,
           s.codigo_empresa,
           s.ano_solicitacao,
           s.numero_solicitacao,
           s.data,
           s.previsao_entrega,
           s.quantidade,
           s.codigo_unidade_medida,
           s.codigo_material,
           s.observacao,
           fu.nome AS solicitante,
           m.nome AS material,
           fa.nome AS familia,
           gr.nome AS grupo,
           m.icms_entrada,
           m.ipi_entrada,
           m.icms_saida,
           m.ipi_saida
      FROM orbeq_mat.solicitacao_compra s
      LEFT JOIN orbeq_rh.funcionario fu ON fu.codigo_funcionario = s.codigo_funcionario
      LEFT JOIN orbeq_mat.material m ON m.codigo_material = s.codigo_material
      LEFT JOIN orbeq_mat.familia fa ON fa.codigo_familia = m.codigo_familia
      LEFT JOIN orbeq_mat.grupo gr ON gr.codigo_familia = m.codigo_familia
                                  AND gr.codigo_grupo = m.codigo_grupo;

-- Family and group shown as "code - name"; a missing name still gives the code.
CREATE VIEW orbeq_mat.v_material AS
    SELECT m.codigo_material,
           m.nome,
           m.codigo_familia,
           CAST(concat(m.codigo_familia, ' - ', fa.nome) AS varchar2(120)) AS familia,
           m.codigo_grupo,
           CAST(concat(m.codigo_grupo, ' - ', gr.nome) AS varchar2(120)) AS grupo
      FROM orbeq_mat.material m
      LEFT JOIN orbeq_mat.familia fa ON fa.codigo_familia = m.codigo_familia
      LEFT JOIN orbeq_mat.grupo gr ON gr.codigo_familia = m.codigo_familia
                                  AND gr.codigo_grupo = m.codigo_grupo;

-- Active warehouses only: a code missing here reads "not registered or inactive".
CREATE VIEW orbeq_mat.v_almoxarifado AS
    SELECT a.codigo_almoxarifado, a.nome, a.codigo_empresa, a.codigo_objeto_custo
      FROM orbeq_mat.almoxarifado a
     WHERE a.ativo = 1;

-- Financial-return options of a goods return.
CREATE VIEW orbeq_mat.v_devolucao_financeira_default (codigo, descricao) AS
    SELECT CAST(c AS varchar2(2)), CAST(d AS varchar2(60))
      FROM (VALUES ('AB', 'Abatimento em Título'), ('TR', 'Título a Receber'),
                   ('AD', 'Adiantamento'), ('OC', 'Ocorrência'),
                   ('SD', 'Sem Devolução Financeira')) AS t (c, d);
