-- Purchase process quotations: undoing the determination of the winners.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra;
GRANT USAGE ON SCHEMA pkg_cotacao_compra TO orbeq_user;

-- Clears every winner of the quotation; refused once the process has purchase orders. The
-- caller commits.
CREATE PROCEDURE pkg_cotacao_compra.cancelar_apuracao_vencedor(p_id_cotacao_compra numeric)
LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_cotacao_compra.bloqueia_cotacao(p_id_cotacao_compra, true);
    UPDATE orbeq_mat.cotacao_compra_material cm
       SET vencedor = 0
      FROM orbeq_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
       AND cf.id_cotacao_compra = p_id_cotacao_compra
       AND cm.vencedor <> 0;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_cotacao_compra.cancelar_apuracao_vencedor(numeric) TO orbeq_user;
