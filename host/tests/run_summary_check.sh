#!/bin/sh
# The closing summary of tools/run.sh read against the example copy that
# example_outputs_test built: every output folder of the copy is named, each
# named output exists and comes with a line that says how to open it; on a
# copy where nothing was built, every output is named as not made, with
# the log to read, and the summary ends with a failure.
#
# run_summary_check.sh <tools folder> <built copy: holds manual/ and logs/>
set -u
tools=$1
built=$2
summary="$tools/example_summary.sh"
failures=0
fail() {
  echo "not ok - $*"
  failures=$((failures + 1))
}

[ -d "$built/manual" ] || { echo "not ok - no built example in $built"; exit 1; }
out=$(bash "$summary" "$built/manual" "$built/logs" /deliverables)
status=$?
printf '%s\n' "$out"
[ $status -eq 0 ] || fail "the summary of a full build ends with status $status"
printf '%s\n' "$out" | head -n 1 | grep -qx 'Summary:' || fail "no Summary: heading"
printf '%s\n' "$out" | grep -q 'Deliverables (32-bit): /deliverables' || fail "the deliverables are not named"
printf '%s\n' "$out" | grep -q 'not made' && fail "an output of the full build is named as not made"

# Each output line names an existing file and is followed by how to open it.
named=$(printf '%s\n' "$out" | grep -c "^  [^ ].*: $built/manual/")
[ "$named" -ge 7 ] || fail "only $named outputs named"
printf '%s\n' "$out" | awk -v root="$built/manual/" '
  pending { if ($0 !~ /^      [^ ]/) { print "no opening line after " pending; bad = 1 } pending = "" }
  index($0, ": " root) { pending = substr($0, index($0, ": ") + 2) }
  END { if (pending) { print "no opening line after " pending; bad = 1 } exit bad }' ||
  fail "an output has no line that says how to open it"
printf '%s\n' "$out" | sed -n "s|^  [^ ].*: \($built/manual/.*\)|\1|p" | while IFS= read -r file; do
  [ -f "$file" ] || echo "$file"
done | grep . && fail "the summary names files that are not there"

# The Help 2 line says the collection files and pages lie beside the
# stand-in's title: they must, each file the include file lists included.
help2="$built/manual/manual_help2 output"
for file in manual_help2.HxC manual_help2.HxF "Installing Tessaline.htm"; do
  [ -f "$help2/$file" ] || fail "the Help 2 output lacks $file, which the summary says is kept"
done
if [ -f "$help2/manual_help2.HxF" ]; then
  sed -n 's/.*Url="\([^"]*\)".*/\1/p' "$help2/manual_help2.HxF" | tr '\\' / | while IFS= read -r page; do
    [ -f "$help2/$page" ] || echo "$page"
  done | grep . && fail "the Help 2 include file lists files the output lacks"
fi

# The JavaHelp line's commands run as written: its search finds the word
# in the help set's pages, and its viewer (which needs a display to show
# anything) is a program Java runs, answering a missing help set with its
# usage.
search=$(printf '%s\n' "$out" | sed -n 's/.*search its database (jhsearch reads the word from its input): //p')
if [ -z "$search" ]; then
  fail "the JavaHelp line gives no search command"
else
  hits=$(sh -c "$search" 2>&1)
  printf '%s\n' "$hits" | grep -q '\.htm' || fail "the JavaHelp search command finds nothing: $search: $hits"
fi
viewer=$(printf '%s\n' "$out" | sed -n "s/.*open it with JavaHelp (a display needed): \(java .*\.java'\) .*/\1/p")
if [ -z "$viewer" ]; then
  fail "the JavaHelp line gives no viewer command"
else
  sh -c "$viewer /no/such/help.hs" >/dev/null 2>&1
  [ $? -eq 2 ] || fail "the JavaHelp viewer does not run: $viewer"
fi

# Every folder the builds wrote into is named; the print build's holds
# only the pictures it copied, as no document is made without Word (its
# line names the log that says so).
for folder in "$built/manual/"*" output" "$built/manual/kit/Output files" \
              "$built/manual/kit/Output files/reference"; do
  [ -d "$folder" ] || continue
  [ "$folder" = "$built/manual/manual_print output" ] && continue
  [ -n "$(find "$folder" -type f | head -n 1)" ] || continue
  printf '%s\n' "$out" | grep -q -F ": $folder/" || fail "the output in $folder is not named"
done

# Nothing built: each output is named as not made, with its log.
empty=$(mktemp -d)
mkdir "$empty/manual"
out=$(bash "$summary" "$empty/manual" "$empty/logs")
status=$?
rm -rf "$empty"
[ $status -ne 0 ] || fail "the summary of a copy without output ends with status 0"
missing=$(printf '%s\n' "$out" | grep -c "not made (.* is missing; log: $empty/logs/.*\.log)")
[ "$missing" -eq "$named" ] || fail "$missing outputs named as not made, $named expected"

[ $failures -eq 0 ] && echo "ok - the summary names every output and how to open it"
exit $((failures > 0))
