#!/usr/bin/env bash
# The test run's cluster: "setup" makes it anew with the schema in the template database,
# "cleanup" stops it. Settings come from the CTest fixture's environment.
set -euo pipefail
cluster=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/cluster.sh
case "${1:-}" in
    setup)
        bash "$cluster" reset
        bash "$cluster" load-schema
        ;;
    cleanup)
        bash "$cluster" stop
        ;;
    *) echo "usage: test-cluster.sh setup|cleanup" >&2; exit 2 ;;
esac
