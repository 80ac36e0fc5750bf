#!/usr/bin/env bash
# The program folder and the projects of a user whose folders are named in
# any script, as a new user meets them: the program folder as
# tools/program_folder.sh packs it, unpacked below a folder named
# "Zoë Обзор 日本語 C# 100% &" on Wine's drive of the system's own paths
# (no drive of the tests'), its Options values set there as an installation
# sets them, and the Help 2 compiler (the tests' stand-in) registered from a
# folder of such a name too. Each program a user starts comes up from there
# with its main window and no message box: Tessapress, the designer,
# helpdesk, and the loaders with Word (the tests' stand-in) installed in a
# folder of such a name (zep shows its splash and starts Word, trovix its
# loader dialog), each registering its document type by its own path; the example projects, copied
# into a project folder "Обзор C# pct%20x 100% &", build into every format
# (a site, compiled HTML Help, JavaHelp with its search database, Help 2),
# each read back by its reader; no page links to a path of this machine,
# and the builds leave the Options values as they found them.
#
# It runs in a Wine prefix of its own, a copy of the tests' without their
# drives, so that the Options values it sets meet no other test.
#   any_folder_check.sh <source folder> <build folder> <JavaHelp library>
set -uo pipefail
source=$1
build=$2
javahelp=$3
scratch=$(mktemp -d)
server=${WINESERVER:-wineserver}
cleanup() {
  WINEPREFIX="$scratch/wineprefix" "$server" -k >/dev/null 2>&1 </dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() {
  echo "not ok - $*"
  failures=$((failures + 1))
}

top="$scratch/Zoë Обзор 日本語 C# 100% &"
program="$top/Tessaline"
projects="$top/Обзор C# pct%20x 100% &"
help2="$top/Help 2 日本語 C# 100% &"
user="$top/Company"
office="$top/Office Обзор 日本語 C# 100% &"
mkdir -p "$top" "$help2" "$user/CompanyCatalogs" "$user/DepartmentCatalogs" "$user/CompanyProjects" \
  "$office/Programs" "$office/Startup"

# The program folder as a user copies it.
"$source/tools/program_folder.sh" "$build" "$scratch/Tessaline.zip" >"$scratch/program_folder.log" 2>&1 ||
  { cat "$scratch/program_folder.log"; echo "not ok - the program folder could not be packed"; exit 1; }
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$scratch/Tessaline.zip" "$top"
cp -r "$build/test_material/help2/." "$help2/"
cp -r "$source/examples/manual" "$projects"

[ -f "$WINEPREFIX/system.reg" ] || { echo "not ok - no Wine prefix $WINEPREFIX to copy"; exit 1; }
# The system's libraries, most of the prefix, are only read: they are
# linked into the copy, not copied.
mkdir "$scratch/wineprefix"
system="drive_c/windows/system32 drive_c/windows/syswow64"
(cd "$WINEPREFIX" && tar --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 -cf - .) |
  tar -C "$scratch/wineprefix" -xf - || { echo "not ok - the Wine prefix could not be copied"; exit 1; }
for folder in $system; do
  # (Copied where the temporary folder lies on another file system.)
  [ ! -d "$WINEPREFIX/$folder" ] || cp -al "$WINEPREFIX/$folder" "$scratch/wineprefix/$folder" 2>/dev/null ||
    { rm -rf "$scratch/wineprefix/$folder" && cp -a "$WINEPREFIX/$folder" "$scratch/wineprefix/$folder"; } ||
    { echo "not ok - the Wine prefix could not be copied"; exit 1; }
done
for drive in "$scratch/wineprefix/dosdevices/"?:; do
  case "$(basename "$drive")" in c: | z:) ;; *) rm -f "$drive" ;; esac
done
export WINEPREFIX="$scratch/wineprefix"

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
options='HKCU\Software\Hollenbrake\Tessaline\Options'
set_value() {  # key name (empty: the key's default value) text
  local value=(/v "$2")
  [ -n "$2" ] || value=(/ve)
  "$WINELOADER" reg add "$1" "${value[@]}" /t REG_SZ /d "$3" /f >/dev/null 2>&1 </dev/null ||
    fail "reg add $1 $2 failed"
}
set_value "$options" ProgramDir "$(windows_path "$program")"
set_value "$options" CompanyContent "$(windows_path "$program/CompanyContent")"
set_value "$options" GlobalCatalogs "$(windows_path "$program/GlobalCatalogs")"
for folder in CompanyCatalogs DepartmentCatalogs CompanyProjects; do
  set_value "$options" "$folder" "$(windows_path "$user/$folder")"
