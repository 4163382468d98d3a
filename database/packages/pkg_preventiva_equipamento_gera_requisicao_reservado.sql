-- The daily reservation of materials for preventive maintenance, shared by every company. The
-- work runs outside this system; here the call only exists for the job that names it.
CREATE SCHEMA IF NOT EXISTS pkg_preventiva_equipamento;
GRANT USAGE ON SCHEMA pkg_preventiva_equipamento TO orbeq_user;

CREATE PROCEDURE pkg_preventiva_equipamento.gera_requisicao_reservado()
LANGUAGE plpgsql
AS $$
BEGIN
    NULL;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_preventiva_equipamento.gera_requisicao_reservado() TO orbeq_user;
