#!/usr/bin/env bash
# Runs the fuzzer of a document's marked languages under Wine for a while
# over the pages Word saved and the tests' fixtures:
# plugins/shared/fuzz/run_text_language_fuzz.sh [seconds] (default 300).
# Not part of CI; an input answered with no known language is saved in the
# artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-300}
seeds=()
for f in "$root"/convert/tests/fixtures/*.htm "$root"/../shared/wordhtml/*.htm "$root"/../../shared/wordhtml/*.htm; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
exec "$root/bench/run_bench.sh" text_language_fuzz "$seconds" "${seeds[@]}"
