#!/usr/bin/env bash
# Builds the predecessor project reader natively with libFuzzer and
# AddressSanitizer and runs it: kit/fuzz/run_kyt_fuzz.sh [seconds] (default
# 300). Not part of CI. Needs clang with libFuzzer. The seeds are projects
# of every version the reader takes, written by the tests' fixture writer.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${TSL_BUILD_DIR:-$root/build}/fuzz/kyt
seconds=${1:-300}
mkdir -p "$out/corpus" "$out/crashes"
reader=("$root"/kit/kyt_reader.cpp "$root"/kit/kyt_references.cpp "$root"/kit/kyt_object_blocks.cpp)
clang++ -std=c++20 -O1 -g -I"$root" "$root/kit/fuzz/kyt_seed_corpus.cpp" -o "$out/kyt_seed_corpus"
"$out/kyt_seed_corpus" "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root" \
  "$root/kit/fuzz/kyt_read_fuzz.cpp" "${reader[@]}" -o "$out/kyt_read_fuzz"
"$out/kyt_read_fuzz" "$out/corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -timeout=10 -artifact_prefix="$out/crashes/" -print_final_stats=1
