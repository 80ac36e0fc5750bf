#!/usr/bin/env bash
# Builds the Trovix online manual (addins/tsltrovix/manual: a Word page
# and its publishing project) with the suite's console host (which lies in
# the build's test material) into the program folder, as "Trovix online
# manual" beside the programs, where Trovix opens its default.htm. The console host runs under the Wine
# program WINELOADER names (the wine session's, or the tests').
#   build_trovix_manual.sh <build folder whose bin runs here> <program folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Paths pass to Wine whole in any script (the build may lie in "Prüfung").
. "$root/tools/common.sh"
build=$1
target=$2
work="$build/trovix_manual"
rm -rf "$work"
mkdir -p "$work"
cp "$root/addins/tsltrovix/manual/"* "$work/"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
log="$work/build.log"
host="$build/test_material/host/tslhost.exe"
status=0
(cd "$build/bin" && "$WINELOADER" "$host" --build "$(windows_path "$work/trovix_manual.tsl")" </dev/null) \
  >"$log" 2>&1 || status=$?
site="$work/Trovix online manual"
if [ $status -ne 0 ] || [ ! -f "$site/default.htm" ]; then
  echo "build_trovix_manual: the manual was not built (log: $log):" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
rm -rf "$target/Trovix online manual"
mkdir -p "$target/Trovix online manual"
# The mark a build leaves in its output folder stays with the build.
(cd "$site" && find . -mindepth 1 -maxdepth 1 ! -name .tessaline-output -exec cp -r {} "$target/Trovix online manual/" \;)
echo "Built the Trovix online manual into $target/Trovix online manual"
