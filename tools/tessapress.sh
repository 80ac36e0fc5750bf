#!/usr/bin/env bash
# Starts Tessapress as an author starts it, with the project given (if
# any): tools/start.sh Tessapress.exe, which names the build that runs on
# this machine, the Wine program that runs it and the Options values.
#   tools/tessapress.sh [project.tsl]
set -euo pipefail
if [ $# -gt 0 ] && [ ! -f "$1" ]; then
  echo "tessapress: there is no project $1" >&2
  exit 1
fi
exec "$(dirname "$0")/start.sh" Tessapress.exe "$@"
