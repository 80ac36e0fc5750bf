#!/usr/bin/env bash
# tools/new_project.sh as an author runs it on pages in four encodings: a
# Shift_JIS page, a windows-1251 page, a UTF-8 page and a page whose title
# is written as character references, in a folder named in another script.
# Each title must stand in the project as the page shows it, the project
# must say the encoding it is written in, and the site
# tools/build_project.sh builds of it must show each title in its contents.
# Then a run cut short (the file size limit stops its writing) must leave
# nothing behind, so that the same command run again makes the project.
#   new_project_check.sh <source folder>
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pages="$scratch/pages"
mkdir -p "$pages"
python3 - "$pages" <<'PY'
import sys
# Name, bytes of the page, and the title as the page shows it.
pages = {
    "sjis.htm": ("shift_jis", "<title>日本語の手引き</title>", "見出し"),
    "cyrillic.htm": ("windows-1251", "<title>Игры с природой</title>", "Обзор"),
    "utf8.htm": ("utf-8", "<title>Übung für José</title>", "Erste Schritte"),
    "references.htm": ("us-ascii", "<title>&#1048;&#1075;&#1088;&#1099; &amp; &#x65E5;&#x672C;</title>",
                       "Ссылки"),
}
for name, (charset, title, heading) in pages.items():
    codec = "ascii" if charset == "us-ascii" else charset
    text = ('<html><head><meta http-equiv=Content-Type content="text/html; charset=' + charset + '">' +
            title + '</head><body><h1 class=MsoNormal>' +
            (heading if codec != "ascii" else "".join(f"&#{ord(c)};" for c in heading)) +
            '</h1><p>Text.</p></body></html>\n')
    open(f"{sys.argv[1]}/{name}", "wb").write(text.encode(codec))
PY
titles=("日本語の手引き" "Игры с природой" "Übung für José" "Игры & 日本")
folder="$scratch/Обзор"
project="$folder/help.tsl"
if ! bash "$source/tools/new_project.sh" "$project" "$pages/sjis.htm" "$pages/cyrillic.htm" "$pages/utf8.htm" \
    "$pages/references.htm" >"$scratch/new.log" 2>&1; then
  echo "not ok - new_project.sh failed on the four pages:"
  sed 's/^/  /' "$scratch/new.log"
  exit 1
fi
python3 - "$project" "${titles[@]}" <<'PY'
import sys
import xml.etree.ElementTree as tree
project, titles = sys.argv[1], sys.argv[2:]
data = open(project, "rb").read()
if not data.startswith(b'<?xml version="1.0" encoding="utf-8"?>'):
    sys.exit(f"not ok - the project does not say it is UTF-8: {data[:60]!r}")
found = [item.get("title") for item in tree.fromstring(data).iter("toc-item")]
if found != titles:
    sys.exit(f"not ok - the project's titles are {found}, the pages' are {titles}")
print("ok - the project holds each page's title and says its encoding")
PY

if ! bash "$source/tools/build_project.sh" "$project" >"$scratch/build.log" 2>&1; then
  echo "not ok - the project new_project.sh made does not build:"
  sed 's/^/  /' "$scratch/build.log"
  exit 1
fi
python3 - "$folder/Output files" "${titles[@]}" <<'PY'
import html.parser, os, sys
site, titles = sys.argv[1], sys.argv[2:]


class Entries(html.parser.HTMLParser):
    """The texts of the links of a page, as a browser shows them."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.entries, self.text = [], None

    def handle_starttag(self, tag, attributes):
        if tag == "a":
            self.text = ""

    def handle_data(self, data):
        if self.text is not None:
            self.text += data

    def handle_endtag(self, tag):
        if tag == "a" and self.text is not None:
            self.entries.append(" ".join(self.text.split()))
            self.text = None


# The contents page of the site's contents frame (the layout's contents
# style without script) lists each document by its title.
entries = set()
for folder, _, names in os.walk(site):
    for name in names:
        if name.lower().startswith("tsltoc") and name.endswith(".htm"):
            reader = Entries()
            reader.feed(open(os.path.join(folder, name), "rb").read().decode("utf-8"))
            entries.update(reader.entries)
if not entries:
    sys.exit(f"not ok - the build made no contents page in {site}")
missing = [title for title in titles if title not in entries]
if missing:
    sys.exit(f"not ok - the site's contents do not show {missing}; they show {sorted(entries)}")
print("ok - the built site's contents show every title")
PY

# Cut short: the file size limit lets the writing fail midway, as a full
# disk would. Nothing of the run may stay.
cut="$scratch/cut/Übung/help.tsl"
if (ulimit -f 1; bash "$source/tools/new_project.sh" "$cut" "$pages/cyrillic.htm") >"$scratch/cut.log" 2>&1; then
  echo "not ok - new_project.sh reported success though it could not write the project"
  exit 1
fi
if [ -e "$scratch/cut" ]; then
  echo "not ok - the cut run left behind:"
  find "$scratch/cut" | sed 's/^/  /'
  exit 1
fi
grep -q "can't write $cut" "$scratch/cut.log" || { echo "not ok - the cut run did not say why:"; cat "$scratch/cut.log"; exit 1; }
if ! bash "$source/tools/new_project.sh" "$cut" "$pages/cyrillic.htm" >"$scratch/again.log" 2>&1; then
  echo "not ok - new_project.sh run again after the cut run failed:"
  sed 's/^/  /' "$scratch/again.log"
  exit 1
fi
echo "ok - a cut run leaves nothing behind and the next run makes the project"
