#!/usr/bin/env python3
"""Writes build_progress.avi, the animation of the build's progress window: a
document's page passing through the converter's gear and leaving it as a web
page with a link line. Run once; the result is committed."""
import sys

from make_ftp_progress_avi import BLACK, BLUE, FRAMES, GREY, H, NAVY, PALETTE, W, WHITE, YELLOW, Canvas, write_avi


def frame(n):
    canvas = Canvas()
    rect = canvas.rect

    # The document on the left: a page with a folded corner and grey lines.
    rect(2, 4, 18, 28, BLACK)
    rect(3, 5, 17, 27, WHITE)
    rect(13, 5, 17, 9, GREY)
    for line in range(5):
        rect(5, 11 + line * 3, 15, 12 + line * 3, GREY)
    # The converter in the middle: a gear whose teeth turn with the frames.
    rect(34, 10, 46, 22, BLACK)
    rect(35, 11, 45, 21, YELLOW)
    rect(38, 14, 42, 18, BLACK)
    teeth = [(39, 7, 41, 10), (46, 15, 49, 17), (39, 22, 41, 25), (31, 15, 34, 17)]
    corners = [(45, 8, 48, 11), (45, 21, 48, 24), (32, 21, 35, 24), (32, 8, 35, 11)]
    for tooth in (teeth if n % 2 == 0 else corners):
        rect(*tooth, BLACK)
    # The page on its way: grey lines before the gear, a blue link after it.
    x = 14 + n * (52 - 14) // (FRAMES - 1)
    y = 26 - (2 if 0 < n < FRAMES - 1 else 0)
    rect(x, y - 10, x + 10, y + 2, BLACK)
    rect(x + 1, y - 9, x + 9, y + 1, WHITE)
    after = n >= FRAMES // 2
    for line in range(3):
        rect(x + 2, y - 7 + line * 3, x + 8, y - 6 + line * 3, (BLUE if line == 1 else NAVY) if after else GREY)
    # The web page on the right: a browser window with a title bar.
    rect(62, 4, 78, 28, BLACK)
    rect(63, 5, 77, 8, NAVY)
    rect(63, 9, 77, 27, WHITE)
    for line in range(4):
        rect(65, 12 + line * 4, 75, 13 + line * 4, BLUE if line == 2 else GREY)
    return canvas.rows()


def main(path):
    write_avi(path, [frame(n) for n in range(FRAMES)], W, H, PALETTE)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build_progress.avi")
