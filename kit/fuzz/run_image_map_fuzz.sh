#!/usr/bin/env bash
# Runs the fuzzer of the image-map pages under Wine for a while, from a
# page of every shape: kit/fuzz/run_image_map_fuzz.sh [seconds] (default
# 300). Not part of CI; an input that breaks the oracle is saved in the
# artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/bench/run_bench.sh" image_map_page_fuzz "${1:-300}"
