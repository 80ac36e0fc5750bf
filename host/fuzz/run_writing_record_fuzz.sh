#!/usr/bin/env bash
# Runs the fuzzer of the reader of a stopped build's record of the files it
# was writing under Wine for a while over the seed records:
# host/fuzz/run_writing_record_fuzz.sh [seconds] (default 300). Not part of
# CI; an input that breaks the oracle is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/host/fuzz/seeds/writing_record_*.txt; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
exec "$root/bench/run_bench.sh" writing_record_fuzz "$seconds" "${seeds[@]}"
