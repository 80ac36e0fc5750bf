#!/usr/bin/env bash
# Runs the benchmark of naming each file in the build's record of the files
# it is writing under Wine (the test build):
# bench/run_writing_record_bench.sh [files]. Not part of CI.
exec "$(dirname "$0")/run_bench.sh" writing_record_bench "$@"
