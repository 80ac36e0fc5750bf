#!/usr/bin/env bash
# Starts Tessapress as an author starts it, with the project given (if
# any): the build that runs on this machine (build/win32 where Wine runs
# 32-bit code, else build/win64), the Wine program that runs it, and the
# Options value ProgramDir naming that program folder, from which builds
# copy their runtime files. Uses the Wine prefix of WINEPREFIX (by default
# ~/.wine) and the display of DISPLAY.
#   tools/tessapress.sh [project.tsl]
set -euo pipefail
. "$(dirname "$0")/common.sh"

arch=$(tsl_test_arch)
bin="$tsl_build/$arch/bin"
if [ ! -f "$bin/Tessapress.exe" ]; then
  echo "tessapress: $bin/Tessapress.exe is missing; tools/run.sh builds it" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "tessapress: no display; start one (Xvfb :9 &) and set DISPLAY=:9" >&2
  exit 1
fi
# Debian's `wine` runs 32-bit programs only where 32-bit code runs; the
# 64-bit build needs its own loader.
if [ "$arch" = win64 ]; then loader=/usr/lib/wine/wine64; else loader=/usr/lib/wine/wine; fi
windows_path() { printf 'Z:%s' "$(realpath -m "$1")" | tr / '\\'; }
"$loader" reg add 'HKCU\Software\Hollenbrake\Tessaline\Options' /v ProgramDir /t REG_SZ \
  /d "$(windows_path "$bin")" /f >/dev/null 2>&1 </dev/null
project=()
if [ $# -gt 0 ]; then
  [ -f "$1" ] || { echo "tessapress: there is no project $1" >&2; exit 1; }
  project=("$(windows_path "$1")")
fi
cd "$bin"
exec "$loader" ./Tessapress.exe "${project[@]}"
