#!/usr/bin/env bash
# Builds the readers of predecessor projects natively with libFuzzer and
# AddressSanitizer and runs one: kit/fuzz/run_kyt_fuzz.sh [seconds]
# [kyt|shg] (default 300 seconds of the .kyt reader; shg: the
# hypergraphics picture reader). Not part of CI. Needs clang with
# libFuzzer. The seeds are written by the tests' fixture writers.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
target=${2:-kyt}
out=${TSL_BUILD_DIR:-$root/build}/fuzz/$target
mkdir -p "$out/corpus" "$out/crashes"
case $target in
  kyt | shg) ;;
  *) echo "usage: $0 [seconds] [kyt|shg]" >&2; exit 2 ;;
esac
. "$root/common/fuzz/source_list.sh"
tsl_fuzz_sources "$root" "$root/kit/fuzz/${target}_read.sources"
sources=("${fuzz_sources[@]}")
clang++ -std=c++20 -O1 -g -I"$root" "$root/kit/fuzz/${target}_seed_corpus.cpp" "${sources[@]}" -o "$out/${target}_seed_corpus"
"$out/${target}_seed_corpus" "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root" \
  -DTSL_IMAGE_MAX_BYTES="(16ull << 20)" "$root/kit/fuzz/${target}_read_fuzz.cpp" "${sources[@]}" \
  -o "$out/${target}_read_fuzz"
"$out/${target}_read_fuzz" "$out/corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -timeout=10 -artifact_prefix="$out/crashes/" -print_final_stats=1
