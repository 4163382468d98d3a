#!/usr/bin/env bash
# Measures a build as CI sees it on a 2-core machine: a fresh clone of a commit is built and tested on
# two cores (taskset, VEX_JOBS=2), first with an empty compiler cache, then once more in a second fresh
# clone with the cache the first one left.
#
#   bash scripts/measure-build.sh [commit]        default: HEAD
#
# Settings: VEX_MEASURE_CORES (cores to pin to, default 0,1), VEX_MEASURE_RUNS (default "cold warm";
# "cold" alone for a commit whose build has no cache), VEX_MEASURE_DIR (where the clones and
# the cache go, default a new folder under /tmp; removed afterwards unless VEX_MEASURE_KEEP=1).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rev=$(git -C "$repo" rev-parse "${1:-HEAD}")
cores=${VEX_MEASURE_CORES:-0,1}
work=${VEX_MEASURE_DIR:-$(mktemp -d /tmp/vex-measure.XXXXXX)}
mkdir -p "$work"
[ "${VEX_MEASURE_KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT

# The clones share one cache of their own, so the first build is cold whatever this machine cached.
export CCACHE_DIR=$work/ccache
export CCACHE_BASEDIR=$work

measure() {
    local label=$1 dir=$work/$1
    git clone -q "$repo" "$dir"
    git -C "$dir" checkout -q "$rev"
    local t0 t1 t2 status=passed
    t0=$(date +%s)
    taskset -c "$cores" env VEX_JOBS=2 VEX_BUILD_DIR="$dir/build" \
        bash "$dir/scripts/build.sh" >"$work/$label-build.log" 2>&1
    t1=$(date +%s)
    (cd "$dir/build" && taskset -c "$cores" ctest -j 2 --timeout 900 >"$work/$label-test.log" 2>&1) \
        || status=FAILED
    t2=$(date +%s)
    printf '%s %s: build %dm%02ds, tests %dm%02ds (%s), total %dm%02ds\n' "${rev:0:10}" "$label" \
        $(((t1 - t0) / 60)) $(((t1 - t0) % 60)) $(((t2 - t1) / 60)) $(((t2 - t1) % 60)) "$status" \
        $(((t2 - t0) / 60)) $(((t2 - t0) % 60))
    rm -rf "$dir"
}

for run in ${VEX_MEASURE_RUNS:-cold warm}; do
    measure "$run"
done
