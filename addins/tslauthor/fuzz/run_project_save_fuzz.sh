#!/usr/bin/env bash
# Runs the fuzzer of a company project loaded and saved by the add-in:
# addins/tslauthor/fuzz/run_project_save_fuzz.sh [seconds] (default 300).
# Not part of CI; an input that breaks the oracle is saved in the artifacts.
set -euo pipefail
exec "$(dirname "$0")/../../../winlib/catalogue/fuzz/run_catalogue_fuzz.sh" "${1:-300}" project_save_fuzz
