#!/usr/bin/env python3
"""Fails when a string id of a module is given twice.

Every module's texts come from the resource scripts its top .rc includes
(a top .rc is one no other script includes: a DLL's, a program's, a test
program's). windres keeps the last of two strings with one id and says
nothing, so a message asking for the first shows the second's text. Two
names with one number in the headers a module's script reads do the same
from the other side: the code asks for one message and gets the other's.

Each top script is run through the C preprocessor as windres runs it, and
in what it reads:
    - no id has two strings in the string tables;
    - no IDS_ name is defined twice;
    - no two IDS_ names are one number, unless one is defined as the other
        by name (a range's first or last, a second name kept for old code);
and every header that defines IDS_ names is read by some module's script,
so that none of its ids escapes the check.

    check_string_ids.py <source tree> <C compiler>
"""

import collections
import os
import re
import subprocess
import sys

FOLDERS = ("interfaces", "common", "convert", "host", "winlib", "kit", "plugins", "control", "apps",
                      "addins", "bench")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LINE_MARK = re.compile(r'^# (\d+) "([^"]*)"')
STRING_ENTRY = re.compile(r'^(.*?)\s*,?\s*(L?".*)$')
NUMBER_SUFFIX = re.compile(r"\b(0[xX][0-9a-fA-F]+|\d+)[uUlL]+\b")
ARITHMETIC = re.compile(r"(\s|0[xX][0-9a-fA-F]+|\d+|[()+\-*|])+")


def source_files(root, ending):
    found = []
    for folder in FOLDERS:
        for path, folders, files in os.walk(os.path.join(root, folder)):
            folders[:] = sorted(f for f in folders if not f.startswith("."))
            found += [os.path.join(path, f) for f in sorted(files) if f.endswith(ending)]
    return found


def resolve(root, including, name):
    for base in (os.path.dirname(including), root):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(path):
            return path
    return None


def top_scripts(root):
    scripts = source_files(root, ".rc")
    included = set()
    for script in scripts:
        with open(script, encoding="latin-1") as f:
            for name in INCLUDE.findall(f.read()):
                path = resolve(root, script, name)
                if path:
                    included.add(path)
    return [s for s in scripts if os.path.normpath(s) not in included]


def number(expression):
    """The value of a numeric id expression; None for anything else."""
    text = NUMBER_SUFFIX.sub(r"\1", expression.strip())
    if not ARITHMETIC.fullmatch(text):
        return None
    try:
        return int(eval(text, {"__builtins__": {}}, {}))  # digits, operators and parentheses only
    except (SyntaxError, ValueError, ZeroDivisionError, TypeError):
        return None


class Module:
    """What one top script reads: its strings and the IDS_ names defined."""

    def __init__(self, root, script, compiler):
        self.root = root
        self.script = script
        self.strings = collections.defaultdict(list)  # id -> [(file, line, text)]
        self.defines = collections.defaultdict(list)  # name -> [(value text, file, line)]
        self.files = set()
        self.error = None
        run = subprocess.run([compiler, "-E", "-xc", "-DRC_INVOKED", "-dD", "-I" + root, script],
                                                  capture_output=True, text=True, errors="replace")
        if run.returncode != 0:
            self.error = run.stderr.strip() or "the preprocessor failed"
            return
        self.read(run.stdout)

    def where(self, path):
        path = os.path.normpath(path)
        if os.path.isabs(path) and path.startswith(self.root + os.sep):
            return os.path.relpath(path, self.root)
        return path

    def ours(self, path):
        return os.path.normpath(os.path.join(self.root, path)).startswith(self.root + os.sep)

    def read(self, text):
        file, line = self.script, 0
        depth = -1  # -1 outside a string table, 0 before its BEGIN
        for raw in text.split("\n"):
            mark = LINE_MARK.match(raw)
            if mark:
                line, file = int(mark.group(1)) - 1, mark.group(2)
                if self.ours(file):
                    self.files.add(self.where(file))
                continue
            line += 1
            statement = raw.strip()
            if statement.startswith("#define "):
                parts = statement.split(None, 2)
                if len(parts) == 3 and parts[1].startswith("IDS_") and self.ours(file):
                    self.defines[parts[1]].append((parts[2], self.where(file), line))
                continue
            if depth < 0:
                if re.match(r"STRINGTABLE\b", statement):
                    depth = 0
                continue
            if statement in ("BEGIN", "{"):
                depth += 1
            elif statement in ("END", "}"):
                depth -= 1
                if depth <= 0:
                    depth = -1
            elif depth > 0 and statement:
                entry = STRING_ENTRY.match(statement)
                value = number(entry.group(1)) if entry else None
                if value is None:
                    self.strings[statement].append((self.where(file), line, "an entry this check cannot read"))
                else:
                    self.strings[value].append((self.where(file), line, entry.group(2)))

    def faults(self):
        name = self.where(self.script)
        if self.error:
            return [f"{name}: cannot be preprocessed: {self.error}"]
        found = []
        for value, entries in sorted(self.strings.items(), key=lambda item: (isinstance(item[0], str), str(item[0]).rjust(12))):
            if isinstance(value, str):
                for file, line, _ in entries:
                    found.append(f"{name}: {file}:{line}: a string table entry this check cannot read: {value}")
            elif len(entries) > 1:
                places = "; ".join(f"{file}:{line} {text}" for file, line, text in entries)
                found.append(f"{name}: string {value} is given {len(entries)} times (windres keeps the last): {places}")
        for ids_name, definitions in sorted(self.defines.items()):
            if len(definitions) > 1:
                places = "; ".join(f"{file}:{line} = {value}" for value, file, line in definitions)
                found.append(f"{name}: {ids_name} is defined {len(definitions)} times: {places}")
        numbers = collections.defaultdict(list)
        for ids_name, definitions in sorted(self.defines.items()):
            value, file, line = definitions[-1]
            value_number = number(value.split("//")[0])
            if value_number is not None:
                numbers[value_number].append(f"{ids_name} ({file}:{line})")
        for value, names in sorted(numbers.items()):
            if len(names) > 1:
                found.append(f"{name}: {' and '.join(names)} are one string, {value}: define one of them as the other")
        return found


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check_string_ids.py <source tree> <C compiler>")
    root, compiler = os.path.abspath(sys.argv[1]), sys.argv[2]
    scripts = top_scripts(root)
    if not scripts:
        sys.exit(f"no resource script found under {root}")
    faults, read = [], set()
    for script in scripts:
        module = Module(root, script, compiler)
        faults += module.faults()
        read |= module.files
    for header in source_files(root, ".h"):
        with open(header, encoding="latin-1") as f:
            if re.search(r"^\s*#\s*define\s+IDS_", f.read(), re.M):
                relative = os.path.relpath(header, root)
                if relative not in read:
                    faults.append(f"{relative}: defines string ids that no module's resource script reads; "
                                                "include it where the module's strings are")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("every string id of the modules' resource scripts is given once")


if __name__ == "__main__":
    main()
