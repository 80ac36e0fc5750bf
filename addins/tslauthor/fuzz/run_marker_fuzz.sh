#!/usr/bin/env bash
# Runs the marker reader's fuzzer under Wine for a while:
# addins/tslauthor/fuzz/run_marker_fuzz.sh [seconds] (default 300). Not part
# of CI; an input that breaks the oracle is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
exec "$root/bench/run_bench.sh" marker_reader_fuzz "${1:-300}"
