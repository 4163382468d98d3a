-- Participants of a quotation.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_fornecedor;
GRANT USAGE ON SCHEMA pkg_cotacao_compra_fornecedor TO orbeq_user;

-- Renumbers the quotation's participants 1..n in their present order. The caller commits.
CREATE PROCEDURE pkg_cotacao_compra_fornecedor.reorganiza_ordem(p_id_cotacao_compra numeric)
LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE orbeq_mat.cotacao_compra_fornecedor f
       SET ordem = n.nova
      FROM (SELECT id_cotacao_compra_fornecedor,
                   row_number() OVER (ORDER BY ordem, id_cotacao_compra_fornecedor) AS nova
              FROM orbeq_mat.cotacao_compra_fornecedor
             WHERE id_cotacao_compra = p_id_cotacao_compra) n
     WHERE f.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor
       AND f.ordem <> n.nova;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_cotacao_compra_fornecedor.reorganiza_ordem(numeric) TO orbeq_user;
