#!/usr/bin/env bash
# Runs the fuzzer of the build's locale-file readers under Wine for a while:
# host/fuzz/run_locale_files_fuzz.sh [seconds] [stp|dlm] (default 300 s of
# the stop-word reader, over the help compiler's list and the seeds here;
# dlm: the word-character reader). Not part of CI; an input that breaks the
# oracle is saved in the artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
kind=${2:-stp}
seeds=()
for f in "$root"/host/fuzz/locale_seeds/*."$kind" "$root"/plugins/output/modhelp2/runtime/*."$kind"; do
  [ -f "$f" ] && seeds+=("Z:$(realpath "$f")")
done
exec "$root/bench/run_bench.sh" locale_files_fuzz "$seconds" "$kind" "${seeds[@]}"
