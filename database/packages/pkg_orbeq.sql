-- Session state and rights of the logged-in user: the current company lives in a custom
-- setting of the database session; the rights come from orbeq.direito_usuario.
CREATE SCHEMA pkg_orbeq;
GRANT USAGE ON SCHEMA pkg_orbeq TO orbeq_user;

-- Sets the session's current company; no check, as the host may pass any code (0 when none).
CREATE PROCEDURE pkg_orbeq.set_empresa(p_empresa numeric)
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('orbeq.empresa', CAST(p_empresa AS text), false);
END
$$;

-- The session's current company, NULL when it was never set.
CREATE FUNCTION pkg_orbeq.get_empresa() RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT CAST(NULLIF(current_setting('orbeq.empresa', true), '') AS numeric)
$$;

-- 1 when the logged-in user may not insert, update or delete; NULL when the user has no row,
-- which the callers read as allowed.
CREATE FUNCTION pkg_orbeq.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT d.no_insert FROM orbeq.direito_usuario d WHERE d.username = session_user
$$;

CREATE FUNCTION pkg_orbeq.get_no_update() RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT d.no_update FROM orbeq.direito_usuario d WHERE d.username = session_user
$$;

CREATE FUNCTION pkg_orbeq.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT d.no_delete FROM orbeq.direito_usuario d WHERE d.username = session_user
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_orbeq TO orbeq_user;
GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA pkg_orbeq TO orbeq_user;
