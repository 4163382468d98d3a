-- Keeps an address typed for a party as one of its addresses of the given type, in lower case
-- (the letters A to Z only). A failed insert is swallowed; the caller decides when it commits.
CREATE FUNCTION orbeq_ven.grava_email_entidade(p_id_entidade numeric, p_tipo_mail varchar2,
                                               p_email varchar2)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    BEGIN
        INSERT INTO orbeq_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
        VALUES (nextval('orbeq_ven.sq_entidade_email'), p_id_entidade, p_tipo_mail,
                translate(p_email, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz'));
    EXCEPTION WHEN others THEN
        NULL;
    END;
END;
$$;

GRANT EXECUTE ON FUNCTION orbeq_ven.grava_email_entidade(numeric, varchar2, varchar2)
    TO orbeq_user;
