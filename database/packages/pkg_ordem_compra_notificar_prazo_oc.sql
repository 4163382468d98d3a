-- The daily e-mail of purchase orders' delivery deadlines of a company. The mail itself is sent
-- outside this system; here the call only exists for the jobs that name it.
CREATE SCHEMA IF NOT EXISTS pkg_ordem_compra;
GRANT USAGE ON SCHEMA pkg_ordem_compra TO orbeq_user;

CREATE PROCEDURE pkg_ordem_compra.notificar_prazo_oc(p_codigo_empresa numeric)
LANGUAGE plpgsql
AS $$
BEGIN
    NULL;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_ordem_compra.notificar_prazo_oc(numeric) TO orbeq_user;
