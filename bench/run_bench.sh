#!/usr/bin/env bash
# Builds the test build and runs one benchmark under Wine from the bin
# folder: bench/run_bench.sh <benchmark> [arguments]. Not part of CI.
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
bench=$1
shift
arch=$(tsl_test_arch)
"$tsl_root/tools/build.sh" "$arch" >/dev/null
. "$tsl_root/tools/wine-session.sh"
trap tsl_session_stop EXIT
tsl_session_start "$tsl_build/$arch" "$arch"
# Each figure belongs to the tree it was measured on.
echo "tree: $arch, load: $(cut -d' ' -f1-3 /proc/loadavg)"
out="$tsl_build/$arch/logs/$bench.txt"
(cd "$tsl_build/$arch/bin" && "$WINELOADER" "./$bench.exe" "$@" >"$out" 2>&1 </dev/null) || true
cat "$out"
