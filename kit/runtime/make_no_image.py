#!/usr/bin/env python3
"""Draws "no image.gif", the picture the kit shows for a picture field
whose file is gone: a grey frame crossed in red. Run from this folder after
changing it; the written file is committed."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "plugins", "navigation", "modtoc", "runtime"))
from make_pictures import BLACK, GREY, WHITE, gif  # noqa: E402

W, H = 64, 48
RED = (190, 30, 30)


def pixel(x, y):
    if x in (0, W - 1) or y in (0, H - 1):
        return BLACK
    if abs(x * H - y * W) < 2 * W or abs((W - 1 - x) * H - y * W) < 2 * W:
        return RED
    return WHITE if (x // 8 + y // 8) % 2 else GREY


def main():
    with open(os.path.join(HERE, "no image.gif"), "wb") as out:
        out.write(gif(W, H, pixel))


if __name__ == "__main__":
    main()
