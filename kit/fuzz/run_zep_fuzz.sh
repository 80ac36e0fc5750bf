#!/usr/bin/env bash
# Runs the .zep reader's fuzzer under Wine over the kit's fixtures:
# kit/fuzz/run_zep_fuzz.sh [seconds] (default 300). Not part of CI; an
# input that breaks the reader's promise is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/kit/tests/fixtures/*.zep; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
exec "$root/bench/run_bench.sh" zep_read_fuzz "$seconds" "${seeds[@]}"
