#!/usr/bin/env bash
# Runs the fuzzer of a window layout's project as the organizer gathers it,
# under Wine over the example publishing projects:
# apps/designer/fuzz/run_organizer_layout_fuzz.sh [seconds] (default 300).
# Not run in CI; an input that breaks the oracle is saved in the artifacts.
set -euo pipefail
exec "$(dirname "$0")/../../tessapress/fuzz/run_press_open_save_fuzz.sh" "${1:-300}" organizer_layout_fuzz
