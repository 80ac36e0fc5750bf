# Sourced by the native fuzz scripts: tsl_fuzz_sources <root> <list> fills
# the array fuzz_sources with the sources a list names (one path of the
# tree a line; blank lines and lines beginning with "#" aside), as the
# suite's build reads the same list (cmake/NativeFuzz.cmake).
tsl_fuzz_sources() {
  local root=$1 list=$2 line
  fuzz_sources=()
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    line="${line#"${line%%[![:space:]]*}"}"
    line="${line%"${line##*[![:space:]]}"}"
    [ -z "$line" ] || [ "${line:0:1}" = "#" ] && continue
    [ -f "$root/$line" ] || { echo "$list names $line, which the tree does not hold" >&2; return 1; }
    fuzz_sources+=("$root/$line")
  done <"$list"
}
