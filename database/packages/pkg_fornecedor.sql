-- Supplier calls of the closing screens.
CREATE SCHEMA IF NOT EXISTS pkg_fornecedor;
GRANT USAGE ON SCHEMA pkg_fornecedor TO orbeq_user;

-- 1 when the supplier's payment preference is missing or lacks what its kind needs: a bank for
-- a boleto; bank, branch and account with their digits for a deposit; key type and key for Pix
-- (blank counts as missing). Else 0.
CREATE OR REPLACE FUNCTION pkg_fornecedor.verifica_pendencia_forma_pagto(p_codigo_fornecedor numeric)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT CASE
               WHEN f.forma_lancamento IS NULL THEN 1
               WHEN f.forma_lancamento = 'B' AND f.codigo_banco IS NULL THEN 1
               WHEN f.forma_lancamento = 'D'
                    AND (f.codigo_banco IS NULL OR f.codigo_agencia IS NULL
                         OR nullif(trim(f.digito_agencia), '') IS NULL OR f.conta_corrente_fornecedor IS NULL
                         OR nullif(trim(f.digito_conta_corrente), '') IS NULL) THEN 1
               WHEN f.forma_lancamento = 'P'
                    AND (nullif(trim(f.tipo_chave), '') IS NULL OR nullif(trim(f.chave_pix), '') IS NULL) THEN 1
               ELSE 0
           END
      FROM orbeq_mat.fornecedor f
     WHERE f.codigo_fornecedor = p_codigo_fornecedor
$$;

GRANT EXECUTE ON FUNCTION pkg_fornecedor.verifica_pendencia_forma_pagto(numeric) TO orbeq_user;
