#!/usr/bin/env bash
# Starts a program of the program folder as a user starts it: the build
# that runs on this machine (build/win32 where Wine runs 32-bit code, else
# build/win64), the Wine program that runs it, and the Options values an
# installation sets: ProgramDir (the program folder, from which builds copy
# their runtime files), CompanyContent and GlobalCatalogs (the folders
# shipped inside it), and, unless already set, CompanyCatalogs,
# DepartmentCatalogs and CompanyProjects (folders of ~/Tessaline, made when
# missing). Uses the Wine prefix of WINEPREFIX (by default ~/.wine) and the
# display of DISPLAY.
#   tools/start.sh <program.exe> [arguments; existing files are given as Windows paths]
set -euo pipefail
. "$(dirname "$0")/common.sh"

if [ $# -lt 1 ]; then
  echo "usage: tools/start.sh <program.exe> [arguments]" >&2
  exit 2
fi
program=$1
shift
arch=$(tsl_test_arch)
bin="$tsl_build/$arch/bin"
if [ ! -f "$bin/$program" ]; then
  echo "start: $(tsl_shown "$bin/$program") is missing; tools/run.sh builds it" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "start: no display; start one (Xvfb :9 &) and set DISPLAY=:9" >&2
  exit 1
fi
# Debian's `wine` runs 32-bit programs only where 32-bit code runs; the
# 64-bit build needs its own loader.
if [ "$arch" = win64 ]; then loader=/usr/lib/wine/wine64; else loader=/usr/lib/wine/wine; fi
windows_path() { printf 'Z:%s' "$(realpath -m "$1")" | tr / '\\'; }
options='HKCU\Software\Hollenbrake\Tessaline\Options'
set_option() {
  "$loader" reg add "$options" /v "$1" /t REG_SZ /d "$(windows_path "$2")" /f >/dev/null 2>&1 </dev/null
}
set_option ProgramDir "$bin"
set_option CompanyContent "$bin/CompanyContent"
set_option GlobalCatalogs "$bin/GlobalCatalogs"
for folder in CompanyCatalogs DepartmentCatalogs CompanyProjects; do
  if ! "$loader" reg query "$options" /v "$folder" >/dev/null 2>&1 </dev/null; then
    mkdir -p "$HOME/Tessaline/$folder"
    set_option "$folder" "$HOME/Tessaline/$folder"
  fi
done
arguments=()
for argument in "$@"; do
  if [ -e "$argument" ]; then arguments+=("$(windows_path "$argument")"); else arguments+=("$argument"); fi
done
cd "$bin"
exec "$loader" "./$program" "${arguments[@]}"
