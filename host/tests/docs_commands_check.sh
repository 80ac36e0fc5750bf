#!/bin/sh
# The commands docs/limitations.md gives for looking at JavaHelp output,
# run as written from the top of the source tree on the example copy that
# example_outputs_test built (the docs name the copy tools/run.sh makes,
# build/example/manual): the search finds the word in the help set's
# pages; the viewer, which needs a display to show anything, is a program
# Java runs, answering a help set that is not there with its usage.
#
# docs_commands_check.sh <source folder> <built copy: holds manual/>
set -u
source=$1
built=$2
failures=0
fail() {
  echo "not ok - $*"
  failures=$((failures + 1))
}
[ -d "$built/manual" ] || { echo "not ok - no built example in $built"; exit 1; }
commands=$(sed -n 's/^    \(.*\(jhsearch\|HelpSetViewer\.java\).*\)$/\1/p' "$source/docs/limitations.md")
[ "$(printf '%s\n' "$commands" | grep -c .)" -eq 2 ] || fail "docs/limitations.md gives no JavaHelp viewer and search commands"
cd "$source" || exit 1
printf '%s\n' "$commands" | while IFS= read -r command; do
  here=$(printf '%s' "$command" | sed "s|build/example/manual|$built/manual|g")
  case "$command" in
    *jhsearch*)
      hits=$(sh -c "$here" 2>&1)
      printf '%s\n' "$hits" | grep -q '\.htm' || { echo "not ok - $command finds nothing: $hits"; exit 1; } ;;
    *HelpSetViewer.java*)
      missing=$(printf '%s' "$command" | sed "s|'build/example/manual/[^']*'|/no/such/help.hs|")
      sh -c "$missing" >/dev/null 2>&1
      [ $? -eq 2 ] || { echo "not ok - $command does not run"; exit 1; } ;;
  esac
done || failures=$((failures + 1))
[ $failures -eq 0 ] && echo "ok - the JavaHelp commands of docs/limitations.md run as written"
exit $((failures > 0))
