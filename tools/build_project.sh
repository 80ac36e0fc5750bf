#!/usr/bin/env bash
# Builds a publishing project (.tsl) or kit project (.zep) with the suite's
# console host under Wine, as Tessapress's Build > Compile builds it, and
# says where its start page is. Uses the build that runs on this machine
# (tools/run.sh makes it) and a Wine session of its own unless one runs.
#   tools/build_project.sh <project>
set -euo pipefail
. "$(dirname "$0")/common.sh"
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: tools/build_project.sh <project.tsl|project.zep> (an existing file)" >&2
  exit 2
fi
project=$(realpath "$1")
arch=$(tsl_test_arch)
bin="$tsl_build/$arch/bin"
# The console host is the build's tool, not a program of the suite: it
# lies in the test material beside the program folder.
host="$tsl_build/$arch/test_material/host/tslhost.exe"
[ -f "$host" ] || { echo "build_project: $(tsl_shown "$host") is missing; tools/run.sh builds it" >&2; exit 1; }
if [ -z "${WINELOADER:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  . "$tsl_root/tools/wine-session.sh"
  trap tsl_session_stop EXIT
  tsl_session_start "$tsl_build/$arch" "$arch" >/dev/null 2>&1
fi
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
status=0
(cd "$bin" && "$WINELOADER" "$host" --build "$(windows_path "$project")" </dev/null) || status=$?
if [ $status -ne 0 ]; then
  echo "build_project: the build of $project failed" >&2
  exit $status
fi
# A project that names no output folder builds into "Output files" beside
# it. What to open there depends on the engine the project chose: a site's
# start page, or the one file a compiled format makes, named after the
# project.
python3 - "$project" <<'PY'
import os, re, sys
project = sys.argv[1]
data = open(project, "rb").read()
# As the suite reads a project: UTF-8 where its declaration says so (or a
# mark does), else the ANSI code page its older files were written in.
utf8 = data.startswith(b"\xef\xbb\xbf") or re.match(rb'<\?xml[^>]*encoding="utf-8"', data, re.I)
text = data.decode("utf-8-sig" if utf8 else "cp1252", "replace")
properties = re.search(r'<global-properties\b[^>]*>', text)
properties = properties.group(0) if properties else ""


def attribute(name):
    found = re.search(r'\s' + name + r'="([^"]*)"', properties)
    return found.group(1) if found else ""


base = os.path.dirname(project)
folder = attribute("src")
folder = folder.replace("%base%", base).replace("\\", "/") if folder else os.path.join(base, "Output files")
stem = os.path.splitext(os.path.basename(project))[0]
# The engines by their module numbers: compiled HTML Help, Help 2, JavaHelp.
made = {"3": ("Compiled help", stem + ".chm", "open it in xchm"),
        "5": ("Help 2 title", stem + ".HxS", "a Help 2 viewer opens it"),
        "8": ("Help set", stem + ".hs",
              "open it with java -cp /usr/share/java/jhall.jar tools/HelpSetViewer.java")}
what, name, how = made.get(attribute("module"), ("Start page", (attribute("name") or "default") +
                                                 (attribute("ext") or ".htm"), "open it in a browser"))
path = os.path.join(folder, name)
# A kit project (.zep) keeps its folder and start page in records of its
# own; this names the usual ones and does not look for them.
if project.lower().endswith(".tsl") and not os.path.exists(path):
    sys.exit(f"build_project: the build reported success, but {path} is missing")
print(f"{what}: {path} ({how})")
PY