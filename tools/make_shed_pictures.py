#!/usr/bin/env python3
"""Draws the hotspot editor's toolbar strips and cursors into
common/resources/ (run from the repository root after changing a picture).

Toolbar: 11 images of 19 by 17 pixels side by side (save, grid, handles,
zoom, colour, select, rectangle, circle, polygon, delete, help), as a
24-bit colour strip with a monochrome mask (white = transparent), once in
colour and once greyed for disabled buttons. Cursors: 32 by 32 monochrome,
one over a hotspot body, one while dragging it."""
import math
import struct

W, H, N = 19, 17, 11
BLACK, WHITE, GREY, DARK = (0, 0, 0), (255, 255, 255), (128, 128, 128), (64, 64, 64)
BLUE, RED, YELLOW, GREEN = (0, 0, 160), (200, 0, 0), (230, 200, 0), (0, 140, 0)


class Canvas:
    def __init__(self):
        self.px = {}

    def dot(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[(x, y)] = c

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def rect(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, c)
                elif fill:
                    self.dot(x, y, fill)

    def circle(self, cx, cy, r, c):
        for a in range(0, 360, 4):
            self.dot(round(cx + r * math.cos(math.radians(a))),
                     round(cy + r * math.sin(math.radians(a))), c)


def image(kind):
    k = Canvas()
    if kind == 0:  # save: a disk
        k.rect(3, 2, 15, 14, BLACK, BLUE)
        k.rect(6, 2, 12, 6, BLACK, WHITE)
        k.rect(5, 10, 13, 14, BLACK, WHITE)
    elif kind == 1:  # grid: cross hatch
        k.rect(3, 2, 15, 14, BLACK)
        for d in range(-12, 13, 4):
            k.line(3 + max(d, 0), 2 + max(-d, 0), 15 - max(-d, 0), 14 - max(d, 0), GREY)
            k.line(15 - max(d, 0), 2 + max(-d, 0), 3 + max(-d, 0), 14 - max(d, 0), GREY)
    elif kind == 2:  # sizing handles
        k.rect(5, 4, 13, 12, GREY)
        for x, y in ((5, 4), (13, 4), (13, 12), (5, 12)):
            k.rect(x - 2, y - 2, x + 2, y + 2, BLACK, WHITE)
    elif kind == 3:  # zoom: magnifier
        k.circle(8, 7, 4, BLACK)
        k.line(11, 10, 15, 14, BLACK)
        k.line(12, 10, 16, 14, BLACK)
    elif kind == 4:  # colour
        k.rect(2, 3, 9, 10, BLACK, RED)
        k.rect(9, 6, 16, 13, BLACK, YELLOW)
    elif kind == 5:  # select: arrow
        for i in range(10):
            k.line(5, 2 + i, 5 + i // 1 if i < 7 else 5 + 6, 2 + i, BLACK)
        k.line(8, 10, 11, 15, BLACK)
        k.line(9, 10, 12, 15, BLACK)
    elif kind == 6:  # rectangle
        k.rect(3, 4, 15, 12, BLACK, GREEN)
    elif kind == 7:  # circle
        for r in range(1, 6):
            k.circle(9, 8, r, GREEN)
        k.circle(9, 8, 6, BLACK)
    elif kind == 8:  # polygon
        pts = [(3, 12), (7, 3), (15, 6), (13, 14), (3, 12)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            k.line(x0, y0, x1, y1, BLACK)
    elif kind == 9:  # delete: a red cross
        for o in (0, 1):
            k.line(4 + o, 3, 14 + o, 13, RED)
            k.line(14 + o, 3, 4 + o, 13, RED)
    elif kind == 10:  # help: a question mark
        k.circle(9, 6, 3, BLUE)
        for (x, y) in ((6, 6), (7, 6)):
            k.px.pop((x, y), None)
        k.line(9, 9, 9, 11, BLUE)
        k.dot(9, 14, BLUE)
        k.dot(10, 14, BLUE)
    return k


def bmp24(width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = b''
    for y in range(height - 1, -1, -1):
        row = b''.join(bytes((pixel(x, y)[2], pixel(x, y)[1], pixel(x, y)[0])) for x in range(width))
        rows += row + b'\0' * (stride - len(row))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return struct.pack('<2sIHHI', b'BM', 14 + 40 + len(rows), 0, 0, 54) + info + rows


def mono_rows(width, height, bit):
    stride = ((width + 31) // 32) * 4
    rows = b''
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            if bit(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        rows += bytes(row)
    return rows


def bmp1(width, height, bit):
    rows = mono_rows(width, height, bit)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 1, 0, len(rows), 2835, 2835, 2, 2)
    palette = b'\0\0\0\0' + b'\xff\xff\xff\0'
    return struct.pack('<2sIHHI', b'BM', 14 + 40 + 8 + len(rows), 0, 0, 62) + info + palette + rows


def toolbar(grey):
    images = [image(i) for i in range(N)]

    def pixel(x, y):
        c = images[x // W].px.get((x % W, y))
        if c is None:
            return (192, 192, 192)
        if grey:
            v = sum(c) // 3
            return (128, 128, 128) if v < 200 else (192, 192, 192)
        return c

    def transparent(x, y):
        return (x % W, y) not in images[x // W].px

    return bmp24(W * N, H, pixel), bmp1(W * N, H, transparent)


def cursor(shape, hot):
    size = 32
    xor = mono_rows(size, size, lambda x, y: shape(x, y) == 'w')
    and_ = mono_rows(size, size, lambda x, y: shape(x, y) == ' ')
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor) + len(and_), 0, 0, 2, 2)
    image = info + b'\0\0\0\0' + b'\xff\xff\xff\0' + xor + and_
    header = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', size, size, 2, 0, hot[0], hot[1], len(image), 6 + 16)
    return header + entry + image


def four_way(x, y):
    # A four-way arrow, white with a black outline, centred at (11, 11).
    dx, dy = abs(x - 11), abs(y - 11)
    inside = (dx <= 1 and dy <= 8) or (dy <= 1 and dx <= 8) or \
             (dy >= 6 and dy <= 9 and dx <= 9 - dy + 1 and dx <= 3) or \
             (dx >= 6 and dx <= 9 and dy <= 9 - dx + 1 and dy <= 3)
    if inside:
        return 'w'
    for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if four_way_inside(x + ox, y + oy):
            return 'b'
    return ' '


def four_way_inside(x, y):
    dx, dy = abs(x - 11), abs(y - 11)
    return (dx <= 1 and dy <= 8) or (dy <= 1 and dx <= 8) or \
           (6 <= dy <= 9 and dx <= 9 - dy + 1 and dx <= 3) or \
           (6 <= dx <= 9 and dy <= 9 - dx + 1 and dy <= 3)


def hand(x, y):
    # The body cursor: the four-way arrow with a small box below right.
    if 14 <= x <= 22 and 14 <= y <= 22:
        return 'b' if x in (14, 22) or y in (14, 22) else 'w'
    return four_way(x, y)


if __name__ == '__main__':
    out = 'common/resources/'
    colour, mask = toolbar(False)
    disabled, disabled_mask = toolbar(True)
    for name, data in (('shed_toolbar.bmp', colour), ('shed_toolbar_mask.bmp', mask),
                       ('shed_toolbar_disabled.bmp', disabled),
                       ('shed_toolbar_disabled_mask.bmp', disabled_mask),
                       ('shed_body.cur', cursor(hand, (11, 11))),
                       ('shed_drag.cur', cursor(four_way, (11, 11)))):
        with open(out + name, 'wb') as f:
            f.write(data)
