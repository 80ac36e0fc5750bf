#!/usr/bin/env bash
# Builds and runs the navigation benchmark under Wine (the test build):
# bench/run_navigation_bench.sh [topics [rounds]]. Writes the DeftTOC
# contents system of a generated build into the build's artifacts folder
# (navigation_bench), prints its time and the bytes of its contents, index
# and full-text files, then times headless Chromium building the scripted
# contents tree of that build. Not part of CI.
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
arch=$(tsl_test_arch)
"$tsl_root/tools/build.sh" "$arch" >/dev/null
"$tsl_root/tools/setup.sh" >/dev/null
. "$tsl_root/tools/wine-session.sh"
trap tsl_session_stop EXIT
tsl_session_start "$tsl_build/$arch" "$arch"
site="$tsl_build/$arch/artifacts/navigation_bench"
mkdir -p "$site"
out="$tsl_build/$arch/logs/navigation_bench.txt"
(cd "$tsl_build/$arch/bin" && "$WINELOADER" navigation_bench.exe "Z:${site//\//\\}" "$@") >"$out" 2>&1 </dev/null || true
cat "$out"
node "$tsl_root/tools/browser/time_page.js" "$site/toc/TslContents.htm" \
  "document.querySelectorAll('a.topicAnchor, a.selectAnchor').length"
