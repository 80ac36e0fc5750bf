#!/usr/bin/env bash
# Runs the fuzzer of pasting a gallery item as a whole under Wine, with the
# test fixture's Rich Text beside the item it makes itself:
# kit/fuzz/run_gallery_paste_fuzz.sh [seconds] (default 300). Not part of
# CI; an item that breaks the paste's promise is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
exec "$root/bench/run_bench.sh" gallery_paste_fuzz "$seconds" "Z:$root/kit/tests/fixtures/gallery_item.rtf"
