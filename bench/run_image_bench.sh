#!/usr/bin/env bash
# Builds and runs the image codec benchmark under Wine (the test build):
# bench/run_image_bench.sh [width height [rounds]]. Not part of CI.
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
arch=$(tsl_test_arch)
"$tsl_root/tools/build.sh" "$arch" >/dev/null
. "$tsl_root/tools/wine-session.sh"
trap tsl_session_stop EXIT
tsl_session_start "$tsl_build/$arch" "$arch"
out="$tsl_build/$arch/logs/image_codec_bench.txt"
"$WINELOADER" "$tsl_build/$arch/bin/image_codec_bench.exe" "$@" >"$out" 2>&1 </dev/null || true
cat "$out"
