#!/usr/bin/env bash
# Sets everything up and runs every test: dependencies, build, a private test cluster, CTest.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VEX_BUILD_DIR:-$repo/build}
bash "$repo/scripts/install-deps.sh"
bash "$repo/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j "${VEX_JOBS:-$(nproc)}" --timeout 900 "$@"
