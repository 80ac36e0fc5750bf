#!/bin/sh
# Compiles the small project in binary_contents/ (a binary contents that
# links one page twice, an index whose keywords link pages chmcmd lists
# once more each) with chmcmd, runs the full-text step after it as
# hha.dll does, and reads the compiled file back through chmlib: each page
# is one topic, the binary contents and the keywords lead to their pages,
# and a search finds each page once.
#   chm_binary_contents_check.sh <fixture folder> <full-text step> <scratch folder>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
fixture=$1
step=$(realpath "$2")
scratch=$3
for file in help.hhp help.hhc help.hhk first.htm second.htm third.htm; do
  [ -f "$fixture/$file" ] || { echo "FAIL: the fixture $fixture/$file is missing"; exit 1; }
done
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$fixture"/* "$scratch/"
cd "$scratch"
chmcmd help.hhp >chmcmd.log 2>&1 || { cat chmcmd.log; echo "FAIL: chmcmd could not compile the project"; exit 1; }
/usr/bin/python3 "$step" help.hhp
exec /usr/bin/python3 "$here/chm_reader_check.py" help.chm \
  --search "apricots=first.htm" --search "blackberries=second.htm" --search "cherries=third.htm" \
  --search "page=second.htm" --every-word cp1252
