-- Tax numbers: digits only, and the CNPJ and CPF shapes.
CREATE FUNCTION orbeq.so_numero(p_texto varchar2)
RETURNS varchar2
LANGUAGE sql IMMUTABLE
AS $$
    SELECT CAST(NULLIF(regexp_replace(p_texto, '[^0-9]', '', 'g'), '') AS varchar2)
$$;

-- "12.345.678/0001-90" from the fourteen digits of a CNPJ; anything else as it was given.
CREATE FUNCTION orbeq.formata_cnpj(p_texto varchar2)
RETURNS varchar2
LANGUAGE sql IMMUTABLE
AS $$
    SELECT CAST(CASE WHEN length(orbeq.so_numero(p_texto)) = 14
                     THEN regexp_replace(orbeq.so_numero(p_texto),
                                         '^(\d{2})(\d{3})(\d{3})(\d{4})(\d{2})$', '\1.\2.\3/\4-\5')
                     ELSE p_texto END AS varchar2)
$$;

-- "123.456.789-01" from the eleven digits of a CPF; anything else as it was given.
CREATE FUNCTION orbeq.formata_cpf(p_texto varchar2)
RETURNS varchar2
LANGUAGE sql IMMUTABLE
AS $$
    SELECT CAST(CASE WHEN length(orbeq.so_numero(p_texto)) = 11
                     THEN regexp_replace(orbeq.so_numero(p_texto),
                                         '^(\d{3})(\d{3})(\d{3})(\d{2})$', '\1.\2.\3-\4')
                     ELSE p_texto END AS varchar2)
$$;

GRANT EXECUTE ON FUNCTION orbeq.so_numero(varchar2), orbeq.formata_cnpj(varchar2),
    orbeq.formata_cpf(varchar2) TO orbeq_user;
