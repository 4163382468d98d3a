-- Turns a technical error text into the user's message.
CREATE SCHEMA pkg_erro;
GRANT USAGE ON SCHEMA pkg_erro TO orbeq_user;

-- The message of the first pattern (in pattern order) found in the text; otherwise the text
-- unchanged. The error form calls it while showing an error, so it never raises.
CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_mensagem text;
BEGIN
    IF p_mensagem IS NULL THEN
        RETURN NULL;
    END IF;
    BEGIN
        SELECT CAST(e.mensagem AS text) INTO v_mensagem
          FROM orbeq.erro_mensagem e
         WHERE strpos(p_mensagem, CAST(e.padrao AS text)) > 0
         ORDER BY e.padrao
         LIMIT 1;
    EXCEPTION WHEN OTHERS THEN
        v_mensagem := NULL;
    END;
    RETURN coalesce(v_mensagem, p_mensagem);
END
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_erro TO orbeq_user;
