#!/usr/bin/env bash
# Runs the table-of-contents scanner's fuzzer under Wine for a while:
# addins/tslauthor/fuzz/run_rtf_contents_fuzz.sh [seconds] (default 300).
# Not part of CI; an input that breaks the oracle is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
exec "$root/bench/run_bench.sh" rtf_contents_fuzz "${1:-300}"
