#!/usr/bin/env bash
# The paths the tools print for a tree in a folder whose name holds '#',
# which they build through a link (tools/common.sh): each names the
# tree's own folder, as its user knows it, also when one tool starts
# another through the link.
#   shown_paths_check.sh <tools folder>
set -uo pipefail
tools=${1:?usage: shown_paths_check.sh <tools folder>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "not ok - $*"; failures=$((failures + 1)); }

tree="$work/Zoë C# 100% & tree"
mkdir -p "$tree/tools" "$work/home"
cp "$tools/common.sh" "$tools/start.sh" "$tools/build_project.sh" "$tree/tools/"
printf '<project/>\n' >"$work/guide.tsl"
# Nothing built: each tool says which file of the build is missing.
run() {  # tree as the tool is started from | tool and arguments...
  local from=$1
  shift
  env -u TSL_BUILD_DIR -u XDG_CACHE_HOME HOME="$work/home" TSL_TEST_ARCH=win64 DISPLAY=:0 \
    bash "$from/tools/$@" 2>&1 </dev/null
}
link=""
for from in tree link; do
  root=$tree
  if [ $from = link ]; then
    # As tools/run.sh starts the others: through the link the first made.
    link=$(find "$work/home/.cache/tessaline-trees" -mindepth 1 -maxdepth 1 -type l 2>/dev/null | head -n 1)
    [ -n "$link" ] || { fail "no link to the tree was made"; continue; }
    root=$link
  fi
  # case | tool and arguments | what it must say
  cases=(
    "start.sh|start.sh Tessapress.exe|start: $tree/build/win64/bin/Tessapress.exe is missing; tools/run.sh builds it"
    "build_project.sh|build_project.sh $work/guide.tsl|build_project: $tree/build/win64/test_material/host/tslhost.exe is missing; tools/run.sh builds it"
  )
  for entry in "${cases[@]}"; do
    IFS='|' read -r what command want <<<"$entry"
    read -r -a words <<<"$command"
    said=$(run "$root" "${words[@]}")
    [ "$said" = "$want" ] || fail "$what started from the $from: said \"$said\", expected \"$want\""
  done
done
[ $failures -eq 0 ] && echo "ok - the tools name the tree by its own folder"
exit $((failures > 0))
