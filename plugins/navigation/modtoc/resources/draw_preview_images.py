#!/usr/bin/env python3
"""Draws the pictures of the two contents styles' previews in the frames
designer and writes them beside this script as 24-bit BMPs:
- deft_toolbar.bmp (bitmap 110): the DeftTOC toolbar strip, 12 high;
- deft_books.bmp (113) and deft_folders.bmp (114): 8 by 8 tree icons,
  closed, open and page, magenta where the page shows through;
- deft_scroll_up.bmp (116) and deft_scroll_down.bmp (117): the ends of
  the scroll bar, 10 by 10;
- toolbar_icons.bmp (123): the toolbar contents' 12 by 12 button icons by
  button type (user, contents, index, glossary, home, back, forward,
  exit) on light grey.
Run it after changing a picture; the written files are committed."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "host", "resources"))
from draw_page_images import write_bmp  # noqa: E402

KEY = (255, 0, 255)
FACE = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
SHADOW = (128, 128, 128)
NAVY = (0, 0, 128)
RED = (192, 0, 0)
GREEN = (0, 128, 0)
YELLOW = (224, 192, 0)
BLUE = (0, 0, 224)


def canvas(width, height, color):
    return [[color] * width for _ in range(height)]


def rect(px, x0, y0, x1, y1, color):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = color


def edge(px, x0, y0, x1, y1, light, dark):
    for x in range(x0, x1):
        px[y0][x] = light
        px[y1 - 1][x] = dark
    for y in range(y0, y1):
        px[y][x0] = light
        px[y][x1 - 1] = dark


def deft_toolbar():
    """Three raised buttons with a dot of their icon and a text bar."""
    px = canvas(96, 12, FACE)
    for i, color in enumerate((NAVY, GREEN, RED)):
        x0 = i * 32
        edge(px, x0, 0, x0 + 31, 12, WHITE, SHADOW)
        rect(px, x0 + 3, 3, x0 + 9, 9, color)
        rect(px, x0 + 12, 5, x0 + 27, 7, BLACK)
    return px


def tree_icons(folders):
    px = canvas(24, 8, KEY)
    if folders:
        # closed folder, open folder
        rect(px, 0, 2, 8, 7, YELLOW)
        rect(px, 0, 1, 4, 2, YELLOW)
        edge(px, 0, 2, 8, 7, YELLOW, SHADOW)
        rect(px, 8, 2, 16, 8, YELLOW)
        rect(px, 9, 4, 16, 8, (255, 240, 160))
        edge(px, 8, 2, 16, 8, YELLOW, SHADOW)
    else:
        # closed book, open book (a row of key colour below each icon keeps
        # the lines apart)
        rect(px, 1, 0, 7, 7, NAVY)
        rect(px, 2, 1, 3, 6, BLUE)
        rect(px, 8, 1, 16, 7, WHITE)
        edge(px, 8, 1, 16, 7, NAVY, NAVY)
        rect(px, 11, 1, 13, 7, NAVY)
    # page
    rect(px, 17, 0, 23, 7, WHITE)
    edge(px, 17, 0, 23, 7, SHADOW, SHADOW)
    for y in (2, 4, 6):
        rect(px, 18, y, 22, y + 1, SHADOW)
    return px


def scroll_end(up):
    px = canvas(10, 10, FACE)
    edge(px, 0, 0, 10, 10, WHITE, SHADOW)
    rows = range(3, 6) if up else range(6, 3, -1)
    for i, y in enumerate(rows):
        rect(px, 4 - i, y, 6 + i, y + 1, BLACK)
    return px


def toolbar_icons():
    px = canvas(12 * 8, 12, FACE)

    def at(i):
        return i * 12

    # 0 user: a person
    x = at(0)
    rect(px, x + 4, 1, x + 8, 5, YELLOW)
    rect(px, x + 2, 6, x + 10, 11, BLUE)
    # 1 contents: a book
    x = at(1)
    rect(px, x + 2, 1, x + 10, 11, NAVY)
    rect(px, x + 3, 2, x + 4, 10, BLUE)
    # 2 index: a page with lines
    x = at(2)
    rect(px, x + 2, 1, x + 10, 11, WHITE)
    edge(px, x + 2, 1, x + 10, 11, SHADOW, SHADOW)
    for y in (3, 5, 7, 9):
        rect(px, x + 4, y, x + 9, y + 1, BLACK)
    # 3 glossary: a book with a G bar
    x = at(3)
    rect(px, x + 2, 1, x + 10, 11, GREEN)
    rect(px, x + 4, 4, x + 8, 8, WHITE)
    # 4 home: a house
    x = at(4)
    for i in range(5):
        rect(px, x + 5 - i, 1 + i, x + 7 + i, 2 + i, RED)
    rect(px, x + 2, 6, x + 10, 11, WHITE)
    edge(px, x + 2, 6, x + 10, 11, SHADOW, SHADOW)
    rect(px, x + 5, 8, x + 7, 11, NAVY)
    # 5 back and 6 forward: arrows
    for i, left in ((5, True), (6, False)):
        x = at(i)
        rect(px, x + 3, 5, x + 9, 7, GREEN)
        for k in range(4):
            col = x + 2 + k if left else x + 9 - k
            rect(px, col, 5 - k, col + 1, 7 + k, GREEN)
    # 7 exit: a door
    x = at(7)
    rect(px, x + 3, 1, x + 9, 11, RED)
    rect(px, x + 7, 6, x + 8, 7, YELLOW)
    return px


if __name__ == "__main__":
    write_bmp(os.path.join(HERE, "deft_toolbar.bmp"), deft_toolbar())
    write_bmp(os.path.join(HERE, "deft_books.bmp"), tree_icons(False))
    write_bmp(os.path.join(HERE, "deft_folders.bmp"), tree_icons(True))
    write_bmp(os.path.join(HERE, "deft_scroll_up.bmp"), scroll_end(True))
    write_bmp(os.path.join(HERE, "deft_scroll_down.bmp"), scroll_end(False))
    write_bmp(os.path.join(HERE, "toolbar_icons.bmp"), toolbar_icons())
