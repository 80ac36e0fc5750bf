#!/usr/bin/env bash
# The main job: sets up the machine, builds the deliverables (no tests or
# benchmarks) and lists them, then builds every example project from one
# copy of examples/manual with the console host under Wine, each into its
# own output folder, and ends with a short summary: what was built, where,
# and how to open each. The long output (compiler lines, build logs) goes
# to log files that the summary names.
set -euo pipefail
. "$(dirname "$0")/common.sh"

logs="$tsl_build/logs/run"
mkdir -p "$logs"

# Runs a step quietly into its log; on failure shows the log's end.
quietly() {
  local what=$1 log=$2
  shift 2
  printf '%s ... ' "$what"
  if "$@" >"$log" 2>&1 </dev/null; then
    echo done
  else
    echo "failed (log: $log):"
    tail -n 30 "$log"
    exit 1
  fi
}

quietly "Setting up the machine" "$logs/setup.log" "$tsl_root/tools/setup.sh"
arch=$(tsl_test_arch)
# The deliverables are the 32-bit build. Where this kernel cannot run
# 32-bit code the examples are built by the 64-bit build of the same
# sources, of which only what they need is compiled.
quietly "Building the deliverables (win32)" "$logs/build-win32.log" \
  env TSL_BUILD_TARGET=deliverables "$tsl_root/tools/build.sh" win32
if [ "$arch" = win32 ]; then
  quietly "Building the console host (win32)" "$logs/build-win32-host.log" \
    env TSL_BUILD_TARGET=example_programs "$tsl_root/tools/build.sh" win32
else
  quietly "Building what the examples need (win64, to run on this machine)" "$logs/build-win64.log" \
    env TSL_BUILD_TARGET=example_programs "$tsl_root/tools/build.sh" win64
fi

echo "Deliverables in $tsl_build/win32/bin:"
# Only what ships: no tests, benchmarks, fuzzers, stand-ins or the console host.
find "$tsl_build/win32/bin" -maxdepth 1 \( -iname '*.dll' -o -iname '*.exe' \) ! -iname '*_test.exe' \
  ! -iname '*_bench.exe' ! -iname '*_fuzz.exe' ! -iname 'word_standin*.exe' ! -iname 'tslhost.exe' \
  ! -iname 'modfake*.dll' -printf '  %f\t%s bytes\n' | sort

# The examples are built from one copy, so that their output never lands
# in the source tree; each project writes into a folder of its own.
example="$tsl_build/example/manual"
rm -rf "$example"
mkdir -p "$(dirname "$example")"
cp -r "$tsl_root/examples/manual" "$example"

. "$tsl_root/tools/wine-session.sh"
trap tsl_session_stop EXIT
tsl_session_start "$tsl_build/$arch" "$arch" >"$logs/wine-session.log" 2>&1

bin="$tsl_build/$arch/bin"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
# As an installation does: the program folder (modbase, the plug-ins and
# the runtime files that builds copy) is the Options value ProgramDir.
"$WINELOADER" reg add 'HKCU\Software\Hollenbrake\Tessaline\Options' /v ProgramDir /t REG_SZ \
  /d "$(windows_path "$bin")" /f >/dev/null 2>&1 </dev/null || true
# No Help 2 compiler exists for this machine: the program folder's
# help2\hxcomp.exe and hxreg.exe stand in for it, registered where the
# engine looks for the compiler.
"$WINELOADER" reg add 'HKCU\Software\Classes\CLSID\{314111b4-a502-11d2-bbca-00c04f8ec294}\LocalServer32' \
  /ve /t REG_SZ /d "\"$(windows_path "$bin/help2/hxcomp.exe")\"" /f >/dev/null 2>&1 </dev/null || true

rc=0
summary=()
# build_example <project, relative to the copy> <made file> <what> <how to open>
build_example() {
  local project=$1 made="$example/$2" what=$3 open=$4
  local name log
  name=$(basename "$project")
  log="$logs/${name%.*}.log"
  local build_rc=0
  (cd "$bin" && "$WINELOADER" ./tslhost.exe --build "$(windows_path "$example/$project")" </dev/null) \
    >"$log" 2>&1 || build_rc=$?
  # The console host ends with the counts of its report.
  printf 'Built %s with the %s build: %s\n' "$project" "$arch" "$(tail -n 1 "$log" | tr -d '\r')"
  if [ $build_rc -ne 0 ]; then
    rc=$build_rc
    grep -a '^ERROR: ' "$log" | head -n 5 | sed 's/^/  /' || true
  fi
  if [ -f "$made" ]; then
    summary+=("$what: $made" "    $open")
  else
    summary+=("$what: not made ($made is missing; log: $log)")
    [ $rc -ne 0 ] || rc=1
  fi
}

browser="open it in a browser: chromium"
build_example manual.tsl "manual output/default.htm" "Help site (frames, no contents)" \
  "$browser '$example/manual output/default.htm'"
build_example manual_contents.tsl "manual_contents output/default.htm" \
  "Help site with DeftTOC contents, index and search" \
  "$browser '$example/manual_contents output/default.htm'"
# The kit's master project, then its slave, which builds into a subfolder
# of the master's output and links to and from the master's topics.
build_example kit/manual.zep "kit/Output files/default.htm" "Kit help site (master and slave)" \
  "$browser '$example/kit/Output files/default.htm'"
build_example kit/reference.zep "kit/Output files/reference/Reference.htm" "Kit slave project's pages" \
  "reached by the kit help site's links; its first topic: $browser '$example/kit/Output files/reference/Reference.htm'"
build_example manual_chm.tsl "manual_chm output/manual_chm.chm" "Compiled HTML Help" \
  "open it in an HTML Help viewer (on Debian: xchm, package xchm); chmls lists what it holds"
build_example manual_javahelp.tsl "manual_javahelp output/manual_javahelp.hs" "JavaHelp help set" \
  "open it in a JavaHelp viewer; search its database: jhsearch '$example/manual_javahelp output/JavaHelpSearch' project"
build_example manual_help2.tsl "manual_help2 output/manual_help2.HxS" \
  "Help 2 title (a placeholder from the stand-in compiler)" \
  "no Help 2 viewer exists for this machine; the collection files beside it are what a Help 2 compiler takes"

# Print output is made by Word from the documents; a build without Word
# writes no document and its log says so.
print_log="$logs/manual_print.log"
(cd "$bin" && "$WINELOADER" ./tslhost.exe --build "$(windows_path "$example/manual_print.tsl")" </dev/null) \
  >"$print_log" 2>&1 || rc=$?
printf 'Built manual_print.tsl with the %s build: %s\n' "$arch" "$(tail -n 1 "$print_log" | tr -d '\r')"
summary+=("Print output: none here (Word makes it; see $print_log)")

echo
echo "Summary:"
echo "  Deliverables (32-bit): $tsl_build/win32/bin; start Tessapress as README.md says"
for line in "${summary[@]}"; do echo "  $line"; done
echo "  Logs of setup, builds and every example build: $logs"
exit $rc
