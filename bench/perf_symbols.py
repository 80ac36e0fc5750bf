#!/usr/bin/env python3
"""Names the samples of a `perf record` of a benchmark under Wine: perf
sees the suite's modules and Wine's own as anonymous memory or as files it
cannot read symbols from; this looks each address up in the module loaded
at it (the suite's modules in the bin folder, Wine's in its PE folder, each
at its image base) and prints, per function and per module, its share of
the CPU samples.

  bench/perf_symbols.py <perf.data> <bin folder> [lines] [--from <s>] [--to <s>] [--program <name>]

--from and --to keep the samples of one stretch of the monotonic clock:
record with `perf record -k CLOCK_MONOTONIC` and take the times from
build_bench's TSL_BENCH_MOMENTS=1 lines (one build's phase boundaries).
--ranges <file> keeps the samples inside any of its stretches, a line
"<start> <end>" each (record with `-k CLOCK_MONOTONIC_RAW`, Wine's
performance counter clock here, and print the timed passes' bounds).
--program names the benchmark that ran (build_bench.exe unless given):
every program lies at the same image base."""
import bisect
import collections
import glob
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fold_samples import WINE_PE, image_base, symbols, take_option  # noqa: E402


def module_ranges(bin_folder, program):
    """(image base, size, path) of every module that may be loaded."""
    paths = glob.glob(os.path.join(bin_folder, "*.dll")) + [os.path.join(bin_folder, program)]
    for folder in WINE_PE:
        paths += [os.path.join(folder, name) for name in ("ntdll.dll", "msvcrt.dll", "kernelbase.dll", "kernel32.dll")]
    ranges = []
    for path in paths:
        if not os.path.isfile(path):
            continue
        out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], capture_output=True, text=True).stdout
        size = re.search(r"^SizeOfImage\s+([0-9a-fA-F]+)", out, re.M)
        if size:
            ranges.append((image_base(path), int(size.group(1), 16), path))
    return sorted(ranges)


def main():
    args = sys.argv[1:]
    program = take_option(args, "--program", "build_bench.exe")
    start = float(take_option(args, "--from", "-inf"))
    end = float(take_option(args, "--to", "inf"))
    # --ranges <file>: lines "<start> <end>" in seconds; only samples in one
    # of them are kept (the timed passes of a benchmark that prints them).
    kept = take_option(args, "--ranges", None)
    stretches = []
    if kept:
        with open(kept) as lines_file:
            for line in lines_file:  # other lines (perf's own words) are passed over
                bounds = re.fullmatch(r"\s*([0-9.]+)\s+([0-9.]+)\s*", line)
                if bounds:
                    stretches.append((float(bounds.group(1)), float(bounds.group(2))))
        stretches.sort()
    stretch_starts = [s[0] for s in stretches]

    def in_stretch(time):
        i = bisect.bisect_right(stretch_starts, time) - 1
        return i >= 0 and time <= stretches[i][1]
    if len(args) < 2:
        sys.exit(__doc__)
    data, bin_folder = args[0], args[1]
    lines = int(args[2]) if len(args) > 2 else 40
    ranges = module_ranges(bin_folder, program)
    starts = [r[0] for r in ranges]
    tables = {}

    def name(ip):
        i = bisect.bisect_right(starts, ip) - 1
        if i < 0 or ip >= ranges[i][0] + ranges[i][1]:
            return None
        path = ranges[i][2]
        if path not in tables:
            tables[path] = symbols(path)
        table = tables[path]  # offsets from the image base
        j = bisect.bisect_right(table, (ip - ranges[i][0], "\uffff")) - 1
        return os.path.basename(path) + "!" + (table[j][1] if j >= 0 else "?")

    out = subprocess.run(["perf", "script", "-i", data, "-F", "time,ip,sym,dso", "-G"],
                         capture_output=True, text=True).stdout
    functions, modules = collections.Counter(), collections.Counter()
    total = 0
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 3:
            continue
        time = float(parts[0].rstrip(":"))
        if time < start or time > end or (stretches and not in_stretch(time)):
            continue
        total += 1
        ip = int(parts[1], 16)
        dso = os.path.basename(parts[-1].strip("()"))
        named = name(ip) if ip < 0xffff000000000000 else None
        if named is None:
            named = dso + "!" + " ".join(parts[2:-1])
        functions[named] += 1
        modules[named.split("!")[0]] += 1
    if not total:
        sys.exit("no samples")
    print(f"{total} samples")
    print("modules:")
    for module, count in modules.most_common(12):
        print(f"  {100 * count / total:5.1f}%  {module}")
    print("functions:")
    for function, count in functions.most_common(lines):
        print(f"  {100 * count / total:5.1f}%  {function[:160]}")


if __name__ == "__main__":
    main()
