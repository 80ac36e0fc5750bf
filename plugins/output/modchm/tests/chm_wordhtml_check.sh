#!/bin/sh
# Reads back the compiled helps chm_wordhtml_test made of the pages Word
# saved, as a viewer does (chm_reader_check.py): every link of every page
# leads to a stored file and anchor (the pictures and pages the build named
# as missing aside: they are not kept beside the saved pages), and the
# search finds the words of the page's own language: every word of the
# English and French pages, accented ones included, and Chinese words of
# the Chinese page.
# Arguments: the artifacts folder chm_wordhtml, this tests folder.
set -eu
site=$1
tests=$2
found=0
failed=0
for chm in "$site"/*.chm; do
  [ -s "$chm" ] || continue
  found=$((found + 1))
  name=$(basename "$chm" .chm)
  echo "== $name"
  set -- "$chm" --missing-from "$site/$name.log"
  case $name in
    zh_*) set -- "$@" --language 0x804=cp936 --search "修改=客户端.htm" --search "信息=服务器端.htm" \
            --search "启动=服务器端.htm" ;;
    fr_pleiades*) set -- "$@" --language 0x40c=cp1252 --every-word cp1252 ;;
    *) set -- "$@" --every-word cp1252 ;;
  esac
  /usr/bin/python3 "$tests/chm_reader_check.py" "$@" || failed=1
done
# Seven pages alone and the French and English ones together.
[ "$found" -ge 8 ] || { echo "FAIL: $found compiled helps in $site: did chm_wordhtml_test run?"; exit 1; }
exit $failed
