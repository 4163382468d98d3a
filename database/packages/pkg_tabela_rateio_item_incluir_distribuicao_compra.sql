-- Cost lines of a purchase item generated from a distribution table.
CREATE SCHEMA IF NOT EXISTS pkg_tabela_rateio_item;
GRANT USAGE ON SCHEMA pkg_tabela_rateio_item TO orbeq_user;

-- One cost line per line of the table, in the table's line order: its account, its cost object
-- and the share of the item's value rounded to cents; the last line takes what the others left,
-- so that the lines add up exactly to the item's value. The caller commits.
CREATE OR REPLACE PROCEDURE pkg_tabela_rateio_item.incluir_distribuicao_compra(p_id_tabela_rateio numeric,
                                                                                p_id_item_compra numeric)
LANGUAGE plpgsql
AS $$
DECLARE
    v_valor_item numeric;
    v_distribuido numeric := 0;
    v_valor numeric;
    v_linhas integer;
    v_linha integer := 0;
    r record;
BEGIN
    SELECT NVL(i.valor_total, 0) INTO v_valor_item
      FROM orbeq_mat.item_compra i
     WHERE i.id_item_compra = p_id_item_compra;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Item de compra % não encontrado', p_id_item_compra;
    END IF;
    SELECT count(*) INTO v_linhas
      FROM orbeq_ger.tabela_rateio_item t
     WHERE t.id_tabela_rateio = p_id_tabela_rateio;
    FOR r IN SELECT t.codigo_empenho, t.codigo_objeto_custo, t.percentual
               FROM orbeq_ger.tabela_rateio_item t
              WHERE t.id_tabela_rateio = p_id_tabela_rateio
              ORDER BY t.id_tabela_rateio_item
    LOOP
        v_linha := v_linha + 1;
        IF v_linha = v_linhas THEN
            v_valor := v_valor_item - v_distribuido;
        ELSE
            v_valor := round(v_valor_item * r.percentual / 100, 2);
        END IF;
        v_distribuido := v_distribuido + v_valor;
        INSERT INTO orbeq_mat.item_compra_custo (id_item_compra_custo, id_item_compra, codigo_empenho,
                                                 codigo_objeto_custo, valor)
        VALUES (nextval('orbeq_mat.sq_item_compra_custo'), p_id_item_compra, r.codigo_empenho,
                r.codigo_objeto_custo, v_valor);
    END LOOP;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_tabela_rateio_item.incluir_distribuicao_compra(numeric, numeric) TO orbeq_user;
