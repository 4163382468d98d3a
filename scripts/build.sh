#!/usr/bin/env bash
# Configures and builds the project into build/ (or $VEX_BUILD_DIR).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VEX_BUILD_DIR:-$repo/build}
jobs=${VEX_JOBS:-$(nproc)}
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VEX_BUILD_TYPE:-RelWithDebInfo} ${VEX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
