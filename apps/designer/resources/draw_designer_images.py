#!/usr/bin/env python3
"""Draws the designer's pictures and writes them beside this script: the
record images (55 of 16 x 16) and the check boxes (4 of 15 x 15), each with
its mask, the tiled backgrounds of the flow chart for the two modes and the
two program icons. Magenta is transparent in the masks. Run it after
changing a picture; the written files are committed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = (255, 0, 255)
BLACK, WHITE, GREY = (0, 0, 0), (255, 255, 255), (128, 128, 128)
YELLOW, DARK_YELLOW = (255, 224, 96), (160, 128, 0)


def bmp_bytes(pixels):
    height, width = len(pixels), len(pixels[0])
    row = (width * 3 + 3) & ~3
    data = b"".join(
        b"".join(bytes((b, g, r)) for (r, g, b) in pixels[y]) + b"\0" * (row - width * 3)
        for y in range(height - 1, -1, -1))
    return (struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0) + data)


def save(name, pixels):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(bmp_bytes(pixels))


def strip(count, size):
    return [[KEY] * (count * size) for _ in range(size)]


def fill(px, x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = c


def box(px, x0, y0, x1, y1, c, line=BLACK):
    fill(px, x0, y0, x1, y1, c)
    for x in range(x0, x1):
        px[y0][x] = px[y1 - 1][x] = line
    for y in range(y0, y1):
        px[y][x0] = px[y][x1 - 1] = line


def folder(px, i, open_, colour=YELLOW):
    x = i * 16
    box(px, x + 1, 3, x + 7, 6, colour, DARK_YELLOW)
    box(px, x + 1, 5, x + 15, 14, colour, DARK_YELLOW)
    if open_:
        box(px, x + 3, 8, x + 15, 14, WHITE, DARK_YELLOW)


def page(px, i, mark):
    x = i * 16
    box(px, x + 3, 1, x + 13, 15, WHITE)
    for y in (4, 7, 10):
        fill(px, x + 5, y, x + 11, y + 1, mark)


def book(px, i, colour):
    x = i * 16
    box(px, x + 2, 2, x + 14, 15, colour)
    fill(px, x + 4, 2, x + 5, 15, BLACK)
    fill(px, x + 7, 5, x + 12, 6, WHITE)


def records():
    px = strip(55, 16)
    folder(px, 0, False)
    folder(px, 1, True)
    folder(px, 4, False, (192, 192, 255))
    folder(px, 5, True, (192, 192, 255))
    page(px, 10, GREY)
    page(px, 11, GREY)
    book(px, 12, (0, 64, 192))
    book(px, 13, (0, 64, 192))
    book(px, 14, (0, 144, 64))
    book(px, 15, (0, 144, 64))
    page(px, 18, (192, 0, 0))
    page(px, 19, (192, 0, 0))
    book(px, 20, (224, 128, 0))
    book(px, 21, (224, 128, 0))
    page(px, 53, (0, 0, 192))
    folder(px, 54, False)
    return px


def checks():
    px = strip(4, 15)
    for i in (1, 2, 3):
        box(px, i * 15 + 1, 1, i * 15 + 14, 14, WHITE if i < 3 else (224, 224, 224))
    for i, colour in ((2, BLACK), (3, GREY)):
        x = i * 15
        for k in range(4):
            px[7 + k][x + 4 + k] = px[8 + k][x + 4 + k] = colour
        for k in range(5):
            px[10 - k][x + 7 + k] = px[11 - k][x + 7 + k] = colour
    return px


def mask_of(px):
    return [[WHITE if p == KEY else BLACK for p in line] for line in px]


def tile(base, stripe):
    return [[stripe if (x + y) % 8 == 0 else base for x in range(32)] for y in range(32)]


def icon(name, colour):
    size = 32
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for y in range(3, 29):
        for x in range(5, 27):
            edge = y in (3, 28) or x in (5, 26)
            px[y][x] = (0, 0, 0, 255) if edge else (255, 255, 255, 255)
    for y in range(7, 25, 4):
        for x in range(9, 23):
            px[y][x] = colour + (255,)
    for y in range(7, 25):
        px[y][9] = colour + (255,)
    xor = b"".join(bytes((b, g, r, a)) for y in range(size - 1, -1, -1) for (r, g, b, a) in px[y])
    andmask = bytes(size * 4)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    image = info + xor + andmask
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image)


pictures = records()
save("record_images.bmp", pictures)
save("record_images_mask.bmp", mask_of(pictures))
boxes = checks()
save("check_images.bmp", boxes)
save("check_images_mask.bmp", mask_of(boxes))
save("developer_tile.bmp", tile((128, 0, 0), (112, 0, 0)))
save("editor_tile.bmp", tile((0, 128, 0), (0, 112, 0)))
# TslAuthor's own wizards: navy for the author's, teal for the project's.
AUTHOR = os.path.join(HERE, "..", "..", "..", "addins", "tslauthor", "resources")
for name, base, stripe in (("author_tile.bmp", (0, 0, 128), (0, 0, 112)),
                           ("project_tile.bmp", (0, 128, 128), (0, 112, 112))):
    with open(os.path.join(AUTHOR, name), "wb") as f:
        f.write(bmp_bytes(tile(base, stripe)))
icon("developer.ico", (192, 0, 0))
icon("editor.ico", (0, 128, 0))
