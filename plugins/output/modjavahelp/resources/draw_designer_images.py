#!/usr/bin/env python3
"""Draws the pictures of the JavaHelp viewer the layout designer shows in
miniature and writes them beside this script: the contents tree, the
splitter's top and grip, the viewer's tool bar, the scroll bar's two parts,
the navigator tabs, the pane page's picture and the engine's tool-bar
picture with its mask. Run it after changing a picture; the files are
committed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "shared", "layout_designer", "resources"))

from bmp_canvas import (BLACK, DARK, GREY, NAVY, WHITE, YELLOW, canvas, doubled,  # noqa: E402
                        frame, raised, rect, scroll_arrow, tab, words, write_bmp)

HERE = os.path.dirname(os.path.abspath(__file__))
ORANGE = (224, 128, 0)
JAVA_BLUE = (64, 96, 160)


def folder(p, x, y):
    rect(p, x, y + 1, x + 3, y + 2, YELLOW)
    rect(p, x, y + 2, x + 7, y + 7, YELLOW)
    frame(p, x, y + 2, x + 7, y + 7, ORANGE)


def page(p, x, y):
    rect(p, x + 1, y, x + 6, y + 7, WHITE)
    frame(p, x + 1, y, x + 6, y + 7, DARK)


def contents_tree():
    """Folders and pages of a contents tree on white."""
    p = canvas(90, 72, WHITE)
    rows = [(0, "f", [18]), (1, "p", [22, 8]), (1, "p", [16]), (1, "f", [20]), (2, "p", [14, 10]),
            (2, "p", [18]), (0, "f", [24]), (1, "p", [12, 12]), (0, "f", [20])]
    for i, (level, kind, lengths) in enumerate(rows):
        x, y = 4 + level * 9, 3 + i * 8
        (folder if kind == "f" else page)(p, x, y)
        words(p, x + 10, y + 3, lengths, 2, NAVY if i == 2 else BLACK)
    return p


def bar_top():
    p = canvas(4, 14, GREY)
    rect(p, 0, 0, 4, 1, WHITE)
    rect(p, 1, 4, 3, 10, DARK)
    return p


def bar_grip():
    p = canvas(4, 6, GREY)
    rect(p, 1, 1, 2, 2, WHITE)
    rect(p, 2, 2, 3, 3, DARK)
    rect(p, 1, 4, 2, 5, WHITE)
    rect(p, 2, 5, 3, 6, DARK)
    return p


def toolbar():
    """The viewer's tool bar: back, forward, print, page setup."""
    p = canvas(96, 32, GREY)
    for i in range(4):
        x = 3 + i * 23
        raised(p, x, 4, x + 21, 28)
    for i in range(4):  # the arrows' tips at 11 (back) and 39 (forward)
        rect(p, 11 + i, 15 - 2 * i, 12 + i, 17 + 2 * i, JAVA_BLUE)
        rect(p, 39 - i, 15 - 2 * i, 40 - i, 17 + 2 * i, JAVA_BLUE)
    rect(p, 55, 10, 63, 14, WHITE)
    rect(p, 52, 14, 66, 21, DARK)
    rect(p, 78, 9, 86, 23, WHITE)
    frame(p, 78, 9, 86, 23, BLACK)
    rect(p, 80, 12, 84, 13, DARK)
    rect(p, 80, 15, 84, 16, DARK)
    return p


def scroll_top():
    """The scroll bar's upper arrow and its thumb: 96 pixels high."""
    p = canvas(9, 96, (224, 224, 224))
    arrow = scroll_arrow(9, True)
    for y in range(9):
        p[y][:9] = arrow[y]
    raised(p, 0, 10, 9, 60)
    for y in (30, 33, 36):
        rect(p, 2, y, 7, y + 1, DARK)
    return p


def pane_page_picture():
    """The miniature viewer shown on the pane's own page."""
    p = canvas(120, 90, GREY)
    raised(p, 0, 0, 120, 90)
    for i in range(4):
        raised(p, 4 + i * 13, 3, 15 + i * 13, 14)
    rect(p, 2, 17, 118, 18, BLACK)
    for i in range(3):
        raised(p, 3 + i * 13, 20, 15 + i * 13, 27)
    rect(p, 3, 27, 40, 88, WHITE)
    frame(p, 3, 27, 40, 88, DARK)
    for i in range(6):
        (folder if i % 3 == 0 else page)(p, 5 + (i % 3 and 4), 30 + i * 9)
        words(p, 15 + (i % 3 and 4), 33 + i * 9, [10], 2, BLACK)
    rect(p, 44, 20, 118, 88, WHITE)
    frame(p, 44, 20, 118, 88, DARK)
    return p


def engine_picture():
    """The engine's tool-bar picture (19 by 17) and its mask: a cup."""
    p = canvas(19, 17, GREY)
    mask = canvas(19, 17, WHITE)
    for shape in ((4, 6, 13, 14), (13, 8, 16, 9), (15, 8, 16, 12), (13, 11, 16, 12),
                  (3, 14, 15, 16)):
        rect(p, *shape, JAVA_BLUE)
        rect(mask, *shape, BLACK)
    for x, y in ((6, 1), (8, 2), (10, 1)):
        rect(p, x, y, x + 1, y + 4, ORANGE)
        rect(mask, x, y, x + 1, y + 4, BLACK)
    return p, mask


if __name__ == "__main__":
    write_bmp(os.path.join(HERE, "jh_contents_tree.bmp"), contents_tree())
    write_bmp(os.path.join(HERE, "jh_bar_grip.bmp"), bar_grip())
    write_bmp(os.path.join(HERE, "jh_bar_top.bmp"), bar_top())
    write_bmp(os.path.join(HERE, "jh_toolbar.bmp"), toolbar())
    write_bmp(os.path.join(HERE, "jh_scroll_bottom.bmp"), scroll_arrow(9, False))
    write_bmp(os.path.join(HERE, "jh_scroll_top.bmp"), scroll_top())
    write_bmp(os.path.join(HERE, "jh_pane_page.bmp"), doubled(pane_page_picture()))
    picture, mask = engine_picture()
    write_bmp(os.path.join(HERE, "jh_engine.bmp"), picture)
    write_bmp(os.path.join(HERE, "jh_engine_mask.bmp"), mask)
    write_bmp(os.path.join(HERE, "jh_tab_contents.bmp"), tab(30, 12, [8, 6], True, 0, 5, WHITE))
    write_bmp(os.path.join(HERE, "jh_tab_index.bmp"), tab(30, 12, [12], False, 0, 5, WHITE))
    write_bmp(os.path.join(HERE, "jh_tab_search.bmp"), tab(30, 12, [14], False, 0, 5, WHITE))
