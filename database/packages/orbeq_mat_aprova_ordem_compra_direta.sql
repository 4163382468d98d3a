-- Approval and reopening of a direct order, located by its sequence; the items by the year and
-- number of that order. The caller commits, together with its own writes.

-- The order approved by p_usuario and counted as sent; an item of quantity 0 is not approved.
CREATE OR REPLACE FUNCTION orbeq_mat.aprova_ordem_compra_direta(p_sequencial_ordem_compra numeric,
                                                                p_usuario varchar2)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE orbeq_mat.item_compra i
       SET aprovado = CASE WHEN i.quantidade = 0 THEN 0 ELSE 1 END,
           usuario = p_usuario,
           data_aprovado = sysdate()
      FROM orbeq_mat.ordem_compra o
     WHERE o.sequencial_ordem_compra = p_sequencial_ordem_compra
       AND i.ano_ordem_compra = o.ano_ordem_compra
       AND i.numero_ordem_compra = o.numero_ordem_compra;
    UPDATE orbeq_mat.ordem_compra
       SET aprovado = 'S', data_aprovado = sysdate(), enviada = 1, data_envio = sysdate()
     WHERE sequencial_ordem_compra = p_sequencial_ordem_compra;
END
$$;

-- The approval and the sent mark taken back.
CREATE OR REPLACE FUNCTION orbeq_mat.reabre_ordem_compra_direta(p_sequencial_ordem_compra numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE orbeq_mat.item_compra i
       SET aprovado = NULL, usuario = NULL, data_aprovado = NULL
      FROM orbeq_mat.ordem_compra o
     WHERE o.sequencial_ordem_compra = p_sequencial_ordem_compra
       AND i.ano_ordem_compra = o.ano_ordem_compra
       AND i.numero_ordem_compra = o.numero_ordem_compra;
    UPDATE orbeq_mat.ordem_compra
       SET aprovado = NULL, data_aprovado = NULL, data_envio = NULL, enviada = 0
     WHERE sequencial_ordem_compra = p_sequencial_ordem_compra;
END
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.aprova_ordem_compra_direta(numeric, varchar2) TO orbeq_user;
GRANT EXECUTE ON FUNCTION orbeq_mat.reabre_ordem_compra_direta(numeric) TO orbeq_user;
