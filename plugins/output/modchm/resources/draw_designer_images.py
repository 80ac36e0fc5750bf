#!/usr/bin/env python3
"""Draws the pictures of the HTML Help window the layout designer shows in
miniature and writes them beside this script: the toolbar buttons with and
without their texts, the title bar ends, the navigation tabs, the scroll
bar, the contents pictures (magenta is transparent), the contents
toolbar band, the picture of the pane page and the engine's tool-bar
picture with its mask. Run it after changing a
picture; the files are committed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "shared", "layout_designer", "resources"))

from bmp_canvas import (BLACK, BLUE, DARK, GREY, MAGENTA, NAVY, WHITE, YELLOW, canvas, doubled,  # noqa: E402
                        frame, raised, rect, scroll_arrow, tab, words, write_bmp)

HERE = os.path.dirname(os.path.abspath(__file__))
GREEN = (0, 128, 0)
RED = (192, 0, 0)

# The buttons in drawing order: a glyph for each and the length of its word.
BUTTONS = ["hide", "locate", "previous", "next", "back", "forward", "stop", "refresh", "home",
           "print", "options", "jump1", "jump2"]
WITH_TEXT = [103, 105, 108, 106, 117, 102, 111, 110, 104, 109, 107, 112, 113]
WITHOUT_TEXT = [131, 133, 136, 134, 141, 130, 139, 138, 132, 137, 135, 140, 129]


def glyph(p, kind, x, y):
    """A 7 x 7 picture of the button's action at (x, y)."""
    if kind in ("back", "previous"):
        for i in range(4):
            rect(p, x + 3 - i, y + 3 - i, x + 4 - i, y + 4 + i, GREEN if kind == "back" else NAVY)
        rect(p, x + 3, y + 2, x + 7, y + 5, GREEN if kind == "back" else NAVY)
    elif kind in ("forward", "next"):
        for i in range(4):
            rect(p, x + 3 + i, y + i, x + 4 + i, y + 7 - i, GREEN if kind == "forward" else NAVY)
        rect(p, x, y + 2, x + 4, y + 5, GREEN if kind == "forward" else NAVY)
    elif kind == "stop":
        rect(p, x + 1, y + 1, x + 6, y + 6, RED)
    elif kind == "refresh":
        frame(p, x + 1, y + 1, x + 6, y + 6, GREEN)
        rect(p, x + 5, y, x + 7, y + 2, GREEN)
    elif kind == "home":
        for i in range(4):
            rect(p, x + 3 - i, y + i, x + 4 + i, y + i + 1, RED)
        rect(p, x + 1, y + 4, x + 6, y + 7, YELLOW)
    elif kind == "print":
        rect(p, x + 2, y, x + 5, y + 3, WHITE)
        rect(p, x, y + 3, x + 7, y + 6, DARK)
    elif kind == "options":
        rect(p, x, y + 1, x + 7, y + 2, BLACK)
        rect(p, x, y + 5, x + 7, y + 6, BLACK)
        rect(p, x + 2, y, x + 3, y + 3, BLACK)
        rect(p, x + 4, y + 4, x + 5, y + 7, BLACK)
    elif kind == "hide":
        rect(p, x, y, x + 3, y + 7, WHITE)
        frame(p, x, y, x + 7, y + 7, BLACK)
    elif kind == "locate":
        rect(p, x, y + 1, x + 3, y + 6, YELLOW)
        rect(p, x + 3, y + 3, x + 7, y + 4, NAVY)
    else:  # the user buttons
        rect(p, x + 1, y + 1, x + 6, y + 6, BLUE)
        rect(p, x + 3, y + 2, x + 4, y + 5, WHITE)


def button_with_text(kind):
    p = canvas(22, 17, GREY)
    glyph(p, kind, 7, 2)
    words(p, 3, 12, [16], 2, BLACK)
    return p


def button_without_text(kind):
    p = canvas(11, 13, GREY)
    glyph(p, kind, 2, 3)
    return p


def title_left():
    p = canvas(60, 9, NAVY)
    rect(p, 1, 1, 8, 8, YELLOW)
    words(p, 11, 3, [16, 10, 14], 3, WHITE)
    return p


def title_right():
    p = canvas(27, 9, NAVY)
    for x in (1, 9, 18):
        raised(p, x, 1, x + 8, 8)
    return p


