#!/usr/bin/env bash
# Runs the contents styles benchmark under Wine through run_bench.sh:
# bench/run_contents_styles_bench.sh [topics [rounds]]. Writes the DeftTOC
# contents, the Dynamic HTML contents and the contents control's data
# files of a generated build into the build's artifacts folder
# (contents_styles_bench) and prints the time and bytes of each. Not part
# of CI.
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
site="$tsl_build/$(tsl_test_arch)/artifacts/contents_styles_bench"
mkdir -p "$site"
exec "$tsl_root/bench/run_bench.sh" contents_styles_bench "Z:${site//\//\\}" "$@"
