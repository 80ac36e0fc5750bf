#!/usr/bin/env bash
# What tools/run.sh builds is the program folder a user gets: the targets
# it builds (`deliverables`, then `example_programs`) must make every file
# a built site names from the runtime folders, not only a build of
# everything, which the tests' tree is. Asked of the build's own graph
# (every file the target needs, through order-only dependencies too, which
# is how one target waits for another), so that a file left to `all` alone
# is found whatever this tree has built.
#   program_folder_targets_check.sh <ninja> <build folder>
set -uo pipefail
ninja=$1
build=$2
python3 - "$ninja" "$build" <<'PY'
import subprocess, sys
ninja, build = sys.argv[1:3]
# The runtime folders' files that the contents pages name: the control's
# cabinet, the applet's archive and its cabinet.
needed = ["bin/ActiveXTessaline/qr.cab", "bin/JavaTessaline/qr.zip", "bin/JavaTessaline/qr.cab"]

def inputs_of(nodes):
    """The inputs of each node's edge, of every kind, by `ninja -t query`."""
    run = subprocess.run([ninja, "-C", build, "-t", "query", *nodes], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"not ok - ninja cannot query the build graph: {run.stderr.strip()}")
    found, section = set(), None
    for line in run.stdout.splitlines():
        stripped = line.strip()
        if not line.startswith(" "):
            section = None
        elif stripped.startswith("input:"):
            section = "input"
        elif stripped == "outputs:" or stripped.startswith("validations:"):
            section = None
        elif section == "input":
            found.add(stripped.lstrip("|").strip())
    return found

failures = 0
for target in ["deliverables", "example_programs"]:
    seen, level = {target}, {target}
    while level:
        level = inputs_of(sorted(level)) - seen
        seen |= level
        # Sources are named by their absolute paths and made by no rule:
        # only what the build makes, named below its folder, is asked on.
        level = {node for node in level if not node.startswith("/")}
    for name in needed:
        if name in seen:
            print(f"ok - {target} makes {name}")
        else:
            print(f"not ok - {target} does not make {name}")
            failures += 1
sys.exit(1 if failures else 0)
PY
