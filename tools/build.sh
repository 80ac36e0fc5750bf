#!/usr/bin/env bash
# Configures and builds the suite: tools/build.sh [win32|win64 ...]
# (default win32, the deliverables) into $TSL_BUILD_DIR/<arch>.
# TSL_JOBS limits the parallel compiles (default: one per core); where
# ccache is installed (tools/setup.sh installs it), compiles go through it.
# TSL_BUILD_TARGET builds one target (such as `deliverables`, or `all`:
# everything the tests run, without the benchmarks and fuzzers) instead of
# everything, tests, benchmarks and fuzzers included.
set -euo pipefail
. "$(dirname "$0")/common.sh"
# Two clones (or worktrees) do not share their compiles: a compile taken
# from the cache brings the list of headers it read, and ninja would then
# watch the headers of the clone that compiled it first, so that a header
# changed in this clone would leave its users unbuilt.
# The tests' precompiled header: a compile that reads it is cached too
# (no source of the tree uses __TIME__ or __DATE__).
export CCACHE_SLOPPINESS=pch_defines,time_macros
# A miss compiles once and takes the included files from the compiler's
# own dependency list (depend mode), instead of running the preprocessor
# first: on a fresh machine, whose cache is empty, the cache then costs
# next to nothing. A unit reading a precompiled header is keyed by the
# header's checksum file (cmake/pch_checksum.sh), not by hashing the header.
export CCACHE_DEPEND=1
export CCACHE_PCH_EXTSUM=1
[ $# -eq 0 ] && set -- win32
for arch in "$@"; do
  dir="$tsl_build/$arch"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
      launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$tsl_root" -B "$dir" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$(tsl_toolchain "$arch")" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  fi
  target=(--target all bench_and_fuzz)
  [ -z "${TSL_BUILD_TARGET:-}" ] || target=(--target "$TSL_BUILD_TARGET")
  cmake --build "$dir" "${target[@]}" -- -j"${TSL_JOBS:-$(nproc)}"
done
