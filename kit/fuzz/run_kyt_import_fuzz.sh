#!/usr/bin/env bash
# Runs the fuzzer of a predecessor project as the import takes it, under
# Wine from the sample projects it writes itself:
# kit/fuzz/run_kyt_import_fuzz.sh [seconds] (default 300). Not run in CI;
# an input that breaks the oracle is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/bench/run_bench.sh" kyt_import_fuzz "${1:-300}"
