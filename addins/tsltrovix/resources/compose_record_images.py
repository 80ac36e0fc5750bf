#!/usr/bin/env python3
"""Writes the tool's tree pictures beside this script: the authoring
add-in's 55 record images (16 x 16, with their mask), where the style map's
catalogue records find theirs, with each place the add-in leaves empty
taken from Tessapress's record images: the properties page shows the
project's records (meta tags, footer placements, targets and the others),
whose picture numbers are Tessapress's. Run it after changing either strip;
the written files are committed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
SIZE = 16


class Strip:
    """A bottom-up 24-bit picture file, its pixels addressed from the top."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = bytearray(f.read())
        self.offset = struct.unpack_from("<I", self.data, 10)[0]
        self.width, self.height = struct.unpack_from("<ii", self.data, 18)
        if struct.unpack_from("<H", self.data, 28)[0] != 24 or self.height <= 0:
            raise SystemExit("%s: a bottom-up 24-bit picture is expected" % path)
        self.row = (self.width * 3 + 3) & ~3

    def at(self, x, y):
        return self.offset + (self.height - 1 - y) * self.row + x * 3

    def pixel(self, x, y):
        return bytes(self.data[self.at(x, y):self.at(x, y) + 3])

    def put(self, x, y, pixel):
        self.data[self.at(x, y):self.at(x, y) + 3] = pixel

    def count(self):
        return self.width // SIZE


def empty(mask, index):
    # A place whose mask shows nothing (no black pixel) draws nothing.
    return all(mask.pixel(x, y) != b"\0\0\0" for y in range(SIZE) for x in range(index * SIZE, (index + 1) * SIZE))


own = Strip(os.path.join(ROOT, "addins", "tslauthor", "resources", "record_images.bmp"))
own_mask = Strip(os.path.join(ROOT, "addins", "tslauthor", "resources", "record_images_mask.bmp"))
press = Strip(os.path.join(ROOT, "apps", "tessapress", "resources", "record_images.bmp"))
press_mask = Strip(os.path.join(ROOT, "apps", "tessapress", "resources", "record_images_mask.bmp"))
for index in range(min(own.count(), press.count())):
    if not empty(own_mask, index) or empty(press_mask, index):
        continue
    for y in range(SIZE):
        for x in range(index * SIZE, (index + 1) * SIZE):
            own.put(x, y, press.pixel(x, y))
            own_mask.put(x, y, press_mask.pixel(x, y))
for name, strip in (("record_images.bmp", own), ("record_images_mask.bmp", own_mask)):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(strip.data)
