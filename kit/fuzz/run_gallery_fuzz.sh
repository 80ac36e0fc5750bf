#!/usr/bin/env bash
# Runs the fuzzer of the gallery items' field references under Wine over
# the test fixture: kit/fuzz/run_gallery_fuzz.sh [seconds] (default 300).
# Not part of CI; an input that breaks the rewriting's promise is saved in
# the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
exec "$root/bench/run_bench.sh" gallery_fields_fuzz "$seconds" "Z:$root/kit/tests/fixtures/gallery_item.rtf"
