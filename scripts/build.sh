#!/usr/bin/env bash
# Configures and builds the project into build/ (or $VEX_BUILD_DIR).
# ccache, when present, caches compilations; its base dir is the checkout's parent folder, so fresh
# clones of the checkout beside each other share one cache.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VEX_BUILD_DIR:-$repo/build}
jobs=${VEX_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null 2>&1 && [ "${VEX_CCACHE:-1}" != 0 ]; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$repo")}
    export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/vex-ccache}
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
    export CCACHE_NOHASHDIR=1
    ccache --max-size="${VEX_CCACHE_SIZE:-8G}" >/dev/null
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
else
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=)
fi
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VEX_BUILD_TYPE:-RelWithDebInfo} \
    "${launcher[@]}" ${VEX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
