#!/usr/bin/env bash
# Runs the fuzzer of the server lists that publishing reads back, under
# Wine over the seeds beside it: kit/fuzz/run_ftp_lists_fuzz.sh [seconds]
# (default 300). Not part of CI; an input that breaks the readers' promise
# is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/kit/fuzz/ftp_seeds/*; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
exec "$root/bench/run_bench.sh" ftp_lists_fuzz "$seconds" "${seeds[@]}"
