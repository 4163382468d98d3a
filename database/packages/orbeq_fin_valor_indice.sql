-- The index (exchange rate) of a currency on a day: the value of its latest rate dated on or
-- before that day; 1 when it has none.
CREATE FUNCTION orbeq_fin.valor_indice(p_codigo_indice numeric, p_data oracle.date)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT COALESCE((SELECT c.valor
                       FROM orbeq_fin.cotacao_indice c
                      WHERE c.codigo_indice = p_codigo_indice
                        AND trunc(c.data) <= trunc(p_data)
                      ORDER BY c.data DESC
                      LIMIT 1), 1)
$$;

GRANT EXECUTE ON FUNCTION orbeq_fin.valor_indice(numeric, oracle.date) TO orbeq_user;
