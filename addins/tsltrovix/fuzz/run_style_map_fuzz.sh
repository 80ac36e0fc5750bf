#!/usr/bin/env bash
# Runs the fuzzer of a document's settings and their style map under Wine
# for a while, from the default map of a new document:
# addins/tsltrovix/fuzz/run_style_map_fuzz.sh [seconds] (default 300). Not
# part of CI; an input that breaks the oracle is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
exec "$root/bench/run_bench.sh" style_map_fuzz "${1:-300}"
