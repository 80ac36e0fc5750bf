#!/bin/sh
# Reads back the two compiled files chm_build_test made of one project built
# twice into the same folder: chmlib (chmls) must list the same files in
# both, among them the menu bar's scripts and the picture its drop-downs
# show, and the toolbar's drawn buttons and script.
# Argument: the artifacts folder.
set -eu
first="$1/chm_rebuild_first/manual_chm.chm"
second="$1/chm_rebuild_second/manual_chm.chm"
for chm in "$first" "$second"; do
  [ -s "$chm" ] || { echo "no compiled file $chm: did chm_build_test run?"; exit 1; }
done
command -v chmls >/dev/null || { echo "chmls is missing (tools/setup.sh installs fp-utils)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmls -n list "$first" | sort >"$work/first"
chmls -n list "$second" | sort >"$work/second"
status=0
for pattern in '^/Images/MenuNoImage\.gif$' '^/Images/TslButtonHomeOff_Home_.*\.gif$' \
  '^/menubar_.*\.js$' '^/menupopups_.*\.js$' '^/menubar_.*\.css$' '^/TessalineToolbar\.js$'; do
  grep -q "$pattern" "$work/first" || { echo "the first build's compiled file lacks $pattern"; status=1; }
done
if ! diff -u "$work/first" "$work/second"; then
  echo "the rebuild's compiled file differs from the first build's"
  status=1
fi
[ $status -ne 0 ] || echo "ok - a rebuild compiles every file the first build compiled"
exit $status
