#!/usr/bin/env bash
# Builds and runs the contents control's load-and-query benchmark under
# Wine (the test build): bench/run_help_load_bench.sh [topics [rounds]].
# The data files land in the build folder's bench/help_load. Not part of CI.
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
arch=$(tsl_test_arch)
"$tsl_root/tools/build.sh" "$arch" >/dev/null
. "$tsl_root/tools/wine-session.sh"
trap tsl_session_stop EXIT
tsl_session_start "$tsl_build/$arch" "$arch"
mkdir -p "$tsl_build/$arch/bench"
(cd "$tsl_build/$arch/bin" && "$WINELOADER" help_load_bench.exe ../bench/help_load "$@") </dev/null
