#!/usr/bin/env bash
# Makes a publishing project from Word pages (documents Word saved as "Web
# Page", .htm): each page becomes a document of the contents, in the order
# given, its headings the topics (Heading 1 at the first level, Heading 2
# below it), laid out as a site with contents, index and full-text search
# in a frame beside the topics (the window layout "Contents and topic" of
# the global catalogue that ships). The project builds into "Output files"
# beside it. Refuses to replace a project that exists. Each page's title is
# read in the page's own encoding (its byte-order mark or declared charset:
# Shift_JIS, windows-1251, UTF-8...; character references decoded), and
# the project is written in UTF-8, as its declaration says. A run that
# fails leaves nothing behind: no project file, no folder it made.
#   tools/new_project.sh <project.tsl> <page.htm> [<page.htm> ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: tools/new_project.sh <project.tsl> <page.htm> [<page.htm> ...]" >&2
  exit 2
fi
python3 - "$root" "$@" <<'PY'
import codecs, html, os, re, shlex, sys, tempfile

root, project, pages = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3:]
if not project.lower().endswith(".tsl"):
    sys.exit(f"new_project: {project} is not a .tsl file")
if os.path.exists(project):
    sys.exit(f"new_project: {project} exists; choose another name")
layout = os.path.join(root, "apps", "options_folders", "GlobalCatalogs", "Tessaline", "window layouts",
                      "Contents and topic.tsl")
# The layout declares iso-8859-1, which the suite reads as the ANSI code
# page; the project made of it is UTF-8 and says so.
text = open(layout, encoding="cp1252").read()
text, declared = re.subn(r'^<\?xml version="1.0" encoding="[^"]*"\?>', '<?xml version="1.0" encoding="utf-8"?>', text)
if declared != 1:
    sys.exit(f"new_project: {layout} does not start with an XML declaration")
folder = os.path.dirname(project)


def windows_path(path):
    """The page as the project names it: inside the project's folder
    relative to it (%base%), else as Wine sees the Linux path."""
    path = os.path.abspath(path)
    if path.startswith(folder + os.sep):
        return "%base%\\" + os.path.relpath(path, folder).replace("/", "\\")
    return "Z:" + path.replace("/", "\\")


def page_encoding(data):
    """The Python codec of a page's bytes, as the suite reads a page: its
    byte-order mark, else the charset its meta element or XML declaration
    names, else UTF-8 when the bytes are UTF-8, else Windows-1252 (the ANSI
    code page the suite runs with)."""
    for mark, codec in ((codecs.BOM_UTF8, "utf-8-sig"), (codecs.BOM_UTF16_LE, "utf-16"),
                        (codecs.BOM_UTF16_BE, "utf-16")):
        if data.startswith(mark):
            return codec
    head = data[:4096]
    found = (re.search(rb"<meta[^>]*charset\s*=\s*[\"']?\s*([A-Za-z0-9_.:-]+)", head, re.I) or
             re.search(rb"<\?xml[^>]*encoding\s*=\s*[\"']([A-Za-z0-9_.:-]+)", head, re.I))
    if found:
        try:
            return codecs.lookup(found.group(1).decode("ascii")).name
        except LookupError:
            print(f"new_project: {found.group(1).decode('ascii')} is no encoding this script knows; "
                  "the title is read as UTF-8 or Windows-1252", file=sys.stderr)
    try:
        data.decode("utf-8")
        return "utf-8"
    except UnicodeDecodeError:
        return "cp1252"


def title_of(page):
    data = open(page, "rb").read()
    page_text = data.decode(page_encoding(data), "replace")
    found = re.search(r"<title>(.*?)</title>", page_text, re.S | re.I)
    name = found.group(1).strip() if found else ""
    return html.unescape(re.sub(r"\s+", " ", name)) or os.path.splitext(os.path.basename(page))[0]


def attribute(value):
    """An attribute's text as the suite writes it: control characters and
    the markup characters as decimal references, which its reader decodes
    (it takes "&amp;" as written, not as "&")."""
    return "".join(f"&#{ord(c)};" if ord(c) < 32 or c in '"&<>' else c for c in value)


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
data = text.encode("utf-8")

# The project appears whole or not at all: it is written beside its name
# and then linked to it, which fails rather than replaces a file of that
# name made meanwhile; whatever the run made is removed when it fails.
made = []
written = None
try:
    missing = folder
    while missing and not os.path.isdir(missing):
        made.append(missing)
        missing = os.path.dirname(missing)
    os.makedirs(folder, exist_ok=True)
    handle, written = tempfile.mkstemp(dir=folder, prefix=".new_project-", suffix=".tmp")
    # mkstemp makes a file only its owner reads; the project is made as
    # any other file of the author's.
    mask = os.umask(0)
    os.umask(mask)
    os.chmod(written, 0o666 & ~mask)
    with os.fdopen(handle, "wb") as out:
        out.write(data)
        out.flush()
        os.fsync(out.fileno())
    os.link(written, project)
except OSError as error:
    if written and os.path.exists(written):
        os.unlink(written)
    for made_folder in made:
        try:
            os.rmdir(made_folder)
        except OSError:
            pass
    if isinstance(error, FileExistsError) and error.filename2 == project:
        sys.exit(f"new_project: {project} exists; choose another name")
    sys.exit(f"new_project: can't write {project}: {error.strerror or error}")
os.unlink(written)
# The hint is a command to paste: the path quoted as the shell reads it
# (a folder "My help" or "C# 100% &" would otherwise split or end it).
print(f"Made {project} with {len(pages)} documents; build it with tools/build_project.sh {shlex.quote(project)}")
PY
