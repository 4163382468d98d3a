#!/usr/bin/env bash
# The private PostgreSQL cluster: one folder, one unix socket inside it, no TCP listener.
#
#   cluster.sh create | start | stop | status | load-schema | load-demo | reset | env | psql [args]
#
# Settings (environment):
#   VEX_CLUSTER_DIR   folder of the cluster (default: <repo>/var/cluster)
#   VEX_DATABASE      database name (default: orbeq)
#   VEX_CLUSTER_DESCARTAVEL=1  at create: a throw-away cluster (the test runs' own), which trades
#                     crash safety for speed (fsync, synchronous_commit, full_page_writes off).
#                     Any other cluster keeps PostgreSQL's safe defaults: it holds the user's data.
# The superuser's password is generated at create and kept, with the demo users' passwords,
# in <cluster>/pgpass (mode 0600); clients find it through PGPASSFILE (see "env").
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)
dir=${VEX_CLUSTER_DIR:-$repo/var/cluster}
db=${VEX_DATABASE:-orbeq}
pgdata=$dir/data
sock=$dir/socket
port=5432
pgbin=${VEX_PGBIN:-/usr/lib/postgresql/15/bin}
schemas=(orbeq orbeq_mat orbeq_fin orbeq_fis orbeq_ger orbeq_rh orbeq_ven orbeq_pcp orbeq_man)

# What a throw-away cluster gives up for speed; a cluster that holds real data never has them.
unsafe=("fsync = off" "synchronous_commit = off" "full_page_writes = off")

die() { echo "cluster: $*" >&2; exit 1; }
say() { echo "cluster: $*"; }

# PostgreSQL refuses to run as root: as root, the server runs as the postgres system user.
owner() { if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi; }
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

check_packages() {
    [ -x "$pgbin/initdb" ] || die "PostgreSQL 15 server is not installed ($pgbin/initdb missing): run scripts/install-deps.sh"
    [ -f /usr/share/postgresql/15/extension/orafce.control ] \
        || die "the orafce extension is not installed (package postgresql-15-orafce): run scripts/install-deps.sh"
    if [ "$(id -u)" -eq 0 ]; then id postgres >/dev/null 2>&1 || die "the postgres system user does not exist"; fi
}

apppass() { sed -n 's/^\*:\*:\*:\*:\(.*\)$/\1/p' "$dir/pgpass" | head -1; }

# Login users are created by the schema and demo files without a password; they get the cluster's.
set_login_passwords() {
    local name=$1
    psql_super -d "$name" -v pass="$(apppass)" <<'SQL'
SELECT format('ALTER ROLE %I PASSWORD %L', rolname, :'pass')
  FROM pg_authid WHERE rolcanlogin AND rolname <> 'postgres' AND rolpassword IS NULL
\gexec
SQL
}

psql_super() {
    PGPASSFILE=$dir/pgpass "$pgbin/psql" -X -q -v ON_ERROR_STOP=1 -h "$sock" -p "$port" -U postgres "$@"
}

running() { [ -f "$pgdata/postmaster.pid" ] && as_owner "$pgbin/pg_ctl" -D "$pgdata" status >/dev/null 2>&1; }

