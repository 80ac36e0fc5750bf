#!/usr/bin/env python3
"""Draws the size window's pictures and writes them beside this script: the
child's system-menu box and its minimize/maximize buttons (restored and
maximized), and the two ends of the monitor's foot (magenta is
transparent). Run it after changing a picture; the files are committed."""
import os

from bmp_canvas import BLACK, DARK, MAGENTA, NAVY, OLIVE, canvas, frame, raised, rect, write_bmp

HERE = os.path.dirname(os.path.abspath(__file__))


def sysmenu():
    p = canvas(8, 8, NAVY)
    raised(p, 1, 1, 7, 7)
    rect(p, 2, 4, 6, 5, BLACK)
    return p


def buttons(maximized):
    p = canvas(21, 8, NAVY)
    raised(p, 1, 1, 8, 8)
    rect(p, 3, 5, 6, 6, BLACK)
    raised(p, 10, 1, 20, 8)
    if maximized:
        frame(p, 13, 2, 18, 6, BLACK)
        frame(p, 12, 4, 16, 7, BLACK)
    else:
        frame(p, 12, 2, 18, 7, BLACK)
        rect(p, 12, 3, 18, 4, BLACK)
    return p


def foot(left):
    p = canvas(6, 7, MAGENTA)
    for y in range(7):
        width = y + 1 if left else y + 1
        for x in range(width if width < 6 else 6):
            p[y][x if left else 5 - x] = OLIVE
    rect(p, 0, 6, 6, 7, DARK)
    return p


if __name__ == "__main__":
    write_bmp(os.path.join(HERE, "size_sysmenu.bmp"), sysmenu())
    write_bmp(os.path.join(HERE, "size_buttons.bmp"), buttons(False))
    write_bmp(os.path.join(HERE, "size_buttons_maximized.bmp"), buttons(True))
    write_bmp(os.path.join(HERE, "size_foot_left.bmp"), foot(True))
    write_bmp(os.path.join(HERE, "size_foot_right.bmp"), foot(False))
