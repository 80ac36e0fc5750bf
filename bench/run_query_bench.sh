#!/usr/bin/env bash
# Builds and runs the find-query benchmark under Wine (the test build):
# bench/run_query_bench.sh [topics [rounds]]. Not part of CI.
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
arch=$(tsl_test_arch)
"$tsl_root/tools/build.sh" "$arch" >/dev/null
. "$tsl_root/tools/wine-session.sh"
trap tsl_session_stop EXIT
tsl_session_start "$tsl_build/$arch" "$arch"
(cd "$tsl_build/$arch/bin" && "$WINELOADER" query_bench.exe "$@") </dev/null
