#!/usr/bin/env python3
"""Draws Trovix.gif, the picture of the wizard's last page: a Word document
on the left, an arrow, and the help window it became on the right (a
contents tree beside a topic page). Run from this folder after changing
the picture; the written file is committed."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "plugins", "navigation", "modtoc", "runtime"))
from make_pictures import BLACK, BLUE, GREEN, GREY, NAVY, PAPER, WHITE, YELLOW, gif  # noqa: E402

W, H = 330, 190
FACE = (212, 208, 200)
SILVER = (192, 192, 192)
WORD_BLUE = (43, 87, 154)


def picture():
    px = [[FACE] * W for _ in range(H)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(H, y1)):
            for x in range(max(0, x0), min(W, x1)):
                px[y][x] = colour

    def frame(x0, y0, x1, y1, fill):
        rect(x0, y0, x1, y1, BLACK)
        rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)

    # The document: a page with a folded corner, a heading and its lines.
    frame(16, 30, 116, 166, PAPER)
    rect(96, 31, 115, 50, SILVER)
    rect(24, 40, 62, 52, WORD_BLUE)
    for k in range(9):
        width = 84 if k % 4 != 3 else 52
        rect(24, 62 + k * 10, 24 + width, 65 + k * 10, GREY)
    rect(24, 112, 64, 115, WORD_BLUE)

    # The arrow.
    rect(128, 92, 160, 104, GREEN)
    for k in range(14):
        rect(160 + k, 84 + k, 161 + k, 112 - k, GREEN)

    # The help window: a title bar, the contents tree and the topic page.
    frame(186, 20, 320, 176, WHITE)
    rect(187, 21, 319, 33, NAVY)
    rect(306, 23, 316, 31, SILVER)
    rect(236, 34, 237, 175, BLACK)
    for k, depth in enumerate((0, 1, 1, 0, 1, 2, 2, 0)):
        y = 42 + k * 16
        x = 192 + depth * 10
        rect(x, y, x + 9, y + 8, YELLOW if depth < 2 else SILVER)
        rect(x + 12, y + 3, 233, y + 5, BLUE if k == 5 else GREY)
    rect(244, 42, 290, 52, WORD_BLUE)
    for k in range(8):
        rect(244, 62 + k * 12, 312 if k % 3 != 2 else 284, 65 + k * 12, GREY)
    rect(244, 110, 284, 113, BLUE)
    return px


def main():
    px = picture()
    with open(os.path.join(HERE, "Trovix.gif"), "wb") as out:
        out.write(gif(W, H, lambda x, y: px[y][x], transparent=FACE))


if __name__ == "__main__":
    main()
