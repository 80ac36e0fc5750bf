#!/usr/bin/env bash
# Runs the project reader's fuzzer under Wine for a while over the example
# and test projects: host/fuzz/run_project_fuzz.sh [seconds] (default 300).
# Not part of CI; an input that breaks the oracle is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/examples/manual/*.tsl "$root"/host/tests/data/*.tsl "$root"/host/tests/golden/*.tsl; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
exec "$root/bench/run_bench.sh" project_reader_fuzz "$seconds" "${seeds[@]}"
