#!/usr/bin/env bash
# Runs the contents styles benchmark under Wine through run_bench.sh:
# bench/run_contents_styles_bench.sh [topics [rounds]]. Writes the DeftTOC
# contents, the Dynamic HTML contents and the contents control's data
# files of a generated build into the build's artifacts folder
# (contents_styles_bench) and prints the time and bytes of each; then
# times, in headless Chromium, the Dynamic HTML search's first result after
# three words typed key by key (tools/browser/time_search.js). Not part of
# CI.
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
site="$tsl_build/$(tsl_test_arch)/artifacts/contents_styles_bench"
mkdir -p "$site"
"$tsl_root/bench/run_bench.sh" contents_styles_bench "Z:${site//\//\\}" "$@"
# The writers were timed without the runtime folder; the search needs its
# script beside the pages.
cp "$tsl_build/$(tsl_test_arch)/bin/DhtmlTessaline/TessalineToc.js" "$site/toc/"
"$tsl_root/tools/setup.sh" >/dev/null
node "$tsl_root/tools/browser/time_search.js" "$site/toc/findfs.htm"
