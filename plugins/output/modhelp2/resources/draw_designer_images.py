#!/usr/bin/env python3
"""Draws the pictures of the Help 2 viewer the layout designer shows in
miniature and writes them beside this script: the engine's toolbar picture
and its mask, the viewer's title and tool bars, its status bar, the scroll
bar's ends, the contents pictures (magenta is transparent) and the pane
page's picture of the whole viewer. Run it after
changing a picture; the files are committed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "shared", "layout_designer", "resources"))

from bmp_canvas import (BLACK, DARK, GREY, MAGENTA, NAVY, WHITE, YELLOW, canvas, doubled,  # noqa: E402
                        frame, raised, rect, words, write_bmp)

HERE = os.path.dirname(os.path.abspath(__file__))
TEAL = (0, 128, 128)
LIGHT = (224, 224, 224)


def save(name, pixels):
    write_bmp(os.path.join(HERE, name), pixels)


def engine_picture():
    """A blue book with a "2" on the toolbar's grey; the mask is black where
    the picture is and white around it."""
    p = canvas(19, 17, GREY)
    m = canvas(19, 17, WHITE)
    rect(p, 3, 1, 16, 16, NAVY)
    rect(m, 3, 1, 16, 16, BLACK)
    rect(p, 4, 2, 5, 15, WHITE)
    # The "2".
    rect(p, 7, 4, 13, 5, YELLOW)
    rect(p, 12, 5, 13, 8, YELLOW)
    rect(p, 7, 8, 13, 9, YELLOW)
    rect(p, 7, 9, 8, 12, YELLOW)
    rect(p, 7, 12, 13, 13, YELLOW)
    save("h2_engine.bmp", p)
    save("h2_engine_mask.bmp", m)


def title_bars():
    """The viewer's caption, menu bar, tool bar and address band: 71 rows."""
    p = canvas(240, 71, GREY)
    rect(p, 0, 0, 240, 12, NAVY)
    words(p, 4, 4, [14, 9, 22], 4, WHITE)
    words(p, 4, 16, [12, 14, 10, 8, 14], 4, BLACK)
    rect(p, 0, 24, 240, 25, WHITE)
    x = 4
    for _ in range(9):
        raised(p, x, 28, x + 16, 44)
        rect(p, x + 5, 33, x + 11, 39, TEAL)
        x += 19
    rect(p, 0, 48, 240, 49, DARK)
    rect(p, 0, 49, 240, 50, WHITE)
    words(p, 4, 55, [18, 10], 4, BLACK)
    rect(p, 44, 52, 236, 66, WHITE)
    frame(p, 44, 52, 236, 66, DARK)
    rect(p, 0, 70, 240, 71, DARK)
    save("h2_title.bmp", p)


def status_bar():
    p = canvas(240, 15, GREY)
    rect(p, 0, 0, 240, 1, WHITE)
    frame(p, 2, 3, 160, 13, DARK)
    words(p, 6, 6, [10, 16, 8], 4, BLACK)
    frame(p, 163, 3, 238, 13, DARK)
    save("h2_status.bmp", p)


def scroll_end(name, up):
    p = canvas(11, 11, GREY)
    raised(p, 0, 0, 11, 11)
    for i in range(3):
        y = 4 + i if up else 6 - i
        rect(p, 5 - i, y, 6 + i, y + 1, BLACK)
    save(name, p)


def item_picture(name, book):
    p = canvas(8, 8, MAGENTA)
    if book:
        rect(p, 1, 0, 7, 8, NAVY)
        rect(p, 2, 1, 3, 7, LIGHT)
    else:
        rect(p, 1, 0, 7, 8, WHITE)
        frame(p, 1, 0, 7, 8, BLACK)
        rect(p, 2, 2, 6, 3, NAVY)
        rect(p, 2, 4, 6, 5, NAVY)
    save(name, p)


def pane_page_picture():
    """The miniature viewer on the pane's own page: caption and bars above,
    the contents pane with books and pages at the left, the topic at the
    right, the status bar below."""
    p = canvas(120, 90, GREY)
    raised(p, 0, 0, 120, 90)
    rect(p, 2, 2, 118, 9, NAVY)
    words(p, 4, 5, [14, 9], 3, WHITE)
    for i in range(6):
        raised(p, 4 + i * 12, 12, 14 + i * 12, 21)
    rect(p, 2, 23, 118, 24, DARK)
    rect(p, 3, 26, 42, 80, WHITE)
    frame(p, 3, 26, 42, 80, DARK)
    for i in range(5):
        indent = 0 if i % 3 == 0 else 4
        rect(p, 5 + indent, 29 + i * 9, 10 + indent, 35 + i * 9, NAVY if i % 3 == 0 else LIGHT)
        words(p, 13 + indent, 31 + i * 9, [12], 2, BLACK)
    rect(p, 45, 26, 117, 80, WHITE)
    frame(p, 45, 26, 117, 80, DARK)
    words(p, 49, 30, [30], 3, NAVY)
    for i in range(5):
        words(p, 49, 38 + i * 6, [20, 14, 22], 3, BLACK)
    frame(p, 3, 82, 117, 88, DARK)
    save("h2_pane_page.bmp", doubled(p))


if __name__ == "__main__":
    pane_page_picture()
    engine_picture()
    title_bars()
    status_bar()
    scroll_end("h2_scroll_top.bmp", True)
    scroll_end("h2_scroll_bottom.bmp", False)
    item_picture("h2_book.bmp", True)
    item_picture("h2_page.bmp", False)
