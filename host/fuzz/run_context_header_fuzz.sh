#!/usr/bin/env bash
# Runs the fuzzer of the context-id header reader under Wine for a while
# over the kit's own headers: host/fuzz/run_context_header_fuzz.sh [seconds]
# (default 300). Not part of CI; an input that breaks the oracle is saved
# in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/kit/tests/fixtures/headers/*; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
exec "$root/bench/run_bench.sh" context_header_fuzz "$seconds" "${seeds[@]}"