def book():
    p = canvas(8, 8, MAGENTA)
    rect(p, 1, 1, 7, 7, NAVY)
    rect(p, 2, 2, 6, 3, WHITE)
    return p


def page():
    p = canvas(8, 8, MAGENTA)
    rect(p, 1, 0, 7, 8, WHITE)
    frame(p, 1, 0, 7, 8, BLACK)
    rect(p, 3, 2, 6, 3, DARK)
    rect(p, 3, 4, 6, 5, DARK)
    return p


def toolbar_band():
    p = canvas(60, 12, DARK)
    raised(p, 1, 1, 29, 11)
    words(p, 5, 5, [18], 2, BLACK)
    raised(p, 30, 1, 58, 11)
    words(p, 36, 5, [14], 2, BLACK)
    return p


def pane_page_picture():
    """The miniature window shown on the pane's own page."""
    p = canvas(120, 90, GREY)
    raised(p, 0, 0, 120, 90)
    rect(p, 2, 2, 118, 10, NAVY)
    rect(p, 2, 12, 118, 24, GREY)
    for i in range(6):
        raised(p, 4 + i * 12, 13, 14 + i * 12, 23)
    rect(p, 2, 26, 40, 88, WHITE)
    frame(p, 2, 26, 40, 88, DARK)
    for i in range(6):
        rect(p, 6, 30 + i * 8, 10, 34 + i * 8, NAVY if i == 0 else DARK)
        words(p, 12, 31 + i * 8, [12, 6], 2, BLACK)
    rect(p, 43, 26, 118, 88, WHITE)
    frame(p, 43, 26, 118, 88, DARK)
    return p


def engine_picture():
    """The engine's tool-bar picture (19 by 17) and its mask: a closed help
    book with a question mark on its cover."""
    p = canvas(19, 17, GREY)
    mask = canvas(19, 17, WHITE)
    for shape, colour in (((3, 1, 16, 16), NAVY), ((4, 14, 16, 15), WHITE), ((3, 1, 5, 16), BLUE)):
        rect(p, *shape, colour)
        rect(mask, *shape, BLACK)
    for shape in ((8, 4, 12, 5), (11, 5, 12, 8), (9, 8, 11, 9), (9, 9, 10, 11), (9, 12, 10, 13)):
        rect(p, *shape, YELLOW)
    return p, mask


if __name__ == "__main__":
    for kind, with_id, without_id in zip(BUTTONS, WITH_TEXT, WITHOUT_TEXT):
        write_bmp(os.path.join(HERE, f"hh_button_{with_id}.bmp"), button_with_text(kind))
        write_bmp(os.path.join(HERE, f"hh_button_{without_id}.bmp"), button_without_text(kind))
    write_bmp(os.path.join(HERE, "hh_title_left.bmp"), title_left())
    write_bmp(os.path.join(HERE, "hh_title_right.bmp"), title_right())
    write_bmp(os.path.join(HERE, "hh_scroll_top.bmp"), scroll_arrow(10, True))
    write_bmp(os.path.join(HERE, "hh_scroll_bottom.bmp"), scroll_arrow(10, False))
    write_bmp(os.path.join(HERE, "hh_tab_contents.bmp"), tab(27, 13, [8, 6], True, 1, 4))
    write_bmp(os.path.join(HERE, "hh_tab_search.bmp"), tab(27, 13, [14], False, 1, 4))
    write_bmp(os.path.join(HERE, "hh_tab_index.bmp"), tab(27, 13, [12], False, 1, 4))
    write_bmp(os.path.join(HERE, "hh_tab_favorites.bmp"), tab(27, 13, [16], False, 1, 4))
    write_bmp(os.path.join(HERE, "hh_page.bmp"), page())
    write_bmp(os.path.join(HERE, "hh_book.bmp"), book())
    write_bmp(os.path.join(HERE, "hh_toolbar_band.bmp"), toolbar_band())
    write_bmp(os.path.join(HERE, "hh_pane_page.bmp"), doubled(pane_page_picture()))
    picture, mask = engine_picture()
    write_bmp(os.path.join(HERE, "hh_engine.bmp"), picture)
    write_bmp(os.path.join(HERE, "hh_engine_mask.bmp"), mask)
