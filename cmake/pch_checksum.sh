#!/bin/sh
# Compiler launcher of the targets that make a precompiled header
# (cmake/TslPrecompiledHeader.cmake): runs the compile as given (through
# ccache where the build uses it) and, when the output is the precompiled
# header itself, writes its checksum beside it (<header>.gch.sum) in the
# same build step, so that no unit reading the header can start before the
# checksum is the new header's.
set -e
out=
previous=
for argument in "$@"; do
  [ "$previous" != "-o" ] || out=$argument
  previous=$argument
done
case "$out" in
  *.gch) rm -f "$out.sum" ;;
esac
"$@"
case "$out" in
  *.gch)
    sum=$(sha256sum "$out")
    printf '%s\n' "${sum%% *}" >"$out.sum.new"
    mv -f "$out.sum.new" "$out.sum"
    ;;
esac
