#!/usr/bin/env python3
"""Draws modprint's pictures and writes them beside this script: the
engine's toolbar picture and its mask, the binding gutter's pattern and
the picture of the page page. Run it after changing a picture; the files
are committed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "shared", "layout_designer", "resources"))

from bmp_canvas import BLACK, DARK, GREY, WHITE, canvas, frame, rect, write_bmp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def save(name, pixels):
    write_bmp(os.path.join(HERE, name), pixels)


def engine_picture():
    """A printer on the toolbar's grey; the mask is black where it is."""
    p = canvas(19, 17, GREY)
    m = canvas(19, 17, WHITE)
    rect(p, 5, 1, 14, 7, WHITE)
    frame(p, 5, 1, 14, 7, BLACK)
    rect(p, 2, 7, 17, 13, DARK)
    frame(p, 2, 7, 17, 13, BLACK)
    rect(p, 5, 11, 14, 16, WHITE)
    frame(p, 5, 11, 14, 16, BLACK)
    for x0, y0, x1, y1 in ((5, 1, 14, 7), (2, 7, 17, 13), (5, 11, 14, 16)):
        rect(m, x0, y0, x1, y1, BLACK)
    save("print_engine.bmp", p)
    save("print_engine_mask.bmp", m)


def gutter():
    """Diagonal hatching, 8 by 8, for the pattern brush."""
    p = canvas(8, 8, WHITE)
    for i in range(8):
        rect(p, i, 7 - i, i + 1, 8 - i, GREY)
    save("print_gutter.bmp", p)


def page_picture():
    p = canvas(80, 110, GREY)
    rect(p, 8, 4, 72, 104, WHITE)
    frame(p, 8, 4, 72, 104, BLACK)
    for y in range(16, 96, 5):
        rect(p, 22, y, 64 if (y // 5) % 4 else 40, y + 1, BLACK)
    save("print_page.bmp", p)


if __name__ == "__main__":
    engine_picture()
    gutter()
    page_picture()
