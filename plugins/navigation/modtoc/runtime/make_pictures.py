#!/usr/bin/env python3
"""Draws the pictures of modtoc's installed runtime (run from this folder
after changing a picture): the contents-tree pictures of DeftTOC, the
toolbar icons of DhtmlTessaline and DhtmlToolbar. Icons are 16 by 16 with
magenta (FF00FF) as the colour the builds leave transparent; the tree
pictures use GIF transparency, and so do the DhtmlToolbar icons, which
script buttons show as they are (magenta stays magenta in the palette for
the builds that draw them into picture buttons)."""
import os
import struct

MAGENTA = (255, 0, 255)
BLACK, WHITE, GREY = (0, 0, 0), (255, 255, 255), (128, 128, 128)
BLUE, NAVY, YELLOW, BROWN = (40, 90, 200), (0, 0, 128), (240, 200, 60), (150, 100, 30)
GREEN, RED, PAPER = (0, 140, 0), (200, 30, 30), (250, 250, 240)


def gif(width, height, pixel, transparent=None):
    """A GIF89a of pixel(x, y) -> (r, g, b); LZW kept at 5-bit codes by
    clearing the table often, which keeps the writer tiny."""
    colors = []
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            c = pixel(x, y)
            if c not in colors:
                colors.append(c)
            row.append(colors.index(c))
        rows.append(row)
    assert len(colors) <= 16
    while len(colors) < 16:
        colors.append((0, 0, 0))
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF3, 0, 0)
    out += b"".join(bytes(c) for c in colors)
    if transparent is not None:
        out += b"\x21\xF9\x04\x01\x00\x00" + bytes([colors.index(transparent)]) + b"\x00"
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    clear, end = 16, 17
    codes = []
    pixels = [p for row in rows for p in row]
    for i, p in enumerate(pixels):
        if i % 12 == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(end)
    bits, nbits, data = 0, 0, bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += 5
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    out += b"\x04"
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out += bytes([len(chunk)]) + bytes(chunk)
    out += b"\x00\x3B"
    return out


def canvas(background):
    return [[background] * 16 for _ in range(16)]


def rect(c, x0, y0, x1, y1, color, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                c[y][x] = color
            elif fill is not None:
                c[y][x] = fill


def line(c, x0, y0, x1, y1, color):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n)
        y = round(y0 + (y1 - y0) * i / n)
        if 0 <= x < 16 and 0 <= y < 16:
            c[y][x] = color


def page(bg):
    c = canvas(bg)
    rect(c, 3, 1, 12, 14, BLACK, PAPER)
    for y in (4, 6, 8, 10):
        line(c, 5, y, 10, y, GREY)
    return c


def book(bg, open_):
    c = canvas(bg)
    if open_:
        rect(c, 1, 3, 7, 12, NAVY, WHITE)
        rect(c, 8, 3, 14, 12, NAVY, WHITE)
        for y in (5, 7, 9):
            line(c, 3, y, 6, y, GREY)
            line(c, 9, y, 12, y, GREY)
    else:
        rect(c, 3, 1, 12, 14, NAVY, BLUE)
        line(c, 5, 1, 5, 14, NAVY)
    return c


def folder(bg, open_):
    c = canvas(bg)
    rect(c, 1, 3, 6, 5, BROWN, YELLOW)
    rect(c, 1, 5, 14, 13, BROWN, YELLOW)
    if open_:
        for x in range(3, 15):
            c[8][x] = BROWN
    return c


def web(bg):
    c = canvas(bg)
    for y in range(16):
        for x in range(16):
            if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 42:
                c[y][x] = BLUE
    line(c, 1, 7, 14, 7, WHITE)
    line(c, 7, 1, 7, 14, WHITE)
    return c


