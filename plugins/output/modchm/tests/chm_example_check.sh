#!/bin/sh
# Reads back the example's compiled help that chm_build_test left in the
# artifacts folder: chmls lists every topic page, the contents and the index
# file; the extracted contents file has the build's contents tree; the
# extracted pages open in headless Chromium with no broken link between
# them. Arguments: the artifacts folder, this tests folder, tools/browser.
set -eu
site=$1
tests=$2
browser=$3
chm="$site/manual_chm.chm"
[ -s "$chm" ] || { echo "no compiled file $chm: did chm_build_test run?"; exit 1; }
command -v chmls >/dev/null || { echo "chmls is missing (tools/setup.sh installs fp-utils)"; exit 1; }

listing=$(chmls -n list "$chm")
missing=0
while IFS= read -r name; do
  [ -n "$name" ] || continue
  if ! printf '%s\n' "$listing" | grep -qxF "/$name"; then
    echo "not in the compiled file: $name"
    missing=1
  fi
done <"$tests/chm_example_files.txt"
[ $missing -eq 0 ] || exit 1
echo "ok - chmls lists every topic page, the contents and the index file"

extracted="$site/extracted"
rm -rf "$extracted"
mkdir -p "$extracted"
chmls extractall "$chm" "$extracted" >/dev/null 2>&1

# The contents tree: one line per entry, indented by its depth, with its
# name and page, read from the extracted contents file.
tree=$(awk '
  /<ul>/ { depth++ }
  /<\/ul>/ { depth-- }
  /<param name="Name"/ { match($0, /value="[^"]*"/); name = substr($0, RSTART + 7, RLENGTH - 8) }
  /<param name="Local"/ {
    match($0, /value="[^"]*"/)
    printf "%*s%s | %s\n", 2 * (depth - 1), "", name, substr($0, RSTART + 7, RLENGTH - 8)
  }' "$extracted/manual_chm.hhc")
if [ "$tree" != "$(cat "$tests/chm_example_contents.txt")" ]; then
  echo "the compiled contents differ from the build's contents tree:"
  printf '%s\n' "$tree" | diff "$tests/chm_example_contents.txt" - || true
  exit 1
fi
echo "ok - the compiled contents file has the build's contents tree"

# The example's reference chapter shows a picture whose file is not there
# (the build warns; the page keeps the chapter's reference).
node "$browser/check_site.js" --root "$extracted" --start "Installing Tessaline.htm" \
  --missing reference_files/image001.png --artifacts "$site/browser"
