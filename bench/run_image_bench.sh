#!/usr/bin/env bash
# Runs the image codec benchmark under Wine (the test build):
# bench/run_image_bench.sh [width height [rounds]]. Not part of CI.
exec "$(dirname "$0")/run_bench.sh" image_codec_bench "$@"
