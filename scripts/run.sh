#!/usr/bin/env bash
# Sets everything up and runs the system's main job: dependencies, build, the development
# cluster with the schema and the demo data, then the purchase process list through the host.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$repo/scripts/install-deps.sh"
bash "$repo/scripts/build.sh"
cluster="$repo/scripts/cluster.sh"
bash "$cluster" create
bash "$cluster" start
if [ "$(bash "$cluster" psql -tAc "SELECT count(*) FROM pg_namespace WHERE nspname = 'orbeq'")" = 1 ] \
   && [ -n "$(ls "$repo"/database/schema/*.sql 2>/dev/null)" ] \
   && [ "$(bash "$cluster" psql -tAc "SELECT count(*) FROM pg_tables WHERE schemaname LIKE 'orbeq%'")" = 0 ]; then
    bash "$cluster" load-schema
fi
bash "$cluster" load-demo
eval "$(bash "$cluster" env)"
# The purchase process list ("Compra de Suprimentos") as the demo buyer of company 1; vexhost's
# options (--usuario, --empresa, --idioma 2 for Spanish, ...) pass through.
host="${VEX_BUILD_DIR:-$repo/build}/host/vexhost"
[ -x "$host" ] || { echo "run: $host was not built" >&2; exit 1; }
exec "$host" "$@"
