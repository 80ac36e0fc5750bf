#!/usr/bin/env python3
"""Draws JavaHelp/toplevelfolder.gif, the picture of the contents' root in
the JavaHelp viewer (run from this folder after changing it): a closed
yellow book on a transparent ground, 16 by 16 pixels."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "..", "navigation", "modtoc", "runtime"))
from make_pictures import gif  # noqa: E402

CLEAR, EDGE, COVER, PAGES = (255, 0, 255), (96, 64, 0), (240, 200, 64), (255, 255, 255)


def pixel(x, y):
    if not (2 <= x <= 13 and 1 <= y <= 14):
        return CLEAR
    if x in (2, 13) or y in (1, 14):
        return EDGE
    if x == 12 or y == 13:
        return PAGES
    return COVER


if __name__ == "__main__":
    picture = gif(16, 16, pixel, transparent=CLEAR)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "JavaHelp",
                           "toplevelfolder.gif"), "wb") as out:
        out.write(picture)
