#!/usr/bin/env bash
# Runs the build benchmark under Wine (the test build):
# bench/run_build_bench.sh [topics [toc|plain [rounds]]] or floor <files>.
# Not part of CI.
exec "$(dirname "$0")/run_bench.sh" build_bench "$@"
