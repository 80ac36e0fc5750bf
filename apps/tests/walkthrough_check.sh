#!/usr/bin/env bash
# Follows the README's walk-through word for word: the commands of its
# block (between the lines "<!-- walk-through -->" and
# "<!-- end of walk-through -->") run as written, in a home folder of their
# own, named in three scripts as many an author's is, where the two Word
# pages the walk-through starts from lie in ~/myhelp (the example's chapters "Getting started" and "Working with
# projects", with their pictures). The block's last command opens the site
# in Chromium; here Chromium opens the same page through check_site.js,
# which clicks its contents, index and search.
#   walkthrough_check.sh <source folder> <artifacts folder>
set -euo pipefail
source=$1
artifacts=$2
block=$(awk '/^<!-- walk-through -->$/{on=1; next} /^<!-- end of walk-through -->$/{on=0} on' "$source/README.md" |
        sed -n '/^```/,/^```/p' | sed '/^```/d')
[ -n "$block" ] || { echo "not ok - the README has no walk-through block"; exit 1; }
last=$(printf '%s\n' "$block" | tail -n 1)
case "$last" in chromium\ *) ;; *) echo "not ok - the walk-through does not end by opening the site in chromium"; exit 1 ;; esac
home=$(mktemp -d "${TMPDIR:-/tmp}/home-José-Обзор-日本語.XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/myhelp"
# The pages link to each other, as a user's pages would, by their names
# here; a link to the example's third chapter, which the walk-through does
# not take, leads to the second page instead.
for page in "getting_started.htm first.htm" "working_with_projects.htm second.htm"; do
  set -- $page
  sed -e 's/getting_started\.htm/first.htm/g' -e 's/working_with_projects\.htm/second.htm/g' \
    -e 's/reference\.htm/second.htm/g' \
    "$source/examples/manual/chapters/$1" >"$home/myhelp/$2"
done
cp -r "$source/examples/manual/chapters/images" "$home/myhelp/images"
cd "$source"
export HOME="$home"
printf '%s\n' "$block" | sed '$d' >"$home/steps.sh"
echo "Running the walk-through:"
sed 's/^/  /' "$home/steps.sh"
bash -euo pipefail "$home/steps.sh"
page=$(eval "printf '%s' ${last#chromium }")
[ -f "$page" ] || { echo "not ok - the walk-through made no $page"; exit 1; }
node "$source/tools/browser/check_site.js" --root "$(dirname "$page")" --start "$(basename "$page")" \
  --scenario "$source/apps/tests/walkthrough_browser.js" --artifacts "$artifacts/walkthrough_site"
