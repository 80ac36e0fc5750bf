#!/usr/bin/env bash
# The main job: sets up the machine, builds every deliverable and lists
# them, then builds the example project (DeftTOC contents, index and
# search beside the topics) with the console host under Wine and says
# where the help site's start page is and which build (win32 or win64)
# made it, then builds the same chapters as compiled HTML Help and as a
# JavaHelp help set and says where the .chm and the .hs are.
set -euo pipefail
. "$(dirname "$0")/common.sh"

"$tsl_root/tools/setup.sh"
arch=$(tsl_test_arch)
if [ "$arch" = win32 ]; then
  "$tsl_root/tools/build.sh" win32
else
  # This kernel cannot run 32-bit code: the example is built by the 64-bit
  # build of the same sources.
  "$tsl_root/tools/build.sh" win32 win64
fi

echo "Deliverables in $tsl_build/win32/bin:"
# Only what ships: no tests, benchmarks, fuzzers or the Word stand-ins.
find "$tsl_build/win32/bin" -maxdepth 1 \( -iname '*.dll' -o -iname '*.exe' \) ! -iname '*_test.exe' \
  ! -iname '*_bench.exe' ! -iname '*_fuzz.exe' ! -iname 'word_standin*.exe' -printf '  %f\t%s bytes\n' | sort

# The example is built from a copy, so that its output never lands in the
# source tree.
example="$tsl_build/example/manual"
rm -rf "$example"
mkdir -p "$(dirname "$example")"
cp -r "$tsl_root/examples/manual" "$example"

. "$tsl_root/tools/wine-session.sh"
trap tsl_session_stop EXIT
tsl_session_start "$tsl_build/$arch" "$arch"

bin="$tsl_build/$arch/bin"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
project=$(windows_path "$example/manual_contents.tsl")
# As an installation does: the program folder (modbase, the plug-ins and
# the runtime files that builds copy) is the Options value ProgramDir.
"$WINELOADER" reg add 'HKCU\Software\Hollenbrake\Tessaline\Options' /v ProgramDir /t REG_SZ \
  /d "$(windows_path "$bin")" /f >/dev/null 2>&1 </dev/null || true
echo "Building the example project $example/manual_contents.tsl with the $arch build ($bin):"
set +e
(cd "$bin" && "$WINELOADER" ./tslhost.exe --build "$project" </dev/null)
rc=$?
set -e
start="$example/Output files/default.htm"
if [ -f "$start" ]; then
  echo "Start page of the example's help site (built by the $arch build): $start"
else
  echo "The example's help site has no start page yet ($start is missing)."
fi

# The same chapters as compiled HTML Help (modchm, hha.dll over chmcmd),
# from a copy of its own: both projects write to "Output files", and the
# compiled build removes the pages it compiled.
chm_example="$tsl_build/example/manual_chm"
rm -rf "$chm_example"
cp -r "$tsl_root/examples/manual" "$chm_example"
echo "Building the example project $chm_example/manual_chm.tsl:"
set +e
(cd "$bin" && "$WINELOADER" ./tslhost.exe --build "$(windows_path "$chm_example/manual_chm.tsl")" </dev/null)
chm_rc=$?
set -e
chm="$chm_example/Output files/manual_chm.chm"
if [ -f "$chm" ]; then
  echo "The example's compiled HTML Help: $chm"
else
  echo "The example's compiled HTML Help was not made ($chm is missing)."
fi

# The same chapters as a JavaHelp help set (modjavahelp; its search
# database by the system's JavaHelp indexer through java.exe).
jh_example="$tsl_build/example/manual_javahelp"
rm -rf "$jh_example"
cp -r "$tsl_root/examples/manual" "$jh_example"
echo "Building the example project $jh_example/manual_javahelp.tsl:"
set +e
(cd "$bin" && "$WINELOADER" ./tslhost.exe --build "$(windows_path "$jh_example/manual_javahelp.tsl")" </dev/null)
jh_rc=$?
set -e
hs="$jh_example/Output files/manual_javahelp.hs"
if [ -f "$hs" ]; then
  echo "The example's JavaHelp help set: $hs"
else
  echo "The example's JavaHelp help set was not made ($hs is missing)."
fi
[ $rc -ne 0 ] || rc=$chm_rc
[ $rc -ne 0 ] || rc=$jh_rc
exit $rc
