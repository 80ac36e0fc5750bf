#!/usr/bin/env python3
"""Writes kyt_import.avi, the animation of the import progress window: a
page of the old project travelling into the new project's folder and taking
the kit's colours on its way. Run once; the result is committed."""
import sys

from make_ftp_progress_avi import BLACK, FRAMES, GREY, H, NAVY, PALETTE, W, WHITE, YELLOW, Canvas, write_avi


def frame(n):
    canvas = Canvas()
    rect = canvas.rect

    # The old project on the left: a stack of grey pages.
    for k in range(3):
        rect(2 + 2 * k, 6 + 2 * k, 16 + 2 * k, 26 + 2 * k, BLACK)
        rect(3 + 2 * k, 7 + 2 * k, 15 + 2 * k, 25 + 2 * k, WHITE)
    for line in range(5):
        rect(9, 13 + line * 3, 19, 14 + line * 3, GREY)
    # The new project's folder on the right.
    rect(58, 12, 78, 30, BLACK)
    rect(59, 13, 77, 29, YELLOW)
    rect(58, 10, 66, 13, BLACK)
    rect(59, 11, 65, 13, YELLOW)
    # The page on its way: grey lines before the middle, blue after.
    x = 20 + n * (50 - 20) // (FRAMES - 1)
    y = 12 - (5 if 0 < n < FRAMES - 1 else 0) - (2 if 2 < n < FRAMES - 3 else 0)
    rect(x, y, x + 10, y + 12, BLACK)
    rect(x + 1, y + 1, x + 9, y + 11, WHITE)
    ink = NAVY if n >= FRAMES // 2 else GREY
    for line in range(3):
        rect(x + 2, y + 3 + line * 3, x + 8, y + 4 + line * 3, ink)
    return canvas.rows()


def main(path):
    write_avi(path, [frame(n) for n in range(FRAMES)], W, H, PALETTE)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "kyt_import.avi")
