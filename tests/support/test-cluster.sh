#!/usr/bin/env bash
# The test run's cluster: "setup" makes it anew with the schema in the template database,
# "cleanup" stops it. Settings come from the CTest fixture's environment. It is thrown away after
# the run, so it trades crash safety for speed.
set -euo pipefail
cluster=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/cluster.sh
case "${1:-}" in
    setup)
        VEX_CLUSTER_DESCARTAVEL=1 bash "$cluster" reset
        bash "$cluster" load-schema
        ;;
    cleanup)
        bash "$cluster" stop
        ;;
    *) echo "usage: test-cluster.sh setup|cleanup" >&2; exit 2 ;;
esac
