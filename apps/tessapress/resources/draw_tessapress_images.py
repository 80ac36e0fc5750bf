#!/usr/bin/env python3
"""Draws Tessapress's pictures and writes them beside this script: the
record images (48 of 16 x 16) with their mask, the toolbar images (28 of
19 x 17) in colour and greyed with their masks, the tiled background of
the flow chart and the program icon. Magenta is transparent in the masks.
Run it after changing a picture; the written files are committed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = (255, 0, 255)


def write_bmp(name, pixels):
    height = len(pixels)
    width = len(pixels[0])
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for (r, g, b) in pixels[y]:
            line += bytes((b, g, r))
        line += b"\0" * (row - width * 3)
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + data)


def mask_of(pixels):
    return [[(255, 255, 255) if p == KEY else (0, 0, 0) for p in line] for line in pixels]


def grey_of(pixels):
    out = []
    for line in pixels:
        row = []
        for p in line:
            if p == KEY:
                row.append(KEY)
            else:
                v = (p[0] * 3 + p[1] * 6 + p[2]) // 10
                v = 128 + v // 2
                row.append((v, v, v))
        out.append(row)
    return out


def canvas(count, w, h):
    return [[KEY] * (count * w) for _ in range(h)]


def rect(px, x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = c


def frame(px, x0, y0, x1, y1, c):
    for x in range(x0, x1):
        px[y0][x] = c
        px[y1 - 1][x] = c
    for y in range(y0, y1):
        px[y][x0] = c
        px[y][x1 - 1] = c


BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
NAVY = (0, 0, 128)
BLUE = (40, 90, 200)
YELLOW = (240, 200, 40)
GREEN = (0, 140, 60)
RED = (200, 30, 30)
GREY = (128, 128, 128)
TEAL = (0, 128, 128)


def page(px, x, y, w, h, fill=WHITE, line=BLACK):
    rect(px, x, y, x + w, y + h, fill)
    frame(px, x, y, x + w, y + h, line)


def folder(px, x, y, open_=False):
    rect(px, x + 1, y + 4, x + 7, y + 6, YELLOW)
    rect(px, x + 1, y + 5, x + 15, y + 14, YELLOW)
    frame(px, x + 1, y + 5, x + 15, y + 14, (150, 110, 0))
    if open_:
        rect(px, x + 4, y + 8, x + 15, y + 14, (255, 230, 120))


def record_images():
    px = canvas(48, 16, 16)
    colours = [NAVY, BLUE, GREEN, RED, TEAL, GREY, (120, 60, 160), (180, 90, 0)]
    for i in range(48):
        x = i * 16
        if i in (0, 4, 53 % 48):
            folder(px, x, 0)
        elif i in (1, 5):
            folder(px, x, 0, True)
        elif i in (10, 11):
            page(px, x + 3, 1, 10, 14)
            for line in range(4, 13, 3):
                rect(px, x + 5, line, x + 11, line + 1, BLUE)
        elif i in (14, 15):
            rect(px, x + 2, 2, x + 14, 14, (60, 140, 230))
            frame(px, x + 2, 2, x + 14, 14, NAVY)
            rect(px, x + 2, 7, x + 14, 8, GREEN)
            rect(px, x + 7, 2, x + 8, 14, GREEN)
        else:
            c = colours[i % len(colours)]
            page(px, x + 2, 2, 12, 12, WHITE, c)
            rect(px, x + 5, 5, x + 11, 11, c)
    return px


TOOL_W, TOOL_H = 19, 17


def toolbar_images():
    px = canvas(28, TOOL_W, TOOL_H)

    def at(i):
        return i * TOOL_W

    def doc(i, mark=None):
        x = at(i)
        page(px, x + 4, 1, 11, 15)
        if mark:
            mark(x)

    doc(0, lambda x: rect(px, x + 12, 1, x + 17, 4, YELLOW))           # new project
    folder(px, at(1) + 1, 1, True)                                       # open
    rect(px, at(2) + 3, 2, at(2) + 16, 15, NAVY)                          # save
    rect(px, at(2) + 5, 3, at(2) + 14, 8, WHITE)
    for i in (3, 4):                                                     # views
        x = at(i)
        page(px, x + 2, 2, 15, 13)
        for line in range(4, 13, 3):
            rect(px, x + 4 + (line % 2) * 3, line, x + 14, line + 1, BLUE if i == 3 else RED)
    doc(5, lambda x: rect(px, x + 7, 6, x + 12, 11, GREEN))             # new file entry
    folder(px, at(6) + 1, 1)                                             # new directory
    doc(7, lambda x: rect(px, x + 6, 5, x + 13, 7, TEAL))               # project entry
    rect(px, at(8) + 3, 3, at(8) + 16, 14, (60, 140, 230))              # url
    frame(px, at(8) + 3, 3, at(8) + 16, 14, NAVY)
    for k in range(11):                                                  # delete: a cross
        px[3 + k][at(9) + 4 + k] = RED
        px[3 + k][at(9) + 14 - k] = RED
        px[3 + k][at(9) + 5 + k] = RED
        px[3 + k][at(9) + 13 - k] = RED
    doc(10, lambda x: rect(px, x + 6, 4, x + 13, 6, BLACK))             # properties
    doc(11, lambda x: rect(px, x + 6, 4, x + 13, 12, GREY))             # global properties
    arrows = {12: (-1, 0), 13: (1, 0), 14: (0, -1), 15: (0, 1)}
    for i, (dx, dy) in arrows.items():
        x = at(i)
        for k in range(6):
            for j in range(-k, k + 1):
                if dx:
                    cx = x + 9 + dx * (3 - k)
                    px[8 + j][cx] = GREEN
                else:
                    cy = 8 + dy * (3 - k)
                    px[cy][x + 9 + j] = GREEN
    rect(px, at(16) + 3, 6, at(16) + 16, 12, GREEN)                      # compile
    frame(px, at(16) + 3, 6, at(16) + 16, 12, BLACK)
    for k in range(5):                                                   # test: a play mark
        rect(px, at(17) + 5 + k, 3 + k, at(17) + 6 + k, 14 - k, BLUE)
    rect(px, at(18) + 3, 9, at(18) + 16, 14, GREY)                       # distribute
    rect(px, at(19) + 3, 3, at(19) + 16, 14, TEAL)                       # sync
    for i in (20, 21, 22, 23, 24):                                       # pane commands
        x = at(i)
        page(px, x + 2, 2, 15, 13)
        if i == 20:
            rect(px, x + 9, 2, x + 10, 15, BLACK)
        elif i == 21:
            rect(px, x + 2, 8, x + 17, 9, BLACK)
        elif i == 23:
            rect(px, x + 5, 7, x + 14, 10, RED)
        elif i == 24:
            rect(px, x + 4, 5, x + 8, 12, BLUE)
            rect(px, x + 11, 5, x + 15, 12, GREEN)
        else:
            rect(px, x + 4, 4, x + 15, 6, NAVY)
    for k in range(8):                                                   # cut
        px[3 + k][at(25) + 5 + k // 2] = BLACK
        px[3 + k][at(25) + 13 - k // 2] = BLACK
    frame(px, at(25) + 4, 11, at(25) + 8, 15, BLACK)
    frame(px, at(25) + 11, 11, at(25) + 15, 15, BLACK)
    page(px, at(26) + 2, 1, 10, 12)                                      # copy
    page(px, at(26) + 7, 4, 10, 12)
    rect(px, at(27) + 3, 3, at(27) + 15, 15, (170, 120, 60))             # paste
    page(px, at(27) + 7, 6, 10, 10)
    return px


def tile():
    px = [[(0, 128, 128)] * 32 for _ in range(32)]
    for y in range(32):
        for x in range(32):
            if (x + y) % 8 == 0:
                px[y][x] = (0, 112, 112)
    return px


def write_icon(name):
    size = 32
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for y in range(4, 28):
        for x in range(6, 26):
            px[y][x] = (255, 255, 255, 255)
    for y in range(4, 28):
        px[y][6] = px[y][25] = (0, 0, 128, 255)
    for x in range(6, 26):
        px[4][x] = px[27][x] = (0, 0, 128, 255)
    for y in range(9, 24, 4):
        for x in range(10, 22):
            px[y][x] = (0, 128, 128, 255)
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for (r, g, b, a) in px[y]:
            xor += bytes((b, g, r, a))
    andmask = bytes(size * 4)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    image = info + xor + andmask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + entry + image)


records = record_images()
write_bmp("record_images.bmp", records)
write_bmp("record_images_mask.bmp", mask_of(records))
tools = toolbar_images()
write_bmp("toolbar.bmp", tools)
write_bmp("toolbar_mask.bmp", mask_of(tools))
write_bmp("toolbar_disabled.bmp", grey_of(tools))
write_bmp("toolbar_disabled_mask.bmp", mask_of(tools))
write_bmp("wizard_tile.bmp", tile())
write_icon("tessapress.ico")
