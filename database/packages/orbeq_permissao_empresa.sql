-- Companies the logged-in user may work in, from orbeq.empresa_usuario (company 0 grants all).

-- 1 when the user may use the company, else 0.
CREATE FUNCTION orbeq.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM orbeq.empresa_usuario u
                              WHERE u.username = session_user
                                AND u.codigo_empresa IN (p_codigo_empresa, 0))
                THEN 1 ELSE 0 END
$$;

-- The session's companies, read as "codigo_empresa in (select codigo_empresa from
-- orbeq.empresas_permitidas)".
CREATE VIEW orbeq.empresas_permitidas AS
    SELECT e.codigo_empresa
      FROM orbeq_fis.empresa e
     WHERE orbeq.permissao_empresa(e.codigo_empresa) = 1;

GRANT EXECUTE ON FUNCTION orbeq.permissao_empresa(numeric) TO orbeq_user;
GRANT SELECT ON orbeq.empresas_permitidas TO orbeq_user;
