#!/usr/bin/env bash
# Configures and builds the suite: tools/build.sh [win32|win64 ...]
# (default win32, the deliverables) into $TSL_BUILD_DIR/<arch>.
set -euo pipefail
. "$(dirname "$0")/common.sh"
[ $# -eq 0 ] && set -- win32
for arch in "$@"; do
  dir="$tsl_build/$arch"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$tsl_root" -B "$dir" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$(tsl_toolchain "$arch")" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$dir" -- -j"$(nproc)"
done
