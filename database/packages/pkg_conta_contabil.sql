-- Accounting accounts.
CREATE SCHEMA pkg_conta_contabil;
GRANT USAGE ON SCHEMA pkg_conta_contabil TO orbeq_user;

-- 1 when some account has the given one as its parent, else 0.
CREATE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil numeric) RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM orbeq_fis.conta_contabil c
                              WHERE c.codigo_conta_contabil_pai = p_codigo_conta_contabil)
                THEN 1 ELSE 0 END
$$;

GRANT EXECUTE ON FUNCTION pkg_conta_contabil.possui_filhos(numeric) TO orbeq_user;
