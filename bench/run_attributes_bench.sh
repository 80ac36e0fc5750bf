#!/usr/bin/env bash
# Runs the tag reader's benchmark of elements with many attributes under
# Wine (the test build): bench/run_attributes_bench.sh [rounds]. Not part
# of CI.
exec "$(dirname "$0")/run_bench.sh" attributes_bench "$@"
