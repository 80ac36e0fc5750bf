#!/usr/bin/env bash
# The main job: sets up the machine, builds every deliverable and lists
# them, then builds the example project (DeftTOC contents, index and
# search beside the topics) with the console host under Wine and says
# where the help site's start page is and which build (win32 or win64)
# made it, then the example's kit projects (master and slave) into a help
# site of their own, then builds the same chapters as compiled HTML Help
# and as a JavaHelp help set and says where the .chm and the .hs are.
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

# The same chapters written with the kit's fields (examples/manual/kit):
# the master project, then its slave, which builds into a subfolder of the
# master's output and links to and from the master's topics.
for kit_project in manual.zep reference.zep; do
  echo "Building the example kit project $example/kit/$kit_project:"
  kit_rc=0
  (cd "$bin" && "$WINELOADER" ./tslhost.exe --build "$(windows_path "$example/kit/$kit_project")" </dev/null) || kit_rc=$?
  [ $rc -ne 0 ] || rc=$kit_rc
done
kit_start="$example/kit/Output files/default.htm"
if [ -f "$kit_start" ]; then
  echo "Start page of the example's kit help site (built by the $arch build): $kit_start"
else
  echo "The example's kit help site has no start page yet ($kit_start is missing)."
fi

# The same chapters through another output engine, each from a copy of its
# own: every project writes to "Output files", and the compiled builds
# remove the pages they compiled. Prints where the engine's main file is.
build_engine_example() {
  local name=$1 main_file=$2 what=$3
  local dir="$tsl_build/example/$name"
  rm -rf "$dir"
  cp -r "$tsl_root/examples/manual" "$dir"
  echo "Building the example project $dir/$name.tsl:"
  local engine_rc=0
  (cd "$bin" && "$WINELOADER" ./tslhost.exe --build "$(windows_path "$dir/$name.tsl")" </dev/null) || engine_rc=$?
  local made="$dir/Output files/$main_file"
  if [ -f "$made" ]; then
    echo "The example's $what: $made"
  else
    echo "The example's $what was not made ($made is missing)."
  fi
  [ $rc -ne 0 ] || rc=$engine_rc
}

# Compiled HTML Help (modchm, hha.dll over chmcmd).
build_engine_example manual_chm manual_chm.chm "compiled HTML Help"
# A JavaHelp help set (modjavahelp; its search database by the system's
# JavaHelp indexer through java.exe).
build_engine_example manual_javahelp manual_javahelp.hs "JavaHelp help set"
# A Help 2 title (modhelp2). No Help 2 compiler exists for this machine:
# the program folder's help2\hxcomp.exe and hxreg.exe stand in for it,
# registered where the engine looks for the compiler.
"$WINELOADER" reg add 'HKCU\Software\Classes\CLSID\{314111b4-a502-11d2-bbca-00c04f8ec294}\LocalServer32' \
  /ve /t REG_SZ /d "\"$(windows_path "$bin/help2/hxcomp.exe")\"" /f >/dev/null 2>&1 </dev/null || true
build_engine_example manual_help2 manual_help2.HxS "Help 2 title (from the stand-in compiler)"
exit $rc
