-- Brazilian date formats for the session: day before month when dates are read, and Oracle's
-- default date text.
CREATE PROCEDURE orbeq.set_nls_parameters()
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
    PERFORM set_config('orafce.nls_date_format', 'DD/MM/YYYY HH24:MI:SS', false);
END
$$;

GRANT EXECUTE ON PROCEDURE orbeq.set_nls_parameters() TO orbeq_user;