done
set_value 'HKCU\Software\Classes\CLSID\{314111b4-a502-11d2-bbca-00c04f8ec294}\LocalServer32' "" \
  "\"$(windows_path "$help2/hxcomp.exe")\""
# Editor edits a company's catalogs: one made from the shipped global one.
cp "$program/GlobalCatalogs/Tessaline.tsk" "$user/CompanyCatalogs/Company.tsk"

# Word as an installation of Office leaves it, for the loaders: its
# program (the tests' stand-in, Word 2003) the ".doc" open command, its
# startup folder holding the kit's and Trovix's global templates, and the
# kit's library in the Windows folder, as the kit's setup puts it there.
cp "$build/bin/word_standin.exe" "$office/Programs/WINWORD.EXE" ||
  { echo "not ok - no Word stand-in $build/bin/word_standin.exe"; exit 1; }
printf 'template' >"$office/Startup/zepglobal.dot"
printf 'template' >"$office/Startup/Trovix.dot"
cp "$program/TslZep.dll" "$WINEPREFIX/drive_c/windows/TslZep.dll"
set_value 'HKCR\.doc' "" Tessaline.AnyFolderWord
set_value 'HKCR\Tessaline.AnyFolderWord\shell\open\command' "" \
  "\"$(windows_path "$office/Programs/WINWORD.EXE")\" /n"
# zep reads the startup folder of Word 2002 and later here, trovix that of
# Word's own version.
for version in 10.0 11.0; do
  set_value "HKCU\\Software\\Microsoft\\Office\\$version\\Word\\Options" STARTUP-PATH "$(windows_path "$office/Startup")"
done

# What the registry holds of a value (the key's default value for the
# name "@"), as the registry editor exports it (in UTF-16: reg query
# prints in the console's code page, which has no letters for most of the
# name).
registry_text() {  # key name
  rm -f "$scratch/value.reg"
  "$WINELOADER" regedit /E "$(windows_path "$scratch/value.reg")" "$1" >/dev/null 2>&1 </dev/null
  python3 - "$scratch/value.reg" "$2" <<'PY'
import re, sys
try:
    text = open(sys.argv[1], encoding="utf-16").read()
except OSError:
    sys.exit(0)
name = "@" if sys.argv[2] == "@" else '"' + re.escape(sys.argv[2]) + '"'
found = re.search(r'^' + name + r'="((?:[^"\\]|\\.)*)"', text, re.M)
if found:
    print(re.sub(r'\\(.)', r'\1', found.group(1)))
PY
}
option() { registry_text 'HKEY_CURRENT_USER\Software\Hollenbrake\Tessaline\Options' "$1"; }
[ "$(option ProgramDir)" = "$(windows_path "$program")" ] || fail "ProgramDir reads back as $(option ProgramDir)"

# Each program a user starts, from the program folder.
starter="$build/test_material/checks/program_start_check.exe"
[ -f "$starter" ] || { echo "not ok - $starter is missing"; exit 1; }
for started in Tessapress.exe:TESSALINE_TESSAPRESS Developer.exe:DD_DIALOG Editor.exe:DD_DIALOG \
  helpdesk.exe:DD_TECHSUPPORT; do
  name=${started%%:*}
  "$WINELOADER" "$starter" "$(windows_path "$program/$name")" "${started#*:}" </dev/null | tr -d '\r' ||
    failures=$((failures + 1))
done
# The loaders: zep's only window is its splash, shown once it has started
# Word (closing Word then ends the loader, whose wait for the kit's panel
# needs keys that Wine does not replay), and it hands the kit project it
# was given to the kit through the Options value ZepAutoOpen; trovix,
# given no document, shows its loader dialog (closed, it ends without
# starting Word).
kit_project="$projects/kit/manual.zep"
"$WINELOADER" "$starter" "$(windows_path "$program/zep.exe")" DD_SPLASH OpusApp "$(windows_path "$kit_project")" \
  </dev/null | tr -d '\r' || failures=$((failures + 1))
[ "$(option ZepAutoOpen)" = "$(windows_path "$kit_project")" ] ||
  fail "zep handed on the kit project as $(option ZepAutoOpen)"
"$WINELOADER" "$starter" "$(windows_path "$program/trovix.exe")" DD_TROVIXDIALOG </dev/null | tr -d '\r' ||
  failures=$((failures + 1))
