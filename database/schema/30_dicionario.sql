-- The Oracle data-dictionary views the screens read: users, jobs, and the user and role-grant
-- base tables. Unqualified names resolve to public through the search path.

CREATE VIEW public.all_users AS
    SELECT CAST(r.rolname AS varchar2(128)) AS username,
           CAST(CAST(r.oid AS bigint) AS numeric) AS user_id,
           CAST(NULL AS oracle.date) AS created
      FROM pg_catalog.pg_roles r
     WHERE r.rolcanlogin;

-- Registered jobs; the "last run" and "next run" columns of the parameters list read
-- last_date and next_date.
CREATE VIEW public.dba_jobs AS
    SELECT j.job,
           j.log_user,
           j.last_date,
           CAST(to_char(j.last_date, 'HH24:MI:SS') AS varchar2(8)) AS last_sec,
           j.next_date,
           CAST(to_char(j.next_date, 'HH24:MI:SS') AS varchar2(8)) AS next_sec,
           j.broken,
           j.interval,
           j.failures,
           j.what
      FROM orbeq.job_servidor j;

CREATE SCHEMA sys;
GRANT USAGE ON SCHEMA sys TO orbeq_user;

-- Oracle's USER# and TYPE# cannot be written unquoted: user_nr and type_nr stand for them.
CREATE VIEW sys.user$ AS
    SELECT CAST(CAST(r.oid AS bigint) AS numeric) AS user_nr,
           CAST(upper(r.rolname) AS varchar2(128)) AS name,
           CAST(CASE WHEN r.rolcanlogin THEN 1 ELSE 0 END AS numeric(1)) AS type_nr
      FROM pg_catalog.pg_roles r;

CREATE VIEW sys.sysauth$ AS
    SELECT CAST(CAST(m.member AS bigint) AS numeric) AS grantee_nr,
           CAST(CAST(m.roleid AS bigint) AS numeric) AS privilege_nr
      FROM pg_catalog.pg_auth_members m;
