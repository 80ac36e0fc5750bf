#!/usr/bin/env bash
# Runs the fuzzer of the check of a page's document links under Wine for a
# while: addins/tsltrovix/fuzz/run_document_links_fuzz.sh [seconds]
# (default 300). Not part of CI; an input that breaks the oracle is saved in
# the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
exec "$root/bench/run_bench.sh" document_links_fuzz "${1:-300}"
