#!/usr/bin/env bash
# Runs the topic writer benchmark under Wine over the pages Word saved:
# bench/run_convert_bench.sh [rounds]. Not part of CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pages=()
for f in "$root"/../shared/wordhtml/*.htm "$root"/../../shared/wordhtml/*.htm; do
  [ -f "$f" ] && pages+=("Z:$(realpath "$f")")
done
exec "$root/bench/run_bench.sh" convert_bench "${1:-5}" "${pages[@]}"
