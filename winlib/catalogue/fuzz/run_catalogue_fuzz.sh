#!/usr/bin/env bash
# Runs the catalogue reader's fuzzer under Wine for a while over the test
# catalogues: winlib/catalogue/fuzz/run_catalogue_fuzz.sh [seconds] (default
# 300). Not part of CI; an input that breaks the oracle is saved in the
# artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/winlib/catalogue/tests/data/*.tsk; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
exec "$root/bench/run_bench.sh" catalogue_reader_fuzz "$seconds" "${seeds[@]}"
