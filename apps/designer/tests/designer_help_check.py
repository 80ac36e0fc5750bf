#!/usr/bin/python3
"""Reads a program's help files as a viewer does, through chmlib, and
checks that every context number the program opens (its pages and the
dialogs' Help buttons, as the topics.txt of its help sources lists them
for each file) names its page, that the page is stored in the file, that
the contents open the first page, and that the index lists every page the
contents name.

designer_help_check.py BIN_FOLDER TOPICS_FILE [NAME ...]
NAME: a help file without ".chm" (by default Developer and Editor).
Exits 0 when every check holds, 1 otherwise, with a line per failure."""
import posixpath
import re
import struct
import sys

from chm import chmlib

failures = []


def read(chm, name):
    status, item = chmlib.chm_resolve_object(chm, name.encode())
    if status != chmlib.CHM_RESOLVE_SUCCESS:
        return None
    _, data = chmlib.chm_retrieve_object(chm, item, 0, item.length)
    return data


def context_map(chm):
    """The context numbers of the file and the page each names."""
    ivb, strings = read(chm, "/#IVB"), read(chm, "/#STRINGS")
    if ivb is None or strings is None:
        return {}
    size = struct.unpack_from("<I", ivb, 0)[0]
    found = {}
    for offset in range(4, 4 + size, 8):
        number, at = struct.unpack_from("<II", ivb, offset)
        found[number] = strings[at:strings.index(b"\0", at)].decode("latin-1")
    return found


def check(folder, mode, topics):
    path = posixpath.join(folder, mode + ".chm")
    chm = chmlib.chm_open(path)
    if not chm:
        failures.append(f"{path}: missing or unreadable")
        return
    found = context_map(chm)
    for owner, number, page in topics:
        if owner not in (mode, "both"):
            continue
        if number not in found:
            failures.append(f"{mode}.chm: context {number} is not mapped")
        elif posixpath.basename(found[number]) not in (page, page[:-4] + f"_{number}.htm"):
            # A page several numbers open is compiled once more for each
            # further number, under "<page>_<number>.htm".
            failures.append(f"{mode}.chm: context {number} opens {found[number]}, not {page}")
        elif read(chm, "/" + posixpath.basename(found[number])) is None:
            failures.append(f"{mode}.chm: context {number} opens {found[number]}, which is not stored")
        if read(chm, "/" + page) is None:
            failures.append(f"{mode}.chm: page {page} is not stored")
    for owner, number, page in topics:
        if owner == topics[0][0] and read(chm, "/" + page) is None:
            failures.append(f"{mode}.chm: the contents' page {page} is not stored")
    contents = read(chm, "/contents.hhc") or b""
    first = next(page for owner, number, page in topics if owner in (mode, "both"))
    if f'value="{first}"'.encode() not in contents:
        failures.append(f"{mode}.chm: the contents do not open the first page")
    # Help > Index opens the index: it lists every page the contents name,
    # each stored in the file.
    index = (read(chm, "/index.hhk") or b"").decode("latin-1")
    listed = re.findall(r'<param name="Local" value="([^"]*)">', index)
    named = re.findall(r'<param name="Local" value="([^"]*)">', contents.decode("latin-1"))
    if not listed:
        failures.append(f"{mode}.chm: the index is missing or empty")
    for page in sorted(set(named) - set(listed)):
        failures.append(f"{mode}.chm: the index does not list {page}, which the contents name")
    for page in listed:
        if read(chm, "/" + page) is None:
            failures.append(f"{mode}.chm: the index names {page}, which is not stored")
    chmlib.chm_close(chm)


def main():
    folder, topics_file = sys.argv[1], sys.argv[2]
    topics = []
    with open(topics_file, encoding="ascii") as lines:
        for line in lines:
            parts = line.split()
            if len(parts) == 3 and not line.startswith("#"):
                topics.append((parts[0], int(parts[1]), parts[2]))
    modes = sys.argv[3:] or ["Developer", "Editor"]
    for mode in modes:
        check(folder, mode, topics)
    for failure in failures:
        print(failure)
    if not failures:
        print(f"ok - {', '.join(m + '.chm' for m in modes)} map every context number to its page")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