cmd_create() {
    check_packages
    if [ -f "$pgdata/PG_VERSION" ]; then
        say "cluster already exists in $dir"
        return 0
    fi
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres: "$dir"
        runuser -u postgres -- test -w "$dir" \
            || die "the postgres user cannot reach $dir (a parent folder is not traversable); set VEX_CLUSTER_DIR"
    fi
    [ "$(stat -c %U "$dir")" = "$(owner)" ] || die "$dir is owned by $(stat -c %U "$dir"), not $(owner)"
    mkdir -p "$sock" && chmod 0700 "$sock"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$sock"
    local pass pwfile
    pass=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)
    pwfile=$(mktemp "$dir/.pw.XXXXXX")
    printf '%s\n' "$pass" > "$pwfile"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$pwfile"
    as_owner "$pgbin/initdb" -D "$pgdata" -U postgres -E UTF8 --locale=C.UTF-8 \
        --auth-local=scram-sha-256 --auth-host=reject --pwfile="$pwfile" >"$dir/initdb.log" 2>&1 \
        || { rm -f "$pwfile"; die "initdb failed, see $dir/initdb.log"; }
    rm -f "$pwfile"
    umask 077
    local apppass
    apppass=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)
    # The superuser's line first; every login user of the system shares the second.
    printf '*:*:*:postgres:%s\n*:*:*:*:%s\n' "$pass" "$apppass" > "$dir/pgpass"
    chmod 0600 "$dir/pgpass"
    local tz
    tz=$(sed -n "s/^timezone = '\(.*\)'.*/\1/p" "$pgdata/postgresql.conf")
    cat >> "$pgdata/postgresql.conf" <<CONF

# private cluster: unix socket only
listen_addresses = ''
unix_socket_directories = '$sock'
unix_socket_permissions = 0770
port = $port
max_connections = 200
# Oracle compatibility for every database of this cluster
search_path = 'oracle, pg_catalog, public'
orafce.varchar2_null_safe_concat = on
orafce.timezone = '${tz:-UTC}'
CONF
    if [ "${VEX_CLUSTER_DESCARTAVEL:-0}" = 1 ]; then
        {
            echo "# throw-away cluster: speed before crash safety"
            printf '%s\n' "${unsafe[@]}"
        } >> "$pgdata/postgresql.conf"
        touch "$dir/descartavel"
        say "throw-away cluster: fsync, synchronous_commit and full_page_writes are off"
    fi
    say "created cluster in $dir (time zone ${tz:-UTC})"
    cmd_start
    psql_super -d postgres <<SQL
DO \$\$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'orbeq_user') THEN
    CREATE ROLE orbeq_user NOLOGIN;
  END IF;
END \$\$;
CREATE DATABASE $db;
SQL
    init_database "$db"
    say "database $db ready"
}

# Extension and schemas of a fresh database.
init_database() {
    local name=$1 s
    {
        echo "CREATE EXTENSION IF NOT EXISTS orafce;"
        for s in "${schemas[@]}"; do
            echo "CREATE SCHEMA IF NOT EXISTS $s;"
            echo "GRANT USAGE ON SCHEMA $s TO orbeq_user;"
        done
        echo "GRANT USAGE ON SCHEMA oracle, plvdate, plvstr, plunit, dbms_output, utl_file TO orbeq_user;"
    } | psql_super -d "$name"
}

cmd_start() {
    check_packages
    [ -f "$pgdata/PG_VERSION" ] || die "no cluster in $dir: run 'cluster.sh create' first"
    if running; then
        say "already running"
        return 0
    fi
    if [ -f "$pgdata/postmaster.pid" ]; then
        local pid
        pid=$(head -1 "$pgdata/postmaster.pid")
        if kill -0 "$pid" 2>/dev/null; then
            die "postmaster.pid names process $pid, which is alive but is not this cluster's server; stop it or remove $pgdata/postmaster.pid"
        fi
        say "removing stale postmaster.pid (process $pid is gone)"
        rm -f "$pgdata/postmaster.pid"
    fi
    [ "$(stat -c %U "$pgdata")" = "$(owner)" ] || die "$pgdata is owned by $(stat -c %U "$pgdata"), not $(owner)"
    make_crash_safe
    as_owner "$pgbin/pg_ctl" -D "$pgdata" -l "$dir/server.log" -w -t 60 start >/dev/null \
        || die "the server did not start, see $dir/server.log"
    say "started (socket $sock)"
}

