#!/bin/sh
# Writes a project of 300 pages (a directory of several chunks), compiles it
# with chmcmd, runs the full-text step after it as hha.dll does, and reads
# the compiled file back through chmlib: every page the project lists is
# listed when chmlib lists the files, not only found by its name.
#   chm_directory_check.sh <full-text step> <scratch folder>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
step=$(realpath "$1")
scratch=$2
pages=300
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch"
{
  printf '[OPTIONS]\r\nCompiled file=help.chm\r\nContents file=help.hhc\r\nDefault topic=page1.htm\r\n'
  printf 'Full-text search=Yes\r\nLanguage=0x409 English (United States)\r\nTitle=Pages\r\n\r\n[FILES]\r\n'
  n=1
  while [ $n -le $pages ]; do printf 'page%d.htm\r\n' $n; n=$((n + 1)); done
} >help.hhp
{
  printf '<html><body><ul>\n'
  n=1
  while [ $n -le $pages ]; do
    printf '<html><head><title>Page %d</title></head><body><p>Words of page %d</p></body></html>\n' $n $n >page$n.htm
    printf '<li><object type="text/sitemap">\n<param name="Name" value="Page %d">\n<param name="Local" value="page%d.htm">\n</object>\n' $n $n
    n=$((n + 1))
  done
  printf '</ul></body></html>\n'
} >help.hhc
chmcmd help.hhp >chmcmd.log 2>&1 || { cat chmcmd.log; echo "FAIL: chmcmd could not compile the project"; exit 1; }
/usr/bin/python3 "$step" help.hhp
exec /usr/bin/python3 "$here/chm_reader_check.py" help.chm --project help.hhp --search "words=page1.htm"
