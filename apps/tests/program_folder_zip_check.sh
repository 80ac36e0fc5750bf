#!/usr/bin/env bash
# tools/program_folder.sh on this build's program folder, as tools/run.sh
# runs it on the 32-bit one: its table names every program a user starts
# with the command that starts it, and its zip holds the folder as a user
# copies it: every shipped program and library, the help files, manuals
# and Options folders, and no test program, stand-in or console host.
#   program_folder_zip_check.sh <source folder> <build folder>
set -uo pipefail
source=$1
build=$2
zip="$build/artifacts/Tessaline-check.zip"
failures=0
fail() { echo "not ok - $*"; failures=$((failures + 1)); }
table=$("$source/tools/program_folder.sh" "$build" "$zip") || fail "program_folder.sh failed"
printf '%s\n' "$table"
# The table goes to grep as its input, not through a pipe: grep -q stops at
# the first match, and under pipefail the printf still writing the rest
# into the closed pipe would fail the line found.
for program in Tessapress.exe Developer.exe Editor.exe helpdesk.exe zep.exe trovix.exe; do
  grep -q "^  $program .*tools/start.sh $program" <<<"$table" || fail "the table does not say how to start $program"
done
grep -q "MISSING" <<<"$table" && fail "the table names a missing file"
grep -q "regsvr32 QRTOC.dll" <<<"$table" || fail "the table does not say how to register the control"
python3 - "$zip" "$build/shipped_modules.txt" <<'PY' || failures=$((failures + 1))
import sys, zipfile
names = set(zipfile.ZipFile(sys.argv[1]).namelist())
shipped = {line.strip() for line in open(sys.argv[2]) if line.strip()}
bad = []
for module in shipped:
    if "Tessaline/" + module not in names:
        bad.append(f"{module} is not packed")
for needed in ["Tessapress.chm", "author.chm", "Trovix.chm", "Trovix online manual/default.htm",
               "support request form.txt", "CompanyContent/placeholder.gif", "GlobalCatalogs/Tessaline.tsk",
               "ActiveXTessaline/qr.cab", "JavaTessaline/qr.zip", "JavaTessaline/qr.cab"]:
    if "Tessaline/" + needed not in names:
        bad.append(f"{needed} is not packed")
for name in names:
    low = name.lower()
    if low.endswith(("_test.exe", "tslhost.exe")) or "word_standin" in low or "test_material" in low or "/modfake" in low:
        bad.append(f"{name} is test material")
for line in bad:
    print("not ok - " + line)
sys.exit(1 if bad else 0)
PY
rm -f "$zip"
[ $failures -eq 0 ] && echo "ok - the table and the zip hold the program folder as a user gets it"
exit $((failures > 0))
