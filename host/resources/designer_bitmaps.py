#!/usr/bin/env python3
"""Draws the pieces of the frames designer's mock browser window and writes
them beside this script as 24-bit BMPs: for each bar (title, menu, toolbar,
address, status) the piece drawn at the left edge and the one drawn
right-aligned at the right edge. Run it after changing a piece; the written
files are committed."""
from draw_page_images import BLACK, GREY, WHITE, write_bmp
from draw_page_images import BLUE as NAVY
from draw_page_images import SHADOW as DARK

BLUE = (0, 0, 255)
TEAL = (0, 128, 128)


def canvas(width, height, color):
    return [[color] * width for _ in range(height)]


def rect(pixels, x0, y0, x1, y1, color):
    for y in range(max(y0, 0), min(y1, len(pixels))):
        for x in range(max(x0, 0), min(x1, len(pixels[0]))):
            pixels[y][x] = color


def button(pixels, x0, y0, x1, y1):
    """A raised button face."""
    rect(pixels, x0, y0, x1, y1, GREY)
    rect(pixels, x0, y0, x1, y0 + 1, WHITE)
    rect(pixels, x0, y0, x0 + 1, y1, WHITE)
    rect(pixels, x0, y1 - 1, x1, y1, BLACK)
    rect(pixels, x1 - 1, y0, x1, y1, BLACK)


def words(pixels, x, y, lengths, height, color):
    """Short strokes that read as words at this size."""
    for length in lengths:
        rect(pixels, x, y, x + length, y + height, color)
        x += length + 3
    return x


def title_left():
    p = canvas(70, 9, NAVY)
    rect(p, 1, 1, 8, 8, WHITE)
    rect(p, 2, 2, 7, 4, BLUE)
    words(p, 11, 3, [10, 16, 8], 3, WHITE)
    return p


def title_right():
    p = canvas(29, 9, NAVY)
    for i in range(3):
        button(p, 1 + i * 9, 0, 9 + i * 9, 9)
    rect(p, 3, 5, 7, 7, BLACK)          # minimise
    rect(p, 12, 2, 16, 7, BLACK)        # maximise
    rect(p, 13, 3, 15, 6, GREY)
    for d in range(5):                  # close
        p[2 + d][21 + d] = BLACK
        p[6 - d][21 + d] = BLACK
    return p


def menu_left():
    p = canvas(96, 11, GREY)
    words(p, 4, 4, [10, 10, 12, 16, 14, 8], 3, BLACK)
    return p


def logo(width, height, color, mark):
    """The browser's logo: a framed square with a white mark inside."""
    p = canvas(width, height, GREY)
    rect(p, 2, 1, width - 2, height - 1, BLACK)
    rect(p, 3, 2, width - 3, height - 2, color)
    rect(p, *mark, WHITE)
    return p


def menu_right():
    return logo(16, 11, TEAL, (6, 4, 10, 7))


def toolbar_left():
    p = canvas(150, 22, GREY)
    colors = [(0, 128, 0), (0, 128, 0), (192, 0, 0), (0, 0, 192), (128, 128, 0), (128, 0, 128)]
    for i, color in enumerate(colors):
        x = 3 + i * 24
        rect(p, x + 5, 3, x + 17, 13, color)
        rect(p, x + 4, 16, x + 18, 19, DARK)
    return p


def toolbar_right():
    return logo(26, 22, NAVY, (8, 6, 18, 16))


def address_left():
    p = canvas(44, 14, GREY)
    words(p, 3, 5, [30], 4, BLACK)
    return p


def address_right():
    p = canvas(30, 14, GREY)
    rect(p, 4, 3, 12, 11, (0, 128, 0))
    words(p, 15, 5, [10], 4, BLACK)
    return p


def status_left():
    p = canvas(60, 9, GREY)
    words(p, 3, 3, [14, 20], 3, BLACK)
    return p


def status_right():
    p = canvas(48, 9, GREY)
    rect(p, 0, 0, 48, 1, DARK)
    rect(p, 0, 0, 1, 9, DARK)
    rect(p, 4, 2, 10, 7, (0, 128, 0))
    words(p, 13, 3, [24], 3, BLACK)
    return p


if __name__ == "__main__":
    for name, draw in [("title_left", title_left), ("title_right", title_right),
                       ("menu_left", menu_left), ("menu_right", menu_right),
                       ("toolbar_left", toolbar_left), ("toolbar_right", toolbar_right),
                       ("address_left", address_left), ("address_right", address_right),
                       ("status_left", status_left), ("status_right", status_right)]:
        write_bmp("designer_%s.bmp" % name, draw())
