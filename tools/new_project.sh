#!/usr/bin/env bash
# Makes a publishing project from Word pages (documents Word saved as "Web
# Page", .htm): each page becomes a document of the contents, in the order
# given, its headings the topics (Heading 1 at the first level, Heading 2
# below it), laid out as a site with contents, index and full-text search
# in a frame beside the topics (the window layout "Contents and topic" of
# the global catalogue that ships). The project builds into "Output files"
# beside it. Refuses to replace a project that exists.
#   tools/new_project.sh <project.tsl> <page.htm> [<page.htm> ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: tools/new_project.sh <project.tsl> <page.htm> [<page.htm> ...]" >&2
  exit 2
fi
python3 - "$root" "$@" <<'PY'
import html, os, re, sys

root, project, pages = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3:]
if not project.lower().endswith(".tsl"):
    sys.exit(f"new_project: {project} is not a .tsl file")
if os.path.exists(project):
    sys.exit(f"new_project: {project} exists; choose another name")
layout = os.path.join(root, "apps", "options_folders", "GlobalCatalogs", "Tessaline", "window layouts",
                      "Contents and topic.tsl")
text = open(layout, encoding="latin-1").read()
folder = os.path.dirname(project)


def windows_path(path):
    """The page as the project names it: inside the project's folder
    relative to it (%base%), else as Wine sees the Linux path."""
    path = os.path.abspath(path)
    if path.startswith(folder + os.sep):
        return "%base%\\" + os.path.relpath(path, folder).replace("/", "\\")
    return "Z:" + path.replace("/", "\\")


def title_of(page):
    data = open(page, "rb").read()
    found = re.search(rb"<title>(.*?)</title>", data, re.S | re.I)
    name = found.group(1).decode("cp1252", "replace").strip() if found else ""
    return html.unescape(re.sub(r"\s+", " ", name)) or os.path.splitext(os.path.basename(page))[0]


def attribute(value):
    return html.escape(value, quote=True)


def page_style(level):
    return (f'          <class tag="h{level}" style="heading {level}">\n'
            '            <headers>\n            </headers>\n            <footers>\n            </footers>\n'
            '            <meta-tags>\n            </meta-tags>\n            <scripts>\n            </scripts>\n'
            '            <page-properties />\n            <properties>\n              <output-filename />\n'
            '              <options />\n              <watermark color="#80000000" tile="3" />\n'
            '            </properties>\n          </class>\n          <properties>\n'
            f'            <action type="#00000005" level="{level}" />\n            <css-rules>\n'
            '            </css-rules>\n            <watermark color="#80000000" tile="3" />\n'
            '          </properties>\n')


items = ""
for page in pages:
    if not os.path.isfile(page):
        sys.exit(f"new_project: there is no page {page}")
    items += (f'      <toc-item title="{attribute(title_of(page))}" module="1" item="5" '
              f'src="{attribute(windows_path(page))}" />\n'
              '      <file-layout>\n        <page-styles>\n' + page_style(1) + page_style(2) +
              '        </page-styles>\n        <para-styles>\n        </para-styles>\n'
              '        <char-styles>\n        </char-styles>\n      </file-layout>\n')
text = text.replace("    <table-of-contents>\n    </table-of-contents>",
                    "    <table-of-contents>\n" + items + "    </table-of-contents>")
os.makedirs(folder, exist_ok=True)
with open(project, "w", encoding="latin-1", newline="") as out:
    out.write(text)
print(f"Made {project} with {len(pages)} documents; build it with tools/build_project.sh {project}")
PY
