#!/usr/bin/env bash
# Runs the fuzzer of a kit project opened and saved as the panel does,
# under Wine over the example kit projects: kit/fuzz/run_kit_open_save_fuzz.sh
# [seconds] (default 300). Not run in CI; an input that breaks the oracle
# is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/examples/manual/kit/*.zep; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
[ ${#seeds[@]} -gt 0 ] || { echo "no example kit project in examples/manual/kit" >&2; exit 2; }
exec "$root/bench/run_bench.sh" kit_open_save_fuzz "$seconds" "${seeds[@]}"
