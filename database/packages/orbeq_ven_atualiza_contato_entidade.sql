-- A party's contact data written to the party and to the row of each of its roles (customer,
-- representative, supplier, carrier, employee), so that every module shows the same phone, fax
-- and e-mail. Runs in the caller's transaction.
CREATE FUNCTION orbeq_ven.atualiza_contato_entidade(p_razao_social varchar2,
                                                    p_nome_fantasia varchar2,
                                                    p_telefone varchar2,
                                                    p_fax varchar2,
                                                    p_e_mail varchar2,
                                                    p_nome_vendedor varchar2,
                                                    p_id_entidade numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_tipo numeric;
BEGIN
    UPDATE orbeq_ven.entidade
       SET nome = p_razao_social,
           fantasia = p_nome_fantasia,
           fone = p_telefone,
           fax = p_fax,
           e_mail = p_e_mail
     WHERE id_entidade = p_id_entidade;

    FOR v_tipo IN
        SELECT t.codigo_tipo_entidade
          FROM orbeq_ven.relacionamento_entidade r
          JOIN orbeq_ven.tipo_entidade t ON t.codigo_tipo_entidade = r.codigo_tipo_entidade
         WHERE r.id_entidade = p_id_entidade
           AND t.codigo_tipo_entidade IN (1, 2, 3, 4, 7)
    LOOP
        IF v_tipo = 1 THEN
            UPDATE orbeq_fin.cliente
               SET razao_social = p_razao_social, nome_fantazia = p_nome_fantasia,
                   fone = p_telefone, fax = p_fax, e_mail = p_e_mail
             WHERE id_entidade = p_id_entidade;
        ELSIF v_tipo = 2 THEN
            UPDATE orbeq_fin.representante
               SET razao_social = p_razao_social, nome_fantasia = p_nome_fantasia,
                   fone = p_telefone, fax = p_fax, e_mail = p_e_mail
             WHERE id_entidade = p_id_entidade;
        ELSIF v_tipo = 3 THEN
            UPDATE orbeq_mat.fornecedor
               SET razao_social = p_razao_social, nome_fantasia = p_nome_fantasia,
                   fone = p_telefone, fax = p_fax, e_mail = p_e_mail,
                   nome_vendedor = p_nome_vendedor
             WHERE id_entidade = p_id_entidade;
        ELSIF v_tipo = 4 THEN
            UPDATE orbeq_ven.transportadora
               SET razao_social = p_razao_social, telefone = p_telefone, fax = p_fax
             WHERE id_entidade = p_id_entidade;
        ELSIF v_tipo = 7 THEN
            UPDATE orbeq_rh.funcionario
               SET nome = p_razao_social
             WHERE id_entidade = p_id_entidade;
        END IF;
    END LOOP;
END;
$$;

GRANT EXECUTE ON FUNCTION orbeq_ven.atualiza_contato_entidade(varchar2, varchar2, varchar2,
    varchar2, varchar2, varchar2, numeric) TO orbeq_user;
