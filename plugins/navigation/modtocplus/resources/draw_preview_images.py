#!/usr/bin/env python3
"""Draws the pictures of the tracking ActiveX and Java contents' preview in
the frames designer and writes them beside this script as 24-bit BMPs:
- tab_contents.bmp (105), tab_find.bmp (106), tab_index.bmp (107) and
  tab_tables.bmp (102): the tabs of the 12-pixel strip, 11 high, the
  Contents tab in front;
- button_open.bmp (103), button_close.bmp (104) and button_sort.bmp
  (108): the buttons of the 11-pixel row, open and close from the left,
  sort at the right;
- tree.bmp (109): the icons of the seven sample lines, 9 pixels apart
  (the open book of "Contents", then closed books and the appendix's
  page), magenta where the page shows through.
Run it after changing a picture; the written files are committed."""
import os
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..", "..")
modtoc = runpy.run_path(os.path.join(ROOT, "plugins", "navigation", "modtoc", "resources", "draw_preview_images.py"),
                        run_name="modtoc_preview_images")
write_bmp, canvas, rect, edge = modtoc["write_bmp"], modtoc["canvas"], modtoc["rect"], modtoc["edge"]
KEY, FACE, WHITE, BLACK = modtoc["KEY"], modtoc["FACE"], modtoc["WHITE"], modtoc["BLACK"]
SHADOW, NAVY, BLUE = modtoc["SHADOW"], modtoc["NAVY"], modtoc["BLUE"]

# Capitals three pixels wide and five high: the tab labels.
GLYPHS = {
    "A": ["010", "101", "111", "101", "101"],
    "B": ["110", "101", "110", "101", "110"],
    "C": ["011", "100", "100", "100", "011"],
    "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "110", "100", "111"],
    "F": ["111", "100", "110", "100", "100"],
    "I": ["111", "010", "010", "010", "111"],
    "L": ["100", "100", "100", "100", "111"],
    "N": ["101", "111", "111", "111", "101"],
    "O": ["010", "101", "101", "101", "010"],
    "S": ["011", "100", "010", "001", "110"],
    "T": ["111", "010", "010", "010", "010"],
    "X": ["101", "101", "010", "101", "101"],
    "Z": ["111", "001", "010", "100", "111"],
}


def label(px, x, y, text, color):
    for ch in text:
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    px[y + row][x + col] = color
        x += 4


def tab(text, front):
    """A tab 11 high around its label; the front tab stands a pixel
    higher and has no line below it (the strip draws the white line)."""
    width = 4 * len(text) + 5
    px = canvas(width, 11, SHADOW)
    top = 0 if front else 1
    rect(px, 0, top, width, 11, FACE)
    for x in range(1, width - 1):
        px[top][x] = WHITE
    for y in range(top + 1, 11):
        px[y][0] = WHITE
        px[y][width - 1] = BLACK
    px[top][0] = SHADOW
    px[top][width - 1] = SHADOW
    label(px, 3, top + 3, text, BLACK)
    return px


def button(kind):
    """A raised button 12 by 11: a plus box, a minus box, or A above Z."""
    px = canvas(12, 11, FACE)
    edge(px, 0, 0, 12, 11, WHITE, SHADOW)
    if kind in ("open", "close"):
        rect(px, 2, 2, 9, 9, WHITE)
        edge(px, 2, 2, 9, 9, SHADOW, SHADOW)
        rect(px, 3, 5, 8, 6, BLACK)
        if kind == "open":
            rect(px, 5, 3, 6, 8, BLACK)
    else:
        label(px, 2, 1, "A", NAVY)
        label(px, 6, 5, "Z", NAVY)
    return px


def tree():
    px = canvas(18, 63, KEY)

    def book(x, y, opened):
        if opened:
            rect(px, x, y + 1, x + 8, y + 7, WHITE)
            edge(px, x, y + 1, x + 8, y + 7, NAVY, NAVY)
            rect(px, x + 3, y + 1, x + 5, y + 7, NAVY)
        else:
            rect(px, x + 1, y, x + 7, y + 7, NAVY)
            rect(px, x + 2, y + 1, x + 3, y + 6, BLUE)

    def page(x, y):
        rect(px, x + 1, y, x + 7, y + 7, WHITE)
        edge(px, x + 1, y, x + 7, y + 7, SHADOW, SHADOW)
        for row in (2, 4):
            rect(px, x + 2, y + row, x + 6, y + row + 1, SHADOW)

    book(0, 0, True)
    for line in range(1, 7):
        y = line * 9
        # the branch from the open book's spine
        for x in range(4, 9):
            px[y + 3][x] = SHADOW
        if line == 6:
            page(9, y)
        else:
            book(9, y, False)
    for y in range(8, 6 * 9 + 4):
        px[y][4] = SHADOW
    return px


if __name__ == "__main__":
    for name, text, front in (("tab_contents.bmp", "CONTENTS", True), ("tab_find.bmp", "FIND", False),
                              ("tab_index.bmp", "INDEX", False), ("tab_tables.bmp", "TABLES", False)):
        write_bmp(os.path.join(HERE, name), tab(text, front))
    for kind in ("open", "close", "sort"):
        write_bmp(os.path.join(HERE, f"button_{kind}.bmp"), button(kind))
    write_bmp(os.path.join(HERE, "tree.bmp"), tree())
