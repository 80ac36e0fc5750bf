#!/bin/sh
# The Help 2 collections the tests wrote, read natively: xmllint checks
# every file against the structure of its kind (the DTDs the compiler
# stand-in checks with), and the include file lists what the other files
# name.
# help2_collection_check.sh ARTIFACTS DTD_DIR
set -u
artifacts=$1
dtds=$2
status=0

validate() {  # folder project
  for file in "$2.HxC:collection" "$2.HxA:attributes" "$2.HxT:toc" "$2_K.HxK:index" \
              "$2_A.HxK:index" "$2_F.HxK:index" "$2.HxF:filelist"; do
    path="$1/${file%:*}"
    kind=${file##*:}
    if [ ! -f "$path" ]; then
      echo "FAIL: $path is missing"
      status=1
    # xmllint reads a DTD's name as an address, which a folder's blank or
    # letter beyond ASCII spoils: the DTD is named from its own folder.
    elif ! (cd "$dtds" && xmllint --noout --nonet --nowarning --dtdvalid "$kind.dtd" "$path"); then
      echo "FAIL: $path does not match $kind.dtd"
      status=1
    fi
  done
  for listed in "$2.HxT" "$2_K.HxK" "$2_A.HxK" "$2_F.HxK"; do
    if ! xmllint --xpath "//File[@Url='$listed']" "$1/$2.HxF" >/dev/null 2>&1; then
      echo "FAIL: $1/$2.HxF does not list $listed"
      status=1
    fi
  done
}

validate "$artifacts/help2_example" manual_help2
validate "$artifacts/help2_writers" "R&D"
exit $status