# A cluster made before only throw-away clusters gave up crash safety may still carry those
# settings: unless it is a throw-away one, they go before it starts.
make_crash_safe() {
    [ -f "$dir/descartavel" ] && return 0
    local line found=0
    for line in "${unsafe[@]}"; do
        grep -qxF "$line" "$pgdata/postgresql.conf" && found=1
    done
    [ "$found" = 1 ] || return 0
    as_owner sed -i -e '/^fsync = off$/d' -e '/^synchronous_commit = off$/d' \
        -e '/^full_page_writes = off$/d' "$pgdata/postgresql.conf"
    say "crash safety restored: fsync, synchronous_commit and full_page_writes back to their defaults"
}

cmd_stop() {
    if [ ! -f "$pgdata/PG_VERSION" ]; then say "no cluster in $dir"; return 0; fi
    if ! running; then say "not running"; return 0; fi
    as_owner "$pgbin/pg_ctl" -D "$pgdata" -m fast -w stop >/dev/null
    say "stopped"
}

cmd_status() {
    if [ ! -f "$pgdata/PG_VERSION" ]; then say "no cluster in $dir"; return 3; fi
    if running; then say "running in $dir (socket $sock, database $db)"; else say "stopped ($dir)"; return 3; fi
}

# Runs every file of a folder in name order, each in one transaction, stopping at the first error.
load_folder() {
    local name=$1 folder=$2 f
    shopt -s nullglob
    for f in "$folder"/*.sql; do
        psql_super -d "$name" --single-transaction -f "$f" \
            || die "loading stopped at $(basename "$f") (the line is in the message above)"
    done
}

cmd_load_schema() {
    local name=${1:-$db}
    running || die "the cluster is not running: run 'cluster.sh start'"
    init_database "$name"
    load_folder "$name" "$repo/database/schema"
    load_folder "$name" "$repo/database/packages"
    set_login_passwords "$name"
    say "schema and packages loaded into $name"
}

# Runs every file of a folder in name order, all in one transaction: all or nothing.
load_folder_whole() {
    local name=$1 folder=$2 f args=()
    shopt -s nullglob
    for f in "$folder"/*.sql; do args+=(-f "$f"); done
    [ ${#args[@]} -gt 0 ] || return 0
    psql_super -d "$name" --single-transaction "${args[@]}" \
        || die "loading stopped, nothing of it was kept (the file and line are in the message above)"
}

# The demo goes into a database that has the schema and no data of its own yet; run again on a
# database that already holds it (its configuration row exists), it changes nothing.
cmd_load_demo() {
    local name=${1:-$db} rows
    running || die "the cluster is not running: run 'cluster.sh start'"
    [ "$(psql_super -d "$name" -tA -c "SELECT to_regclass('orbeq.config_orbeq') IS NOT NULL")" = t ] \
        || die "$name has no schema: run 'cluster.sh load-schema $name' first"
    rows=$(psql_super -d "$name" -tA -c "SELECT count(*) FROM orbeq.config_orbeq")
    if [ "$rows" != "0" ]; then
        say "demo data already present in $name: skipped, nothing changed (a fresh cluster: 'cluster.sh reset')"
        return 0
    fi
    load_folder_whole "$name" "$repo/database/demo"
    set_login_passwords "$name"
    say "demo data loaded into $name"
}

cmd_reset() {
    cmd_stop
    if [ -d "$dir" ]; then rm -rf "$dir"; say "removed $dir"; fi
    cmd_create
}

cmd_env() {
    echo "export PGHOST='$sock' PGPORT=$port PGDATABASE='$db' PGPASSFILE='$dir/pgpass'"
}

verb=${1:-}
shift || true
case "$verb" in
    create) cmd_create ;;
    start) cmd_start ;;
    stop) cmd_stop ;;
    status) cmd_status ;;
    load-schema) cmd_load_schema "$@" ;;
    load-demo) cmd_load_demo "$@" ;;
    reset) cmd_reset ;;
    env) cmd_env ;;
    psql) psql_super -d "$db" "$@" ;;
    *) die "usage: cluster.sh create|start|stop|status|load-schema [db]|load-demo [db]|reset|env|psql" ;;
esac
