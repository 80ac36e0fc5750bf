#!/usr/bin/env bash
# The main job: sets up the machine, builds every deliverable and lists them.
set -euo pipefail
. "$(dirname "$0")/common.sh"

"$tsl_root/tools/setup.sh"
"$tsl_root/tools/build.sh" win32

echo "Deliverables in $tsl_build/win32/bin:"
find "$tsl_build/win32/bin" -maxdepth 1 \( -iname '*.dll' -o -iname '*.exe' \) ! -iname '*_test.exe' -printf '  %f\t%s bytes\n' | sort
