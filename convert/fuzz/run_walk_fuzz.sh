#!/usr/bin/env bash
# Runs the walk's fuzzer under Wine for a while over the fixtures and the
# pages Word saved: convert/fuzz/run_walk_fuzz.sh [seconds] (default 300).
# Not part of CI; a disagreement of the passes is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/convert/tests/fixtures/walk/*.htm "$root"/convert/tests/fixtures/*.htm \
         "$root"/../shared/wordhtml/*.htm "$root"/../../shared/wordhtml/*.htm; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
exec "$root/bench/run_bench.sh" wordhtml_walk_fuzz "$seconds" "${seeds[@]}"
