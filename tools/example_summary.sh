#!/usr/bin/env bash
# The closing summary of tools/run.sh: for each example project, what its
# build made, where, and how to open it; an output that is missing is
# named with the log to read. It reads the example folder only and builds
# nothing. Ends with status 1 when an output is missing.
#
# example_summary.sh <example folder> <logs folder> [<deliverables folder>]
set -uo pipefail

example=$1
logs=$2
deliverables=${3:-}

browser="open it in a browser: chromium"
tools=$(cd "$(dirname "$0")" && pwd)
# <made file, relative to the example>|<log>|<what>|<how to open>
outputs=(
  "manual output/default.htm|manual.tsl.log|Plain site (topic pages only; its start page links to no other topic, as no contents frame is laid out)|$browser '$example/manual output/default.htm'"
  "manual_contents output/default.htm|manual_contents.tsl.log|Help site with DeftTOC contents, index and search|$browser '$example/manual_contents output/default.htm'"
  "kit/Output files/default.htm|kit_manual.zep.log|Kit help site (master and slave)|$browser '$example/kit/Output files/default.htm'"
  "kit/Output files/reference/Reference.htm|kit_reference.zep.log|Kit slave project's pages|reached by the kit help site's links; its first topic: $browser '$example/kit/Output files/reference/Reference.htm'"
  "manual_chm output/manual_chm.chm|manual_chm.tsl.log|Compiled HTML Help|open it in an HTML Help viewer (on Debian: xchm, package xchm); chmls lists what it holds"
  "manual_javahelp output/manual_javahelp.hs|manual_javahelp.tsl.log|JavaHelp help set|open it with JavaHelp (a display needed): java -cp /usr/share/java/jhall.jar '$tools/HelpSetViewer.java' '$example/manual_javahelp output/manual_javahelp.hs'; search its database (jhsearch reads the word from its input): echo project | jhsearch '$example/manual_javahelp output/JavaHelpSearch'"
  "manual_help2 output/manual_help2.HxS|manual_help2.tsl.log|Help 2 title (a placeholder: the stand-in compiler only checks the collection files and writes a file naming them)|no Help 2 compiler or viewer exists for this machine; the collection files (manual_help2.HxC and the files it names) and the pages beside it are what a Help 2 compiler takes"
)

rc=0
echo "Summary:"
if [ -n "$deliverables" ]; then
  echo "  Deliverables (32-bit): $deliverables; start Tessapress as README.md says"
fi
for entry in "${outputs[@]}"; do
  IFS='|' read -r made log what open <<<"$entry"
  if [ -f "$example/$made" ]; then
    echo "  $what: $example/$made"
    echo "      $open"
  else
    echo "  $what: not made ($example/$made is missing; log: $logs/$log)"
    rc=1
  fi
done
# Print output is made by Word from the documents; a build without Word
# writes no document and ends as failed, its log naming the document.
echo "  Print output: none here (Word makes it; see $logs/manual_print.tsl.log)"
echo "  Logs of setup, builds and every example build: $logs"
exit $rc
