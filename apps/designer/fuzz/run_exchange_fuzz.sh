#!/usr/bin/env bash
# Runs the shared block readers' fuzzer under Wine for a while:
# apps/designer/fuzz/run_exchange_fuzz.sh [seconds] (default 300). Not part
# of CI; an input that breaks the oracle is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
exec "$root/bench/run_bench.sh" exchange_block_fuzz "${1:-300}"