# Each registered its document type to open with itself, by its path.
for type in ZEP.Document:zep.exe Trovix.Document:trovix.exe; do
  command=$(registry_text "HKEY_CLASSES_ROOT\\${type%%:*}\\shell\\open\\command" @)
  [ "$command" = "\"$(windows_path "$program/${type#*:}")\" \"%1\"" ] ||
    fail "${type%%:*} opens with $command"
done

# Every format from the project folder, with the console host (the build's
# tool, beside the program folder) in the program folder as its current one.
host="$build/test_material/host/tslhost.exe"
built() {  # project
  local log="$scratch/$(printf '%s' "$1" | tr / _).log"
  if (cd "$program" && "$WINELOADER" "$host" --build "$(windows_path "$projects/$1")" </dev/null) >"$log" 2>&1; then
    echo "ok - built $1: $(tail -n 1 "$log" | tr -d '\r')"
  else
    fail "the build of $1 failed:"
    grep -a -E '^(ERROR|WARNING): ' "$log" | head -n 10 | sed 's/^/  /'
    return 1
  fi
  # A link the build could not follow is a page that leads nowhere.
  if grep -a -q -E "Can't resolve|is not part of the output|No \"JavaHelpSearch\"" "$log"; then
    fail "the build of $1 warns of what it lost:"
    grep -a -E "Can't resolve|is not part of the output|No \"JavaHelpSearch\"" "$log" | head -n 5 | sed 's/^/  /'
  fi
}

# The site: every page's links and pictures lead to files of the site, and
# none to a path of this machine.
if built manual_contents.tsl; then
  python3 - "$projects/manual_contents output" "$scratch/manual_contents.tsl.log" <<'PY' || failures=$((failures + 1))
import html.parser, os, re, sys, urllib.parse

site, log = sys.argv[1], sys.argv[2]
bad = []
# A file a page names that the build said is missing (the example's
# reference chapter shows such a picture) is kept as the page wrote it.
missing = set(re.findall(r'The file "([^"]*)" that "[^"]*" refers to is missing',
                         open(log, encoding="utf-8", errors="replace").read()))


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name in ("href", "src") and value:
                self.links.append(value)


pages = 0
for folder, _, files in os.walk(site):
    for name in files:
        if not name.lower().endswith(".htm"):
            continue
        pages += 1
        path = os.path.join(folder, name)
        parser = Links()
        parser.feed(open(path, encoding="utf-8", errors="replace").read())
        for link in parser.links:
            if re.match(r"(?i)(https?|mailto|javascript|ftp):", link) or link.startswith("#"):
                continue
            if re.match(r"(?i)([a-z]:|file:|\\\\|/)", link):
                bad.append(f"{os.path.relpath(path, site)} links to {link}, a path of this machine")
                continue
            target = urllib.parse.unquote(link.split("#")[0].split("?")[0])
            if target and target not in missing and not os.path.exists(os.path.join(folder, target)):
                bad.append(f"{os.path.relpath(path, site)} links to {link}, which the site does not hold")
for line in bad:
    print("not ok - " + line)
if pages == 0:
    print("not ok - the site holds no page")
    sys.exit(1)
if not bad:
    print(f"ok - the {pages} pages of the site link to its own files")
sys.exit(1 if bad else 0)
PY
fi

# Compiled HTML Help, read as a viewer reads it: its pages, links,
# contents and a search.
if built manual_chm.tsl; then
  /usr/bin/python3 "$source/plugins/output/modchm/tests/chm_reader_check.py" \
    "$projects/manual_chm output/manual_chm.chm" --missing reference_files/image001.png \
    --search "licence=Installing Tessaline.htm" || fail "the compiled help does not read back"
fi

# JavaHelp, loaded by JavaHelp's own classes, its search database too.
if built manual_javahelp.tsl; then
  (cd "$projects/manual_javahelp output" &&
    java -Djava.awt.headless=true -cp "$javahelp" \
      "$source/plugins/output/modjavahelp/tests/HelpSetCheck.java" manual_javahelp.hs title=manual_javahelp \
      home=default.htm "search=licence:Installing Tessaline.htm") || fail "the help set does not read back"
fi

# Help 2: the stand-in compiler checked the collection files and names
# them in the title it writes.
if built manual_help2.tsl; then
  title="$projects/manual_help2 output/manual_help2.HxS"
  if [ -s "$title" ] && grep -a -q "manual_help2.HxC" "$title"; then
    echo "ok - the Help 2 title names its collection"
  else
    fail "the Help 2 title $title is missing or names no collection"
  fi
fi

# The builds name the program folder as they found it, in the system's
# wide texts: the next program started finds it again.
[ "$(option ProgramDir)" = "$(windows_path "$program")" ] ||
  fail "after the builds ProgramDir reads back as $(option ProgramDir)"

[ $failures -eq 0 ] && echo "ok - the programs start and every format builds from folders named in any script"
exit $((failures > 0))
