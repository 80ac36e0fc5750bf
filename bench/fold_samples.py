#!/usr/bin/env python3
"""Names the frames of a build_bench stack sample file (TSL_BENCH_SAMPLES)
and prints where the time went: per function, the share of samples it is
on the stack anywhere (inclusive) and on top (self).

  bench/fold_samples.py <samples file> <bin folder> [lines] [--callers <name part>] [--callees <name part>]

With --callers, it prints instead who calls the functions whose name holds
the part: per sample, the nearest frame below them outside the system's
modules.

Modules are looked up in the bin folder, then in Wine's own PE folder;
their symbols come from the MinGW nm. A module without symbols is shown
as module+offset."""
import bisect
import collections
import glob
import os
import re
import subprocess
import sys

WINE_PE = glob.glob("/usr/lib/x86_64-linux-gnu/wine/x86_64-windows") + \
    glob.glob("/usr/lib/wine/x86_64-windows")


def image_base(path):
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], capture_output=True, text=True).stdout
    found = re.search(r"^ImageBase\s+([0-9a-fA-F]+)", out, re.M)
    return int(found.group(1), 16) if found else 0


def symbols(path):
    """Sorted (offset from the image base, name) of a module's functions."""
    base = image_base(path)
    out = subprocess.run(["x86_64-w64-mingw32-nm", "-C", "--defined-only", path],
                         capture_output=True, text=True).stdout
    table = []
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "tT":
            table.append((int(parts[0], 16) - base, parts[2]))
    table.sort()
    return table


def take_option(args, name, default=None):
    """The value after the option name in args (both then taken out of
    args), or the default when args lack it."""
    if name not in args:
        return default
    at = args.index(name)
    value = args[at + 1]
    del args[at:at + 2]
    return value


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    args = sys.argv[1:]
    callee = take_option(args, "--callers")
    caller_of = take_option(args, "--callees")
    samples_path, bin_folder = args[0], args[1]
    lines = int(args[2]) if len(args) > 2 else 40
    system = ("ntdll.dll!", "kernelbase.dll!", "kernel32.dll!", "msvcrt.dll!", "user32.dll!")
    tables = {}

    def name(frame):
        module, _, offset = frame.rpartition("+")
        if module not in tables:
            tables[module] = []
            for folder in [bin_folder] + WINE_PE:
                path = os.path.join(folder, module)
                if os.path.isfile(path):
                    tables[module] = symbols(path)
                    break
        table = tables[module]
        at = int(offset, 16)
        i = bisect.bisect_right(table, (at, "\uffff")) - 1
        return f"{module}!{table[i][1]}" if i >= 0 else frame

    inclusive, own = collections.Counter(), collections.Counter()
    total = 0
    with open(samples_path) as samples:
        for line in samples:
            frames = line.split()
            if not frames:
                continue
            total += 1
            names = [name(f) for f in frames]
            if caller_of is not None:
                # The outermost frame of the function, and what it called
                # (itself, when the sample stopped in its own code).
                hits = [i for i, n in enumerate(names) if caller_of in n]
                if hits:
                    own[names[hits[-1] - 1] if hits[-1] > 0 else names[0]] += 1
                continue
            if callee is not None:
                hits = [i for i, n in enumerate(names) if callee in n]
                if hits:
                    caller = next((n for n in names[hits[-1] + 1:] if not n.startswith(system)), "?")
                    own[caller] += 1
                continue
            own[names[0]] += 1
            for n in set(names):
                inclusive[n] += 1
    if not total:
        sys.exit("no samples")
    print(f"{total} samples")
    if caller_of is not None:
        print(f"called by {caller_of}:")
        for n, count in own.most_common(lines):
            print(f"  {100 * count / total:5.1f}%  {n}")
        return
    if callee is not None:
        print(f"callers of {callee}:")
        for n, count in own.most_common(lines):
            print(f"  {100 * count / total:5.1f}%  {n}")
        return
    print("inclusive:")
    for n, count in inclusive.most_common(lines):
        print(f"  {100 * count / total:5.1f}%  {n}")
    print("self:")
    for n, count in own.most_common(lines // 2):
        print(f"  {100 * count / total:5.1f}%  {n}")


if __name__ == "__main__":
    main()
