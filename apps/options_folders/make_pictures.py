#!/usr/bin/env python3
"""Draws the pictures an installation's CompanyContent folder starts with:
the catalogue designer's start and finish pictures of each mode, the
authoring add-in's finish pictures (a project, a document) and the
picture that stands for a file property without a file. Run from this
folder after changing a picture; the written files are committed."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "plugins", "navigation", "modtoc", "runtime"))
from make_pictures import BLACK, BLUE, GREEN, GREY, NAVY, PAPER, WHITE, YELLOW, gif  # noqa: E402

W, H = 330, 180
FACE = (212, 208, 200)
SILVER = (192, 192, 192)
RED = (190, 30, 30)
WORD_BLUE = (43, 87, 154)
BROWN = (150, 90, 30)


class Picture:
    def __init__(self, width=W, height=H):
        self.w, self.h = width, height
        self.px = [[FACE] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, fill):
        self.rect(x0, y0, x1, y1, BLACK)
        self.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)

    def page(self, x0, y0, heading=WORD_BLUE):
        """A document: a sheet with a heading and its lines."""
        self.frame(x0, y0, x0 + 90, y0 + 120, PAPER)
        self.rect(x0 + 8, y0 + 10, x0 + 48, y0 + 20, heading)
        for k in range(8):
            self.rect(x0 + 8, y0 + 30 + k * 10, x0 + (80 if k % 3 != 2 else 56), y0 + 33 + k * 10, GREY)

    def catalogue(self, x0, y0):
        """A catalogue: a bound book whose pages hold styles and layouts."""
        self.frame(x0, y0, x0 + 120, y0 + 130, NAVY)
        self.rect(x0 + 10, y0 + 1, x0 + 14, y0 + 129, BLACK)
        self.frame(x0 + 26, y0 + 16, x0 + 108, y0 + 44, PAPER)
        for k, colour in enumerate((WORD_BLUE, GREEN, YELLOW, SILVER)):
            self.rect(x0 + 26 + k * 20, y0 + 56, x0 + 42 + k * 20, y0 + 72, colour)
        for k in range(3):
            self.rect(x0 + 26, y0 + 84 + k * 12, x0 + 106, y0 + 88 + k * 12, SILVER)
        for k in range(3):
            self.rect(x0 + 32, y0 + 24 + k * 6, x0 + 100 - k * 14, y0 + 26 + k * 6, GREY)

    def pencil(self, x0, y0):
        for k in range(60):
            self.rect(x0 + k, y0 - k, x0 + k + 10, y0 - k + 4, YELLOW)
        for k in range(8):
            self.rect(x0 - 8 + k, y0 + 2 - k // 2, x0 + k - 6, y0 + 4 - k // 2, BROWN)
        self.rect(x0 + 58, y0 - 62, x0 + 70, y0 - 56, RED)

    def check(self, x0, y0):
        """A green tick: the work is done."""
        for k in range(18):
            self.rect(x0 + k, y0 + k, x0 + k + 8, y0 + k + 8, GREEN)
        for k in range(40):
            self.rect(x0 + 18 + k, y0 + 18 - k, x0 + 26 + k, y0 + 26 - k, GREEN)

    def arrow(self, x0, y0):
        self.rect(x0, y0 - 6, x0 + 30, y0 + 6, GREEN)
        for k in range(14):
            self.rect(x0 + 30 + k, y0 - 14 + k, x0 + 31 + k, y0 + 14 - k, GREEN)

    def folder(self, x0, y0):
        self.frame(x0, y0 + 10, x0 + 120, y0 + 110, YELLOW)
        self.frame(x0, y0, x0 + 44, y0 + 12, YELLOW)

    def gif(self):
        face = any(FACE in row for row in self.px)
        return gif(self.w, self.h, lambda x, y: self.px[y][x], transparent=FACE if face else None)


def developer_start():
    p = Picture()
    p.catalogue(40, 25)
    p.pencil(180, 150)
    p.page(224, 30)
    return p


def editor_start():
    p = Picture()
    p.catalogue(40, 25)
    p.arrow(180, 90)
    p.page(230, 30, heading=GREEN)
    return p


def developer_finish():
    p = Picture()
    p.catalogue(40, 25)
    p.check(200, 70)
    return p


def editor_finish():
    p = Picture()
    p.catalogue(40, 25)
    p.page(174, 30, heading=GREEN)
    p.check(250, 100)
    return p


def project_finish():
    p = Picture()
    p.folder(30, 35)
    p.page(60, 20)
    p.page(100, 40)
    p.check(220, 70)
    return p


def author_finish():
    p = Picture()
    p.page(60, 25)
    p.arrow(170, 85)
    p.check(240, 60)
    return p


def placeholder():
    """A framed grey picture with a mountain and a sun: stands for the file
    a file property names once it is chosen."""
    p = Picture(96, 72)
    p.frame(0, 0, 96, 72, SILVER)
    p.rect(64, 10, 78, 24, YELLOW)
    for k in range(30):
        p.rect(30 - k, 30 + k, 30 + k, 31 + k, GREY)
    p.rect(1, 60, 95, 71, GREEN)
    return p


PICTURES = {
    "developer_start.gif": developer_start,
    "editor_start.gif": editor_start,
    "developer_finish.gif": developer_finish,
    "editor_finish.gif": editor_finish,
    "project_finish.gif": project_finish,
    "author_finish.gif": author_finish,
    "placeholder.gif": placeholder,
}


def main():
    for name, draw in PICTURES.items():
        with open(os.path.join(HERE, "CompanyContent", name), "wb") as out:
            out.write(draw().gif())


if __name__ == "__main__":
    main()
