#!/usr/bin/env bash
# The main job: sets up the machine, builds the deliverables (no tests or
# benchmarks) and the Trovix online manual into the program folder, then
# builds every example project from one copy of examples/manual with the
# console host under Wine, each into its own output folder, and ends with
# the program folder (a table of what is in it, and
# build/Tessaline-win32.zip, the folder as a user copies it) and a short
# summary of the examples: what was built, where, and how to open each. The long output (compiler lines, build logs) goes
# to log files that the summary names.
set -euo pipefail
. "$(dirname "$0")/common.sh"

logs="$tsl_build/logs/run"
mkdir -p "$logs"

# The steps it shows, numbered as they start: setting up, the two builds,
# the Trovix manual, the eight examples and the program folder.
steps=13
step=0
next_step() {
  step=$((step + 1))
  printf '[%d/%d] %s' "$step" "$steps" "$1"
}

# Runs a step quietly into its log; on failure shows the log's end. A
# compile shows how far it got once a minute (ninja's "[done/all]"), so
# that a build of half an hour is seen to move.
quietly() {
  local what=$1 log=$2
  shift 2
  next_step "$what ..."
  "$@" >"$log" 2>&1 </dev/null &
  local pid=$! status=0 shown="" seconds=0 progress
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    seconds=$((seconds + 1))
    [ $((seconds % 60)) -eq 0 ] || continue
    progress=$(grep -ao '^\[[0-9]*/[0-9]*\]' "$log" 2>/dev/null | tail -n 1 | tr -d '[]') || true
    if [ -n "$progress" ] && [ "$progress" != "$shown" ]; then
      printf ' %s' "${progress%/*} of ${progress#*/} compiled,"
      shown=$progress
    fi
  done
  wait "$pid" || status=$?
  if [ $status -eq 0 ]; then
    echo " done"
  else
    echo " failed (log: $(tsl_shown "$log")):"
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
# The console host that builds the examples is the build's tool, not a
# program of the suite: it lies in the test material beside bin.
host="$tsl_build/$arch/test_material/host/tslhost.exe"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
# As an installation does: the program folder (modbase, the plug-ins and
# the runtime files that builds copy) is the Options value ProgramDir.
"$WINELOADER" reg add 'HKCU\Software\Hollenbrake\Tessaline\Options' /v ProgramDir /t REG_SZ \
  /d "$(windows_path "$bin")" /f >/dev/null 2>&1 </dev/null || true
# No Help 2 compiler exists for this machine: the stand-ins
# test_material\help2\hxcomp.exe and hxreg.exe (beside the program
# folder, not in it) serve the example, registered where the engine looks
# for the compiler.
"$WINELOADER" reg add 'HKCU\Software\Classes\CLSID\{314111b4-a502-11d2-bbca-00c04f8ec294}\LocalServer32' \
  /ve /t REG_SZ /d "\"$(windows_path "$tsl_build/$arch/test_material/help2/hxcomp.exe")\"" /f >/dev/null 2>&1 </dev/null || true

# The Trovix online manual is a site the suite builds itself, with the
# console host, into the program folder.
quietly "Building the Trovix online manual" "$logs/trovix_manual.log" \
  "$tsl_root/tools/build_trovix_manual.sh" "$tsl_build/$arch" "$tsl_build/win32/bin"

rc=0
# build_example <project, relative to the copy> [error it must fail with]:
# builds it into its own folder, its output in a log of its own
# ("kit/manual.zep" logs into kit_manual.zep.log). A build that cannot
# succeed here names the start of the one error it must end with.
build_example() {
  local project=$1 expected=${2:-}
  local log="$logs/$(printf '%s' "$project" | tr / _).log"
  local build_rc=0
  next_step "Building $project with the $arch build ..."
  (cd "$bin" && "$WINELOADER" "$host" --build "$(windows_path "$example/$project")" </dev/null) \
    >"$log" 2>&1 || build_rc=$?
  # The console host ends with the counts of its report.
  echo " $(tail -n 1 "$log" | tr -d '\r')"
  if [ -n "$expected" ]; then
    if [ $build_rc -ne 0 ] && [ "$(grep -a -c '^ERROR: ' "$log")" = 1 ] &&
      grep -a -q -F "ERROR: $expected" "$log"; then
      echo "  failed, as it must here: $expected"
      return
    fi
    [ $build_rc -ne 0 ] || build_rc=1
    echo "  did not end with the one error it must here: $expected"
  fi
  if [ $build_rc -ne 0 ]; then
    rc=$build_rc
    grep -a '^ERROR: ' "$log" | head -n 5 | sed 's/^/  /' || true
  fi
}

build_example manual.tsl
build_example manual_contents.tsl
# The kit's master project, then its slave, which builds into a subfolder
# of the master's output and links to and from the master's topics.
build_example kit/manual.zep
build_example kit/reference.zep
build_example manual_chm.tsl
build_example manual_javahelp.tsl
build_example manual_help2.tsl
# Print output is made by Word from the documents; a build without Word
# writes no document and ends as failed, its log naming the document.
build_example manual_print.tsl "No print document was written: printer output is made by Word"

# The program folder (32-bit) with a table of what is in it, packed as a
# user copies it to Windows.
next_step "The program folder:"
echo
# (Both only read and print: they name the files by the tree's own folder.)
"$tsl_root/tools/program_folder.sh" "$(tsl_shown "$tsl_build/win32")" "$(tsl_shown "$tsl_build/Tessaline-win32.zip")" ||
  { [ $rc -ne 0 ] || rc=1; }
echo
# What was built, where, and how to open each; an output missing fails.
"$tsl_root/tools/example_summary.sh" "$(tsl_shown "$example")" "$(tsl_shown "$logs")" \
  "$(tsl_shown "$tsl_build/win32/bin")" || { [ $rc -ne 0 ] || rc=1; }
exit $rc
