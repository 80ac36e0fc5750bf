#!/usr/bin/env bash
# The program folder as a user gets it: lists what it holds, a table by
# what each part is for, and packs it into a zip, the folder as a user
# copies it to Windows. Only the programs and libraries the build lists as
# shipped (shipped_modules.txt beside bin) go in, with every other file of
# the folder (help files, runtime scripts and pictures, the Options
# folders, the Trovix manual); test programs and the console host stay out.
#   program_folder.sh <build folder of the deliverables> <zip to make>
set -euo pipefail
build=$1
zip=$2
bin="$build/bin"
shipped="$build/shipped_modules.txt"
[ -f "$shipped" ] || { echo "program_folder: $shipped is missing; build the deliverables first" >&2; exit 1; }

start="tools/start.sh"
row() { printf '  %-22s %s\n' "$1" "$2"; }
has() { [ -e "$bin/$1" ]; }

echo "Program folder: $bin"
echo "Programs a user starts (under Wine, from this machine):"
row Tessapress.exe "publishing projects: $start Tessapress.exe [project.tsl]"
row Developer.exe "catalog designer, full design: $start Developer.exe"
row Editor.exe "catalog designer, editing: $start Editor.exe (needs a company catalog)"
row helpdesk.exe "support request form: $start helpdesk.exe"
row zep.exe "starts Word with the kit: $start zep.exe [document.doc] (needs Word)"
row trovix.exe "starts Word with Trovix: $start trovix.exe [document.doc] (needs Word)"
echo "Add-ins Word loads (through the macros of their Word templates):"
row TslZep.dll "the kit: authoring panel, builds, publishing"
row TslAuthor.dll "Tessaline Author and Project wizards (help: author.chm)"
row TslTrovix.dll "Trovix: one document to online help (help: Trovix.chm, Trovix online manual)"
echo "The base module and the plug-ins it loads from this folder:"
row modbase.dll "the base module: projects, builds, the browser engine"
describe() {
  case "$1" in
    modchm.dll) echo "compiled HTML Help engine" ;;
    modhelp2.dll) echo "Help 2 engine" ;;
    modjavahelp.dll) echo "JavaHelp engine" ;;
    modprint.dll) echo "print engine (through Word)" ;;
    modtrail.dll) echo "pathway footer" ;;
    modtoc.dll) echo "contents, index and search styles, footer bars" ;;
    modtocplus.dll) echo "professional contents styles and the contents control's data files" ;;
    modgallery.dll) echo "photo gallery add-on" ;;
    moddates.dll) echo "date selector add-on" ;;
  esac
}
for module in "$bin"/mod*.dll; do
  name=$(basename "$module")
  [ "$name" = modbase.dll ] && continue
  grep -qx "$name" "$shipped" && row "$name" "$(describe "$name")"
done
row modchmpreview.exe "HTML Help preview, started by modchm"
echo "Contents control and applet:"
row QRTOC.dll "register once on Windows: regsvr32 QRTOC.dll (under Wine: wine regsvr32 QRTOC.dll)"
# What builds with the ActiveX and Java contents copy into their sites, and
# the sites' pages name for the readers' browsers.
for file in ActiveXTessaline/qr.cab JavaTessaline/qr.zip JavaTessaline/qr.cab; do
  if has "$file"; then row "$file" "copied into the sites built with its contents style"; else row "$file" "MISSING"; fi
done
echo "Help, manuals and Options folders:"
for file in Tessapress.chm Developer.chm Editor.chm author.chm Trovix.chm zep.chm author2.chm "Trovix online manual/default.htm" \
  "support request form.txt" CompanyContent GlobalCatalogs; do
  if has "$file"; then row "$file" ""; else row "$file" "MISSING"; fi
done

# The zip: the folder "Tessaline" holding the program folder.
python3 - "$bin" "$shipped" "$zip" <<'PY'
import os, sys, zipfile
bin_folder, shipped_list, target = sys.argv[1:4]
shipped = {line.strip().replace("\\", "/") for line in open(shipped_list) if line.strip()}
def wanted(relative):
    if relative.lower().endswith((".exe", ".dll")):
        return relative in shipped
    return not relative.lower().endswith(".log")
count = 0
partial = target + ".part"
with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as archive:
    for folder, _, files in os.walk(bin_folder):
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, bin_folder).replace(os.sep, "/")
            if wanted(relative):
                archive.write(path, "Tessaline/" + relative)
                count += 1
missing = [name for name in shipped if not os.path.exists(os.path.join(bin_folder, name))]
if missing:
    os.remove(partial)
    sys.exit("program_folder: not built: " + ", ".join(sorted(missing)))
os.replace(partial, target)
print(f"Packed {count} files into {target} (the folder Tessaline, as a user copies it to Windows)")
PY