def arrow(bg, direction, color):
    c = canvas(bg)
    for i in range(6):
        for j in range(-i, i + 1):
            x, y = 8 + j, 3 + i
            if direction == "up":
                c[y][x] = color
            elif direction == "down":
                c[15 - y][x] = color
            elif direction == "left":
                c[x][y] = color
            else:
                c[x][15 - y] = color
    if direction in ("up", "down"):
        rect(c, 6, 8 if direction == "up" else 2, 10, 13 if direction == "up" else 7, color, color)
    else:
        rect(c, 8 if direction == "left" else 2, 6, 13 if direction == "left" else 7, 10, color, color)
    return c


def house(bg, color):
    c = canvas(bg)
    for i in range(7):
        line(c, 8 - i, 1 + i, 8 + i, 1 + i, color)
    rect(c, 3, 8, 13, 14, color, color)
    rect(c, 7, 10, 9, 14, WHITE, WHITE)
    return c


def letter_box(bg, color):
    c = canvas(bg)
    rect(c, 2, 2, 13, 13, color, WHITE)
    for y in (5, 8, 11):
        line(c, 4, y, 11, y, color)
    return c


def cross(bg, color):
    c = canvas(bg)
    line(c, 3, 3, 12, 12, color)
    line(c, 4, 3, 13, 12, color)
    line(c, 12, 3, 3, 12, color)
    line(c, 13, 3, 4, 12, color)
    return c


def save(path, c, transparent=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(gif(16, 16, lambda x, y: c[y][x], transparent))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    white = WHITE
    save(f"{here}/DeftTOC/page.gif", page(white), white)
    save(f"{here}/DeftTOC/web.gif", web(white), white)
    save(f"{here}/DeftTOC/book.gif", book(white, False), white)
    save(f"{here}/DeftTOC/bookopn.gif", book(white, True), white)
    save(f"{here}/DeftTOC/fold.gif", folder(white, False), white)
    save(f"{here}/DeftTOC/foldopn.gif", folder(white, True), white)
    # The pressed pictures of the Dynamic HTML contents' toolbar, which its
    # script shows as they are, and the icons DeftTOC draws its buttons
    # with (magenta keyed): transparent where magenta.
    save(f"{here}/DhtmlTessaline/btncnton.gif", book(MAGENTA, False), MAGENTA)
    save(f"{here}/DhtmlTessaline/btnftson.gif", letter_box(MAGENTA, GREEN), MAGENTA)
    save(f"{here}/DhtmlTessaline/btninxon.gif", letter_box(MAGENTA, NAVY), MAGENTA)
    icons = {
        "Home": lambda bg, col: house(bg, col),
        "Previous": lambda bg, col: arrow(bg, "left", col),
        "Next": lambda bg, col: arrow(bg, "right", col),
        "Up": lambda bg, col: arrow(bg, "up", col),
        "Contents": lambda bg, col: book(bg, False) if col != GREY else folder(bg, False),
        "Index": lambda bg, col: letter_box(bg, col),
        "Glossary": lambda bg, col: letter_box(bg, col),
        "Note": lambda bg, col: page(bg),
        "User": lambda bg, col: web(bg),
        "Exit": lambda bg, col: cross(bg, col),
    }
    for name, draw in icons.items():
        save(f"{here}/DhtmlToolbar/TslButton{name}On.gif", draw(MAGENTA, GREEN if name != "Exit" else RED),
             MAGENTA)
        save(f"{here}/DhtmlToolbar/TslButton{name}Off.gif", draw(MAGENTA, GREY), MAGENTA)
    save(f"{here}/DhtmlToolbar/TslSymbolFolder.gif", folder(white, False), white)
    save(f"{here}/DhtmlToolbar/TslSymbolTopic.gif", page(white), white)
    save(f"{here}/DhtmlToolbar/TslSymbolIndex.gif", letter_box(white, NAVY), white)
    # The menu bar's stand-in for an item without icon: fully transparent.
    save(f"{here}/DhtmlMenu/MenuNoImage.gif", canvas(white), white)


if __name__ == "__main__":
    main()
