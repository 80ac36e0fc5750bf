#!/usr/bin/env python3
"""Draws the cursors and level icons of the common controls from the
character pictures below and writes them beside this script. Run it after
changing a picture; the written files are committed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Cursor pictures: '#' black, 'o' white, anything else transparent.
VERTBAR = """
............................
............................
..........##..##............
..........#o..o#............
..........#o..o#............
.....#....#o..o#....#.......
....##....#o..o#....##......
...#o######o..o######o#.....
..#oooooooooo.ooooooooo#....
...#o######o..o######o#.....
....##....#o..o#....##......
.....#....#o..o#....#.......
..........#o..o#............
..........#o..o#............
..........##..##............
"""


# Level icons, 16 x 12 each: error, warning, information.
# Letters: r red, y yellow, b blue, w white, k black, . transparent.
ERROR = """
.....rrrrrr.....
...rrrrrrrrrr...
..rrwwrrrrwwrr..
..rrrwwrrwwrrr..
..rrrrwwwwrrrr..
..rrrrrwwrrrrr..
..rrrrwwwwrrrr..
..rrrwwrrwwrrr..
..rrwwrrrrwwrr..
...rrrrrrrrrr...
.....rrrrrr.....
................
"""
WARNING = """
.......kk.......
......kyyk......
......kyyk......
.....kykkyk.....
.....kykkyk.....
....kyykkyyk....
....kyykkyyk....
...kyyyyyyyyk...
...kyyykkyyyk...
..kyyyyyyyyyyk..
..kkkkkkkkkkkk..
................
"""
INFO = """
.....bbbbbb.....
...bbbbwwbbbb...
..bbbbbwwbbbbb..
..bbbbbbbbbbbb..
..bbbbwwwbbbbb..
..bbbbbwwbbbbb..
..bbbbbwwbbbbb..
..bbbbbwwbbbbb..
..bbbbwwwwbbbb..
...bbbbbbbbbb...
.....bbbbbb.....
................
"""

COLOURS = {'r': (204, 0, 0), 'y': (255, 214, 0), 'b': (0, 70, 200),
           'w': (255, 255, 255), 'k': (0, 0, 0)}


def rows(picture, width, height):
    lines = [l for l in picture.strip('\n').split('\n')]
    lines = [(l + '.' * width)[:width] for l in lines]
    lines += ['.' * width] * (height - len(lines))
    return lines[:height]


def write_cursor(name, picture, hotspot, transpose=False):
    size = 32
    grid = rows(picture, size, size)
    if transpose:
        grid = [''.join(grid[x][y] for x in range(size)) for y in range(size)]
    xor_rows, and_rows = [], []
    for line in reversed(grid):  # bottom-up
        xor_bits = and_bits = 0
        for x, c in enumerate(line):
            bit = 1 << (31 - x)
            if c == 'o':
                xor_bits |= bit
            elif c != '#':
                and_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', size, size, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(directory + entry + image)


def bmp(width, height, bits, pixel_rows, palette=b''):
    stride = ((width * bits + 31) // 32) * 4
    data = b''.join(r.ljust(stride, b'\0') for r in reversed(pixel_rows))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, len(data), 2835, 2835,
                       len(palette) // 4, 0)
    offset = 14 + 40 + len(palette)
    return struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset) + info + palette + data


def write_level_icons():
    pictures = [rows(p, 16, 12) for p in (ERROR, WARNING, INFO)]
    width, height = 16 * len(pictures), 12
    colour_rows, mask_rows = [], []
    for y in range(height):
        line = ''.join(p[y] for p in pictures)
        colour = b''
        mask_bits = 0
        for x, c in enumerate(line):
            r, g, b = COLOURS.get(c, (255, 255, 255))
            colour += bytes([b, g, r])
            if c == '.':
                mask_bits |= 1 << (width - 1 - x)
        colour_rows.append(colour)
        mask_rows.append(mask_bits.to_bytes(width // 8, 'big'))
    with open(os.path.join(HERE, 'level_icons.bmp'), 'wb') as f:
        f.write(bmp(width, height, 24, colour_rows))
    with open(os.path.join(HERE, 'level_icons_mask.bmp'), 'wb') as f:
        f.write(bmp(width, height, 1, mask_rows, bytes([0, 0, 0, 0, 255, 255, 255, 0])))


write_cursor('vertbar.cur', VERTBAR, (13, 8))
write_cursor('horzbar.cur', VERTBAR, (8, 13), transpose=True)
write_level_icons()
