#!/bin/sh
# Compiles the contents and index files of the site chm_contents_site_test
# wrote (the HTML Help ActiveX contents style) with chmcmd, as the control
# reads the same sitemap files: every page the contents file names is
# compiled in, and chmls reads the contents back with the build's entries.
# Argument: the site's folder.
set -eu
site=$1
[ -s "$site/manual_hh.hhc" ] || { echo "no contents file in $site: did chm_contents_site_test run?"; exit 1; }
command -v chmcmd >/dev/null || { echo "chmcmd is missing (tools/setup.sh installs fp-utils)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$site"/. "$work"/
cd "$work"
pages=$(sed -n 's/.*<param name="Local" value="\([^"#]*\)[^"]*">.*/\1/p' manual_hh.hhc | grep -v '^[a-z]*:' | sort -u)
[ -n "$pages" ] || { echo "the contents file names no page"; exit 1; }
{
  printf '[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=check.chm\r\n'
  printf 'Contents file=manual_hh.hhc\r\nIndex file=manual_hh.hhk\r\n'
  printf 'Default topic=%s\r\n\r\n[FILES]\r\n' "$(printf '%s\n' "$pages" | head -n1)"
  printf '%s\n' "$pages" | sed 's/$/\r/'
} >check.hhp
chmcmd check.hhp >chmcmd.log 2>&1 || { cat chmcmd.log; echo "chmcmd failed"; exit 1; }
[ -s check.chm ] || { cat chmcmd.log; echo "no compiled file"; exit 1; }
listing=$(chmls -n list check.chm)
printf '%s\n' "$pages" | while IFS= read -r page; do
  printf '%s\n' "$listing" | grep -qxF "/$page" || { echo "not compiled in: $page"; exit 1; }
done
for file in manual_hh.hhc manual_hh.hhk; do
  printf '%s\n' "$listing" | grep -qxF "/$file" || { echo "not compiled in: $file"; exit 1; }
done
echo "ok - chmcmd compiles the contents style's contents and index files and every page they name"
chmls extract check.chm /manual_hh.hhc compiled.hhc >/dev/null 2>&1
grep -q '<param name="Name" value="Installing Tessaline">' compiled.hhc ||
  { echo "the compiled contents file lacks the build's entries"; exit 1; }
echo "ok - the compiled contents file holds the build's entries"
