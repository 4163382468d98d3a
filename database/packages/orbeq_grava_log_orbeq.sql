-- One audit row: the session's user and the server's clock, with the form, the action and the
-- text given. A failed insert is swallowed; the caller decides when the row commits.
CREATE FUNCTION orbeq.grava_log_orbeq(p_form varchar2, p_action varchar2, p_log varchar2)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    BEGIN
        INSERT INTO orbeq.log_orbeq (usuario, data, form, action, observacao)
        VALUES (session_user, sysdate(), p_form, p_action, p_log);
    EXCEPTION WHEN others THEN
        NULL;
    END;
END;
$$;

GRANT EXECUTE ON FUNCTION orbeq.grava_log_orbeq(varchar2, varchar2, varchar2) TO orbeq_user;
