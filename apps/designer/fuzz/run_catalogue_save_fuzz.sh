#!/usr/bin/env bash
# Runs the fuzzer of a catalogue opened and saved by the designer under
# Wine over the test catalogues: apps/designer/fuzz/run_catalogue_save_fuzz.sh
# [seconds] (default 300). Not part of CI; an input that breaks the oracle
# is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/winlib/catalogue/tests/data/*.tsk; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
[ ${#seeds[@]} -gt 0 ] || { echo "no seed catalogue in winlib/catalogue/tests/data" >&2; exit 2; }
exec "$root/bench/run_bench.sh" catalogue_save_fuzz "$seconds" "${seeds[@]}"
