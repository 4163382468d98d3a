-- Demo login users, their rights and their companies. Roles belong to the whole cluster, so a
-- user another database already created is kept; the cluster script gives new ones the
-- cluster's login password.
DO $$
DECLARE
    v_usuario text;
BEGIN
    FOREACH v_usuario IN ARRAY ARRAY['COMPRADOR1', 'COMPRADOR2', 'APROVADOR1', 'COMPRADOR3'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_usuario) THEN
            -- A load into another database of the cluster may create it at the same moment.
            BEGIN
                EXECUTE format('CREATE ROLE %I LOGIN NOINHERIT IN ROLE orbeq_user', v_usuario);
            EXCEPTION WHEN unique_violation OR duplicate_object THEN
                NULL;
            END;
        END IF;
    END LOOP;
END
$$;

-- COMPRADOR1 buys with every right; COMPRADOR2 may not change records; APROVADOR1 approves
-- orders and may neither create nor delete records. COMPRADOR3 buys for the head office with every
-- right but no value limit and no approver entry, so the direct orders he closes go to the workflow.
INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, no_delete) VALUES
    ('COMPRADOR1', 0, 0, 0),
    ('COMPRADOR2', 0, 1, 0),
    ('APROVADOR1', 1, 0, 1),
    ('COMPRADOR3', 0, 0, 0);

INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES
    ('COMPRADOR1', 0),
    ('COMPRADOR2', 1),
    ('COMPRADOR2', 2),
    ('APROVADOR1', 1),
    ('APROVADOR1', 3),
    ('COMPRADOR3', 1);
