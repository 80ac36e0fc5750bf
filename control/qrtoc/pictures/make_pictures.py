#!/usr/bin/env python3
"""Draws the contents control's pictures into control/qrtoc/pictures/ (run
from the repository root after changing one). All are 8-bit bitmaps whose
light grey (192,192,192) is the button face: loaded with the 3-D colour
mapping it takes the face colour of the reader's system.

toolbox.bmp 16x15; about.bmp, the button images 16x16 (tree.bmp the Tree
button's); tree_images.bmp the tree's 15 images side by side (closed and
open book per level 1-7, then a page) with tree_mask.bmp (white =
transparent). Each picture has a file of its own: two resources of one
file would show the same picture."""
import struct
import sys

FACE = (192, 192, 192)
PALETTE = [FACE, (0, 0, 0), (255, 255, 255), (128, 128, 128), (0, 0, 160), (200, 0, 0),
           (230, 200, 0), (0, 140, 0), (0, 128, 128), (128, 0, 128), (255, 128, 0), (90, 60, 20)]
BLACK, WHITE, GREY, BLUE, RED, YELLOW, GREEN, TEAL, PURPLE, ORANGE, BROWN = range(1, 12)
LEVEL_COLOURS = [BLUE, RED, GREEN, TEAL, PURPLE, ORANGE, BROWN]


class Canvas:
    def __init__(self, w, h, fill=0):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def rect(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, c)
                elif fill is not None:
                    self.dot(x, y, fill)

    def paste(self, other, ox):
        for y in range(other.h):
            for x in range(other.w):
                self.dot(ox + x, y, other.px[y][x])


def write_bmp(path, canvas, palette=PALETTE):
    row = (canvas.w + 3) & ~3
    pixels = b"".join(bytes(canvas.px[y]) + b"\0" * (row - canvas.w) for y in reversed(range(canvas.h)))
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    header_size = 14 + 40 + len(colours)
    data = b"BM" + struct.pack("<IHHI", header_size + len(pixels), 0, 0, header_size)
    data += struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 8, 0, len(pixels), 2835, 2835,
                        len(palette), 0)
    with open(path, "wb") as out:
        out.write(data + colours + pixels)


def book(colour, is_open):
    c = Canvas(16, 16)
    if is_open:
        c.rect(1, 4, 7, 13, BLACK, WHITE)
        c.rect(8, 4, 14, 13, BLACK, WHITE)
        for y in (6, 8, 10):
            c.line(3, y, 6, y, GREY)
            c.line(10, y, 13, y, GREY)
        c.line(1, 14, 14, 14, colour)
    else:
        c.rect(3, 2, 12, 14, BLACK, colour)
        c.line(4, 3, 4, 13, WHITE)
        c.rect(6, 5, 10, 7, BLACK, WHITE)
    return c


def page():
    c = Canvas(16, 16)
    c.rect(3, 1, 12, 14, BLACK, WHITE)
    for y in (4, 6, 8, 10, 12):
        c.line(5, y, 10, y, BLUE)
    return c


def glyph(kind):
    c = Canvas(16, 16)
    if kind == "open":
        c.paste(book(BLUE, True), 0)
    elif kind == "close":
        c.paste(book(BLUE, False), 0)
    elif kind == "sort":
        for i, y in enumerate((3, 7, 11)):
            c.line(2, y, 13 - 3 * i, y, BLACK)
            c.line(2, y + 1, 13 - 3 * i, y + 1, BLUE)
    elif kind == "tree":
        c.line(3, 2, 3, 13, BLACK)
        for y in (4, 8, 12):
            c.line(3, y, 7, y, BLACK)
            c.rect(8, y - 1, 12, y + 1, BLACK, GREEN)
    elif kind == "and":
        c.rect(2, 4, 8, 11, BLUE)
        c.rect(7, 4, 13, 11, RED)
        c.rect(7, 5, 8, 10, PURPLE, PURPLE)
    elif kind == "or":
        c.rect(2, 4, 8, 11, BLUE, BLUE)
        c.rect(7, 4, 13, 11, RED, RED)
    elif kind == "results":
        c.rect(2, 1, 13, 14, BLACK, WHITE)
        for y in (4, 7, 10):
            c.dot(4, y, RED)
            c.line(6, y, 11, y, BLACK)
    elif kind == "find":
        for x in range(16):
            for y in range(16):
                if 9 <= (x - 6) ** 2 + (y - 6) ** 2 <= 20:
                    c.dot(x, y, BLACK)
        c.line(9, 9, 14, 14, BROWN)
        c.line(10, 9, 14, 13, BROWN)
    elif kind == "index":
        c.rect(2, 3, 6, 7, BLACK, YELLOW)
        c.line(6, 5, 14, 5, BLACK)
        c.line(11, 5, 11, 8, BLACK)
        c.line(13, 5, 13, 7, BLACK)
    elif kind == "about":
        c.rect(4, 1, 11, 14, BLUE, WHITE)
        c.rect(7, 3, 8, 4, BLUE, BLUE)
        c.rect(7, 6, 8, 12, BLUE, BLUE)
    return c


def main(folder):
    toolbox = Canvas(16, 15)
    toolbox.paste(glyph("tree"), 0)
    write_bmp(f"{folder}/toolbox.bmp", toolbox)
    for kind in ("about", "open", "close", "sort", "tree", "and", "or", "results", "find", "index"):
        write_bmp(f"{folder}/{kind}.bmp", glyph(kind))
    strip = Canvas(16 * 15, 16)
    for level, colour in enumerate(LEVEL_COLOURS):
        strip.paste(book(colour, False), 32 * level)
        strip.paste(book(colour, True), 32 * level + 16)
    strip.paste(page(), 16 * 14)
    write_bmp(f"{folder}/tree_images.bmp", strip)
    mask = Canvas(strip.w, strip.h)
    for y in range(strip.h):
        for x in range(strip.w):
            mask.px[y][x] = 0 if strip.px[y][x] else 1
    write_bmp(f"{folder}/tree_mask.bmp", mask, palette=[(0, 0, 0), (255, 255, 255)])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "control/qrtoc/pictures")
