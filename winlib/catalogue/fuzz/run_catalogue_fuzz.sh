#!/usr/bin/env bash
# Runs a fuzzer of catalogue files under Wine for a while over the test
# catalogues: winlib/catalogue/fuzz/run_catalogue_fuzz.sh [seconds] [fuzzer]
# (default 300 seconds of catalogue_reader_fuzz; the add-ins' and the
# designer's fuzzers of their own open and save take the same seeds). Not
# part of CI; an input that breaks the oracle is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-300}
fuzzer=${2:-catalogue_reader_fuzz}
seeds=()
for f in "$root"/winlib/catalogue/tests/data/*.tsk; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
[ ${#seeds[@]} -gt 0 ] || { echo "no seed catalogue in winlib/catalogue/tests/data" >&2; exit 2; }
exec "$root/bench/run_bench.sh" "$fuzzer" "$seconds" "${seeds[@]}"
