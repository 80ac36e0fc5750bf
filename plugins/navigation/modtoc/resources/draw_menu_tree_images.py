#!/usr/bin/env python3
"""Draws the pictures of the menu bar's layout tree and writes them beside
this script: a strip of 16 by 16 pictures (bitmap 124) and its mask
(bitmap 125, black where the picture shows). The tree picks them by the
image index of the menu-layout records: 18 a menu, 19 an item or a
separator; the others stay empty. Run it after changing a picture; the
written files are committed."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "host", "resources"))
from draw_page_images import write_bmp  # noqa: E402

SIZE = 16
COUNT = 20
NAVY, BLACK, WHITE, GREY = (0, 0, 128), (0, 0, 0), (255, 255, 255), (128, 128, 128)


def menu_table():
    px = [[None] * SIZE for _ in range(SIZE)]
    for x in range(1, 15):
        for y in range(1, 5):
            px[y][x] = NAVY
    for x in range(3, 14):
        for y in range(5, 15):
            edge = x in (3, 13) or y == 14
            px[y][x] = BLACK if edge else WHITE
    for y in (7, 10):
        for x in range(5, 12):
            px[y][x] = GREY
    return px


def menu_item():
    px = [[None] * SIZE for _ in range(SIZE)]
    for x in range(2, 5):
        for y in range(7, 10):
            px[y][x] = NAVY
    for x in range(6, 14):
        px[8][x] = BLACK
    return px


if __name__ == "__main__":
    pictures = {18: menu_table(), 19: menu_item()}
    image = [[(192, 192, 192)] * (SIZE * COUNT) for _ in range(SIZE)]
    mask = [[WHITE] * (SIZE * COUNT) for _ in range(SIZE)]
    for index, px in pictures.items():
        for y in range(SIZE):
            for x in range(SIZE):
                if px[y][x] is not None:
                    image[y][index * SIZE + x] = px[y][x]
                    mask[y][index * SIZE + x] = BLACK
    write_bmp(os.path.join(HERE, "menu_tree.bmp"), image)
    write_bmp(os.path.join(HERE, "menu_tree_mask.bmp"), mask)
