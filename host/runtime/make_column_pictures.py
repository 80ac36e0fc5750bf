#!/usr/bin/env python3
"""Draws the sort pictures of kit column headers (run from this folder
after changing them): TslColumnNone.gif, TslColumnUp.gif and
TslColumnDown.gif, 12 by 8, a small black triangle (or nothing) on a
transparent ground."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "plugins", "navigation", "modtoc", "runtime"))
from make_pictures import gif  # noqa: E402

BLACK, WHITE = (0, 0, 0), (255, 255, 255)


def triangle(up):
    def pixel(x, y):
        row = y - 1 if up else 6 - y
        if 0 <= row <= 5 and abs(x - 5.5) <= row * 0.5 + 0.5 and y in range(1, 7):
            return BLACK
        return WHITE
    return pixel


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    pictures = {
        "TslColumnNone.gif": lambda x, y: WHITE,
        "TslColumnUp.gif": triangle(True),
        "TslColumnDown.gif": triangle(False),
    }
    for name, pixel in pictures.items():
        with open(os.path.join(here, name), "wb") as out:
            out.write(gif(12, 8, pixel, transparent=WHITE))
