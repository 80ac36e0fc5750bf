#!/usr/bin/env python3
"""Draws the pictures of modbase's pages and writes them beside this script
as 24-bit BMPs: the picture-button grids of the watermark page (position
3 by 3, repetition 2 by 2, scrolling 2 by 1; light grey is transparent),
the 42 contents symbols of the URL entry page with their mask, and the
check box states of the parameter and event grids with their mask.
Run it after changing a picture; the written files are committed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CELL = 24
GREY = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 128)
RED = (192, 0, 0)
SHADOW = (128, 128, 128)


def blank(columns, rows):
    return [[GREY] * (columns * CELL) for _ in range(rows * CELL)]


def rect(pixels, x0, y0, x1, y1, color):
    for y in range(y0, y1):
        for x in range(x0, x1):
            pixels[y][x] = color


def page(pixels, ox, oy):
    """A white page with a black frame inside the cell at (ox, oy)."""
    rect(pixels, ox + 2, oy + 2, ox + 22, oy + 22, BLACK)
    rect(pixels, ox + 3, oy + 3, ox + 21, oy + 21, WHITE)


def picture(pixels, x, y):
    """The background picture: a small blue square."""
    rect(pixels, x, y, x + 6, y + 6, BLUE)


def position_images():
    pixels = blank(3, 3)
    for row in range(3):
        for column in range(3):
            ox, oy = column * CELL, row * CELL
            page(pixels, ox, oy)
            x = ox + 4 + column * 6
            y = oy + 4 + row * 6
            picture(pixels, x, y)
    return pixels, 3, 3


def repetition_images():
    pixels = blank(2, 2)
    for index in range(4):
        column, row = index % 2, index // 2
        ox, oy = column * CELL, row * CELL
        page(pixels, ox, oy)
        across = index in (1, 3)
        down = index in (2, 3)
        for ty in range(3 if down else 1):
            for tx in range(3 if across else 1):
                picture(pixels, ox + 4 + tx * 6, oy + 4 + ty * 6)
    return pixels, 2, 2


def scrolling_images():
    pixels = blank(2, 1)
    # Fixed: the picture with a red pin through it.
    page(pixels, 0, 0)
    picture(pixels, 8, 8)
    rect(pixels, 10, 5, 12, 11, RED)
    # Scrolling: the picture beside a scroll bar with its thumb.
    ox = CELL
    page(pixels, ox, 0)
    picture(pixels, ox + 6, 8)
    rect(pixels, ox + 16, 3, ox + 21, 21, SHADOW)
    rect(pixels, ox + 17, 9, ox + 20, 15, WHITE)
    return pixels, 2, 1


SIZE = 16
COUNT = 42
COLORS = [(0, 0, 128), (0, 128, 0), (128, 0, 0), (128, 0, 128), (0, 128, 128), (128, 128, 0)]
SHAPES = ["page", "book", "open", "globe", "note", "question", "star"]


def symbol(index):
    """Pixels of one symbol: None is transparent."""
    color = COLORS[index % len(COLORS)]
    shape = SHAPES[index // len(COLORS) % len(SHAPES)]
    px = [[None] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                px[y][x] = c

    black, white = (0, 0, 0), (255, 255, 255)
    if shape == "page":
        fill(3, 1, 13, 15, black)
        fill(4, 2, 12, 14, white)
        for y in (4, 7, 10):
            fill(5, y, 11, y + 1, color)
    elif shape == "book":
        fill(2, 2, 14, 14, black)
        fill(3, 3, 13, 13, color)
        fill(4, 3, 5, 13, black)
    elif shape == "open":
        fill(1, 3, 15, 13, black)
        fill(2, 4, 8, 12, white)
        fill(8, 4, 14, 12, white)
        fill(3, 6, 7, 7, color)
        fill(9, 6, 13, 7, color)
        fill(3, 9, 7, 10, color)
        fill(9, 9, 13, 10, color)
    elif shape == "globe":
        for y in range(SIZE):
            for x in range(SIZE):
                d = (x - 7.5) ** 2 + (y - 7.5) ** 2
                if d <= 42:
                    px[y][x] = black
                if d <= 30:
                    px[y][x] = color if (x + y) % 5 else white
    elif shape == "note":
        fill(2, 2, 14, 12, black)
        fill(3, 3, 13, 11, (255, 255, 160))
        fill(4, 12, 7, 15, black)
        fill(5, 5, 11, 6, color)
        fill(5, 8, 9, 9, color)
    elif shape == "question":
        fill(2, 2, 14, 14, color)
        for x, y in [(6, 4), (7, 4), (8, 4), (9, 5), (9, 6), (8, 7), (7, 8), (7, 9), (7, 11)]:
            px[y][x] = white
    else:
        for y in range(SIZE):
            for x in range(SIZE):
                if abs(x - 7.5) + abs(y - 7.5) <= 7:
                    px[y][x] = color
        fill(6, 6, 10, 10, white)
    return px

def state_images():
    """Check boxes, 15 by 15, in the order the property grid picks them:
    0 the alternative picture (a grey box), 1 unchecked, 2 checked, 3 the
    third state (a grey tick)."""
    size = 15
    image = [[(0, 0, 0)] * (size * 4) for _ in range(size)]
    mask = [[(255, 255, 255)] * (size * 4) for _ in range(size)]
    for index in range(4):
        ox = index * size
        face = (192, 192, 192) if index == 0 else (255, 255, 255)
        for y in range(1, 14):
            for x in range(1, 14):
                edge = x in (1, 13) or y in (1, 13)
                image[y][ox + x] = (128, 128, 128) if edge else face
                mask[y][ox + x] = (0, 0, 0)
        if index in (2, 3):
            tick = (0, 0, 0) if index == 2 else (128, 128, 128)
            for x, y in [(4, 7), (5, 8), (6, 9), (7, 8), (8, 7), (9, 6), (10, 5)]:
                image[y][ox + x] = tick
                image[y + 1][ox + x] = tick
    return image, mask


def write_bmp(name, pixels):
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(header + info + data)


if __name__ == "__main__":
    write_bmp("water_position.bmp", position_images()[0])
    write_bmp("water_repetition.bmp", repetition_images()[0])
    write_bmp("water_scrolling.bmp", scrolling_images()[0])
    pictures = [symbol(i) for i in range(COUNT)]
    image = [[(0, 0, 0)] * (SIZE * COUNT) for _ in range(SIZE)]
    mask = [[(255, 255, 255)] * (SIZE * COUNT) for _ in range(SIZE)]
    for i, px in enumerate(pictures):
        for y in range(SIZE):
            for x in range(SIZE):
                if px[y][x] is not None:
                    image[y][i * SIZE + x] = px[y][x]
                    mask[y][i * SIZE + x] = (0, 0, 0)
    write_bmp("toc_symbols.bmp", image)
    write_bmp("toc_symbols_mask.bmp", mask)
    states, states_mask = state_images()
    write_bmp("state_images.bmp", states)
    write_bmp("state_images_mask.bmp", states_mask)
