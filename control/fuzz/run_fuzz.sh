#!/usr/bin/env bash
# Builds the contents control's model natively with libFuzzer and
# AddressSanitizer and runs it: control/fuzz/run_fuzz.sh [seconds] (default
# 300). Not part of CI. Needs clang with libFuzzer. Besides crashes, the
# target fails a load that holds memory out of proportion to the bytes it
# was served; inputs up to 64 KB leave room for files whose offsets would
# have them read over and over.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${TSL_BUILD_DIR:-$root/build}/fuzz/control
seconds=${1:-300}
mkdir -p "$out/corpus" "$out/crashes"
. "$root/common/fuzz/source_list.sh"
tsl_fuzz_sources "$root" "$root/control/fuzz/help_data.sources"
model=("${fuzz_sources[@]}")
clang++ -std=c++20 -O1 -g -I"$root" "$root/control/fuzz/help_seed_corpus.cpp" "${model[@]}" -o "$out/help_seed_corpus"
"$out/help_seed_corpus" "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root" \
  "$root/control/fuzz/help_data_fuzz.cpp" "${model[@]}" -o "$out/help_data_fuzz"
"$out/help_data_fuzz" "$out/corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -timeout=10 -artifact_prefix="$out/crashes/" -print_final_stats=1
