#!/usr/bin/env bash
# Runs the fuzzer of a publishing project opened and saved by Tessapress
# under Wine over the example projects: apps/tessapress/fuzz/
# run_press_open_save_fuzz.sh [seconds] [fuzzer] (default 300 seconds of
# press_open_save_fuzz; another fuzzer of publishing projects runs over the
# same seeds). Not run in CI; an input that breaks the oracle is saved in
# the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/examples/manual/*.tsl; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
[ ${#seeds[@]} -gt 0 ] || { echo "no example project in examples/manual" >&2; exit 2; }
exec "$root/bench/run_bench.sh" "${2:-press_open_save_fuzz}" "$seconds" "${seeds[@]}"
