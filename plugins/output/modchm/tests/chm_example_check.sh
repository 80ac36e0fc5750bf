#!/bin/sh
# Reads back the example's compiled help that chm_build_test left in the
# artifacts folder: chmls lists every topic page, the contents and the index
# file; chmlib opens it as a viewer does (chm_reader_check.py): the pages'
# pictures and links resolve inside it, the contents have the build's
# contents tree, and a search for each word of a page's text finds that page.
# Arguments: the artifacts folder, this tests folder.
set -eu
site=$1
tests=$2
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

# The compiled file read as a viewer reads it, through chmlib: the names
# its pages and contents use, the contents tree, and full-text search for
# words of page bodies. The example's reference chapter shows a picture
# whose file is not there (the build warns; the page keeps the chapter's
# reference).
/usr/bin/python3 "$tests/chm_reader_check.py" "$chm" --contents "$tests/chm_example_contents.txt" \
  --missing reference_files/image001.png \
  --search "licence=Installing Tessaline.htm" --search "open=Keyboard shortcuts.htm" --search "engine=Words used in this manual.htm" \
  --every-word cp1252
