-- The description of a purchase order's payment condition; NULL without one.
CREATE FUNCTION orbeq_mat.f_condicao_pagamento(p_ano_ordem_compra numeric,
                                               p_numero_ordem_compra numeric)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT CAST(c.descricao AS varchar2)
      FROM orbeq_mat.ordem_compra o
      JOIN orbeq_mat.condicao_pagamento_compra c
        ON c.id_condicao_pagamento_compra = o.id_condicao_pagamento_compra
     WHERE o.ano_ordem_compra = p_ano_ordem_compra
       AND o.numero_ordem_compra = p_numero_ordem_compra
$$;

GRANT EXECUTE ON FUNCTION orbeq_mat.f_condicao_pagamento(numeric, numeric) TO orbeq_user;
