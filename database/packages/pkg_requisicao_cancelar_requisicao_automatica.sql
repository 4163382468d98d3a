-- The daily cancellation of a company's pending requisitions. The work runs outside this system;
-- here the call only exists for the jobs that name it.
CREATE SCHEMA IF NOT EXISTS pkg_requisicao;
GRANT USAGE ON SCHEMA pkg_requisicao TO orbeq_user;

CREATE PROCEDURE pkg_requisicao.cancelar_requisicao_automatica(p_codigo_empresa numeric)
LANGUAGE plpgsql
AS $$
BEGIN
    NULL;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_requisicao.cancelar_requisicao_automatica(numeric) TO orbeq_user;
