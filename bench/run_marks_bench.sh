#!/usr/bin/env bash
# How a build grows with the index entries (XE fields), bookmarks and
# footnotes of one Word page: for each kind and each count, makes a page
# holding that many (tools/new_project.sh makes its project, the site with
# contents, index and search), builds it with the console host and prints
# the build's seconds and the host's peak memory, the growth per doubling
# beside them. A build is linear when each doubling costs about twice.
# Not part of CI.
#   bench/run_marks_bench.sh [counts...]     (default 12500 25000 50000 100000)
#   TSL_MARKS_KINDS="index bookmarks" bench/run_marks_bench.sh 100000
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(12500 25000 50000 100000)
kinds=(${TSL_MARKS_KINDS:-index bookmarks footnotes})
arch=$(tsl_test_arch)
host="$tsl_build/$arch/test_material/host/tslhost.exe"
bin="$tsl_build/$arch/bin"
[ -f "$host" ] || { echo "no $host: build the tree first (TSL_BUILD_TARGET=all)" >&2; exit 1; }
. "$tsl_root/tools/wine-session.sh"
trap 'tsl_session_stop; rm -rf "$scratch"' EXIT
tsl_session_start "$tsl_build/$arch" "$arch" >/dev/null 2>&1
scratch=$(mktemp -d)
log="$tsl_build/$arch/logs/marks_bench.txt"
mkdir -p "$(dirname "$log")"
: >"$log"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$log"

# One Word page with n marks of a kind under a heading each 100 of them
# (a topic holds up to 128 index entries), as Word saves them.
make_page() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
kind, n, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
field = ("<!--[if supportFields]><span style='mso-element:field-begin'></span> XE &quot;Entry {0:06d}&quot; "
         "<![endif]--><!--[if supportFields]><span style='mso-element:field-end'></span><![endif]-->")
out = ["<html><head><meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
       "<title>Marks</title><style>h1 {mso-outline-level:1;}</style></head><body lang=EN-US>"]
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

for kind in "${kinds[@]}"; do
  previous=
  for n in "${counts[@]}"; do
    folder="$scratch/$kind-$n"
    mkdir -p "$folder"
    make_page "$kind" "$n" "$folder/marks.htm"
    "$tsl_root/tools/new_project.sh" "$folder/marks.tsl" "$folder/marks.htm" >/dev/null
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
    previous=$seconds
    rm -rf "$folder"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$log"
