#!/usr/bin/env bash
# Builds the image readers natively with libFuzzer and AddressSanitizer and
# runs them: common/fuzz/run_fuzz.sh [seconds] (default 300). Not part of
# CI. Needs clang with libFuzzer and zlib's headers (zlib1g-dev).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${TSL_BUILD_DIR:-$root/build}/fuzz
seconds=${1:-300}
mkdir -p "$out/corpus" "$out/crashes"
. "$root/common/fuzz/source_list.sh"
tsl_fuzz_sources "$root" "$root/common/fuzz/image_readers.sources"
kit=("${fuzz_sources[@]}")
clang++ -std=c++20 -O1 -g -I"$root" "$root/common/fuzz/image_seed_corpus.cpp" "${kit[@]}" -lz -o "$out/image_seed_corpus"
"$out/image_seed_corpus" "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root" \
  -DTSL_IMAGE_MAX_BYTES="(16ull << 20)" \
  "$root/common/fuzz/image_readers_fuzz.cpp" "${kit[@]}" -lz -o "$out/image_readers_fuzz"
"$out/image_readers_fuzz" "$out/corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -timeout=10 -artifact_prefix="$out/crashes/" -print_final_stats=1
