#!/usr/bin/env bash
# How a build grows with the index entries (XE fields), bookmarks and
# footnotes of one Word page, and with the rules of its style sheet: for
# each kind and each count, makes a page holding that many (tools/new_project.sh makes its project, the site with
# contents, index and search), builds it with the console host and prints
# the build's seconds and the host's peak memory, the growth per doubling
# beside them. A build is linear when each doubling costs about twice.
# After each build, in the same run, the floor of its output
# (output_floor_bench): the same folders, names and sizes made with bare
# file calls. TSL_MARKS_CONTENTS=plain drops the contents frame (DeftTOC's,
# which tools/new_project.sh lays out) so that the build writes no
# contents, index or search pages. Not part of CI.
#   bench/run_marks_bench.sh [counts...]     (default 12500 25000 50000 100000)
#   TSL_MARKS_KINDS="index bookmarks" bench/run_marks_bench.sh 100000
#   TSL_MARKS_KINDS=rules bench/run_marks_bench.sh 100000   (a sheet of that
#     many rules, 1,000 paragraphs each of one of its classes)
#   TSL_MARKS_CONTENTS=plain bench/run_marks_bench.sh 25000
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(12500 25000 50000 100000)
kinds=(${TSL_MARKS_KINDS:-index bookmarks footnotes})
contents=${TSL_MARKS_CONTENTS:-deft}
case $contents in deft | plain) ;; *) echo "TSL_MARKS_CONTENTS is deft or plain, not $contents" >&2; exit 2 ;; esac
arch=$(tsl_test_arch)
host="$tsl_build/$arch/test_material/host/tslhost.exe"
bin="$tsl_build/$arch/bin"
[ -f "$host" ] || { echo "no $host: build the tree first (TSL_BUILD_TARGET=all)" >&2; exit 1; }
[ -f "$bin/output_floor_bench.exe" ] || { echo "no $bin/output_floor_bench.exe: build it first" >&2; exit 1; }
. "$tsl_root/tools/wine-session.sh"
trap 'tsl_session_stop; rm -rf "$scratch"' EXIT
tsl_session_start "$tsl_build/$arch" "$arch" >/dev/null 2>&1
scratch=$(mktemp -d)
log="$tsl_build/$arch/logs/marks_bench.txt"
mkdir -p "$(dirname "$log")"
: >"$log"
echo "contents: $contents; load before: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$log"

# One Word page with n marks of a kind under a heading each 100 of them
# (a topic holds up to 128 index entries), as Word saves them; for rules,
# a style sheet of n paragraph classes and 1,000 paragraphs that use them.
make_page() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
kind, n, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
field = ("<!--[if supportFields]><span style='mso-element:field-begin'></span> XE &quot;Entry {0:06d}&quot; "
         "<![endif]--><!--[if supportFields]><span style='mso-element:field-end'></span><![endif]-->")
out = ["<html><head><meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
       "<title>Marks</title><style>h1 {mso-outline-level:1;}</style></head><body lang=EN-US>"]
if kind == "rules":
    out[0] = out[0].replace("</style>", "".join("\np.Style%06d {margin:0cm; font-size:%dpt;}" % (i, 8 + i % 10)
                                                for i in range(n)) + "\n</style>")
    for i in range(1000):
        if i % 100 == 0:
            out.append("<h1>Part %d</h1>\n" % (i // 100))
        out.append("<p class=Style%06d>Paragraph %d.</p>\n" % (i * 97 % n, i))
    n = 0
for i in range(n):
    if i % 100 == 0:
        out.append("<h1>Part %d</h1>\n<p class=MsoNormal>" % (i // 100))
    if kind == "index":
        out.append("word" + field.format(i) + " ")
    elif kind == "bookmarks":
        out.append("<a name=\"mark%06d\"></a>word " % i)
    else:
        out.append("note<a style='mso-footnote-id:ftn%d' href=\"#_ftn%d\" name=\"_ftnref%d\">"
                   "<span class=MsoFootnoteReference>[%d]</span></a> " % (i + 1, i + 1, i + 1, i + 1))
    if i % 100 == 99:
        out.append("</p>\n")
out.append("</p>\n")
if kind == "footnotes":
    out.append("<div style='mso-element:footnote-list'><![if !supportFootnotes]><br clear=all><![endif]>\n")
    for i in range(n):
        out.append("<div style='mso-element:footnote' id=ftn%d><p class=MsoFootnoteText>"
                   "<a style='mso-footnote-id:ftn%d' href=\"#_ftnref%d\" name=\"_ftn%d\">[%d]</a> "
                   "Note %d.</p></div>\n" % (i + 1, i + 1, i + 1, i + 1, i + 1, i + 1))
    out.append("</div>\n")
out.append("</body></html>\n")
open(path, "w", encoding="utf-8").write("".join(out))
PY
}

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# The project without its contents frame: the topics' frame alone.
drop_contents() {
  python3 - "$1" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
text, dropped = re.subn(r'\s*<frame name="toc"[^>]*/>\s*<properties>.*?</properties>', "", text, count=1, flags=re.S)
if dropped != 1:
    sys.exit(f"no contents frame in {path}")
text = text.replace('percent="75"', 'percent="100"', 1)
open(path, "w", encoding="utf-8").write(text)
PY
}

for kind in "${kinds[@]}"; do
  previous=
  for n in "${counts[@]}"; do
    folder="$scratch/$kind-$n"
    mkdir -p "$folder"
    make_page "$kind" "$n" "$folder/marks.htm"
    "$tsl_root/tools/new_project.sh" "$folder/marks.tsl" "$folder/marks.htm" >/dev/null
    [ "$contents" = deft ] || drop_contents "$folder/marks.tsl"
    start=$(date +%s.%N)
    status=0
    (cd "$bin" && /usr/bin/time -f '%M' -o "$folder/peak" "$WINELOADER" "$host" --build \
      "$(windows_path "$folder/marks.tsl")" </dev/null >"$folder/build.log" 2>&1) || status=$?
    end=$(date +%s.%N)
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
    peak=$(awk '{ printf "%.0f", $1 / 1024 }' "$folder/peak")
    pages=$(find "$folder/Output files" -maxdepth 1 -type f | wc -l)
    growth=
    [ -n "$previous" ] && growth=$(awk -v a="$previous" -v b="$seconds" 'BEGIN { printf "; growth %.2fx", b / a }')
    echo "$kind $n: $seconds s, peak $peak MB, $pages files in the output, exit $status$growth" | tee -a "$log"
    (cd "$bin" && "$WINELOADER" ./output_floor_bench.exe "$(windows_path "$folder/Output files")" \
      "$(windows_path "$scratch/floor")" </dev/null 2>&1) | sed 's/^/  /' | tee -a "$log"
    previous=$seconds
    rm -rf "$folder"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$log"
