-- A time of day kept as a fraction of a day, written as hours and minutes.

-- 0.3541666… gives "08:30"; the seconds round to the nearest minute's second and are dropped;
-- NULL gives NULL.
CREATE FUNCTION orbeq.converte_numero_em_horas(p_numero numeric) RETURNS varchar2
LANGUAGE sql IMMUTABLE
AS $$
    SELECT CAST(lpad(CAST(floor(s / 3600) AS text), 2, '0') || ':' ||
                lpad(CAST(floor(mod(s, 3600) / 60) AS text), 2, '0') AS varchar2)
      FROM (SELECT round(p_numero * 86400) AS s) t
     WHERE p_numero IS NOT NULL
$$;

GRANT EXECUTE ON FUNCTION orbeq.converte_numero_em_horas(numeric) TO orbeq_user;
