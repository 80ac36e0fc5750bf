#!/usr/bin/env bash
# Builds the example's manual with contents, index and search
# (manual_contents.tsl) through tools/build_project.sh, as an author would,
# from a plain folder and from folders named in other scripts, each holding
# the project under its folder's own name (Übung/Übung.tsl, Обзор/Обзор.tsl,
# ...) and building into an output folder of the same name, as a project
# Tessapress saved (in UTF-8) names it. Every build ends with exit 0 and makes what the plain one makes:
# the same files, and pages, links, contents, index and search data and log
# lines that differ only where they name the folder or the project. A name
# read in the ANSI code page on the way comes out as '?' or as other
# letters, or names no file at all, and the sites no longer match.
#   script_names_check.sh <source folder>
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
plain=plain
names=("Übung" "Обзор" "日本語" "emoji😀")

build() {
  local name=$1
  mkdir -p "$scratch/$name"
  cp -r "$source/examples/manual/chapters" "$scratch/$name/chapters"
  sed -e 's/^<?xml version="1.0" encoding="iso-8859-1"?>/<?xml version="1.0" encoding="utf-8"?>/' \
    -e "s/manual_contents output/$name output/" \
    "$source/examples/manual/manual_contents.tsl" >"$scratch/$name/$name.tsl"
  if ! bash "$source/tools/build_project.sh" "$scratch/$name/$name.tsl" >"$scratch/$name.log" 2>&1; then
    echo "not ok - the build from the folder $name failed:"
    sed 's/^/  /' "$scratch/$name.log"
    exit 1
  fi
  echo "ok - built from the folder $name"
}

build "$plain"
for name in "${names[@]}"; do build "$name"; done

python3 - "$scratch" "$plain" "${names[@]}" <<'PY'
import os, re, sys, urllib.parse

scratch, plain, names = sys.argv[1], sys.argv[2], sys.argv[3:]


def spellings(name):
    """Each way a page, a script or a log may write the name, longest first:
    as it is, in lower and upper case, percent-escaped as a link, and as
    decimal and hexadecimal character references."""
    forms = {name, name.lower(), name.upper()}
    for form in list(forms):
        forms.add(urllib.parse.quote(form))
        forms.add(urllib.parse.quote(form).lower())
        forms.add("".join(c if ord(c) < 128 else f"&#{ord(c)};" for c in form))
        forms.add("".join(c if ord(c) < 128 else f"&#x{ord(c):x};" for c in form))
        forms.add("".join(c if ord(c) < 128 else f"&#x{ord(c):X};" for c in form))
    return sorted(forms, key=len, reverse=True)


def as_plain(data, name):
    """The bytes with every spelling of the name as the plain folder's."""
    for form in spellings(name):
        data = data.replace(form.encode("utf-8"), plain.encode("ascii"))
    return data


def log_lines(name):
    text = open(os.path.join(scratch, name + ".log"), "rb").read()
    # The build's time is the one thing that differs between two builds.
    return re.sub(rb"; [0-9.]+ seconds", b"; N seconds", as_plain(text, name)).splitlines()


def files(name):
    root = os.path.join(scratch, name, name + " output")
    found = {}
    for folder, _, entries in os.walk(root):
        for entry in entries:
            path = os.path.join(folder, entry)
            found[os.path.relpath(path, root)] = path
    return found


failures = []
reference = files(plain)
if not any(path.endswith(".htm") for path in reference):
    sys.exit(f"not ok - the build from the folder {plain} made no pages: {sorted(reference)}")
for name in names:
    built = files(name)
    renamed = {as_plain(path.encode("utf-8"), name).decode("utf-8"): path for path, _ in built.items()}
    if sorted(renamed) != sorted(reference):
        failures.append(f"{name}: the site holds other files than from {plain}: "
                        f"missing {sorted(set(reference) - set(renamed))}, more {sorted(set(renamed) - set(reference))}")
        continue
    for relative, path in sorted(renamed.items()):
        data = open(built[path], "rb").read()
        if b"\xef\xbf\xbd" in data:
            failures.append(f"{name}: {path} holds U+FFFD, a character lost on the way")
        mine, theirs = as_plain(data, name), open(reference[relative], "rb").read()
        # The build's record lists its files in the order of their names,
        # which the folder's name moves: it is compared as a set of lines.
        if relative.startswith(".tessaline-build"):
            mine, theirs = sorted(mine.splitlines()), sorted(theirs.splitlines())
        if mine != theirs:
            failures.append(f"{name}: {path} differs from the one built from {plain} beyond the folder's name")
    lines, expected = log_lines(name), log_lines(plain)
    if lines != expected:
        extra = [line.decode("utf-8", "replace") for line in lines if line not in expected]
        failures.append(f"{name}: the build's log differs from the one built from {plain}: {extra[:5]}")
for failure in failures:
    print("not ok - " + failure)
if failures:
    sys.exit(1)
print(f"ok - the sites built from {', '.join(names)} are the one built from {plain}, "
      f"{len(reference)} files, named as their folders are")
PY
