#!/usr/bin/env python3
"""Draws the icons and pictures of the small programs (helpdesk, the zep
loader, the trovix loader) and writes them into each program's
resources folder. Run it after changing a picture; the written files are
committed."""
import os
import struct

APPS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def write_icon(path, draw):
    size = 32
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    draw(px)
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for (r, g, b, a) in px[y]:
            xor += bytes((b, g, r, a))
    andmask = bytes(size * 4)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    image = info + xor + andmask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


def write_bmp(path, pixels):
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
    with open(path, "wb") as f:
        f.write(header + info + data)


def fill(px, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = colour


def envelope(px):
    white, navy = (255, 255, 255, 255), (0, 0, 128, 255)
    fill(px, 3, 8, 29, 25, white)
    for x in range(3, 29):
        px[8][x] = px[24][x] = navy
    for y in range(8, 25):
        px[y][3] = px[y][28] = navy
    for i in range(13):
        px[8 + i * 8 // 13][3 + i] = navy
        px[8 + i * 8 // 13][28 - i] = navy
    fill(px, 20, 18, 31, 29, (200, 0, 0, 255))
    fill(px, 25, 20, 27, 25, white)
    fill(px, 25, 26, 27, 28, white)


def letter_tile(colour):
    def draw(px):
        fill(px, 4, 4, 28, 28, colour)
        white = (255, 255, 255, 255)
        fill(px, 9, 9, 23, 12, white)
        fill(px, 9, 20, 23, 23, white)
        for i in range(9):
            fill(px, 20 - i * 10 // 8, 12 + i, 23 - i * 10 // 8, 13 + i, white)
    return draw


# Capitals and small letters of the splash titles, 5 x 7 cells.
GLYPHS = {
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "v": ["00000", "00000", "10001", "10001", "10001", "01010", "00100"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "x": ["00000", "00000", "10001", "01010", "00100", "01010", "10001"],
}


def title(px, text, left, top, scale, colour):
    """Writes `text` in the glyphs above, each cell `scale` pixels wide."""
    for index, letter in enumerate(text):
        for row, bits in enumerate(GLYPHS[letter]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    x = left + (index * 6 + column) * scale
                    fill(px, x, top + row * scale, x + scale, top + (row + 1) * scale, colour)


def splash(title_colour, band_colour, name):
    """A band with the program's name over five swatches of its colour; the
    splash window writes the version into the lower right corner."""
    width, height = 320, 180
    px = [[(255, 255, 255)] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            if y < 46:
                px[y][x] = band_colour
            elif x < 6 or x >= width - 6 or y >= height - 6:
                px[y][x] = title_colour
    title(px, name, 30, 9, 4, title_colour)
    for i in range(5):
        for x in range(30 + i * 56, 74 + i * 56):
            for y in range(80, 140):
                if (x - 30 - i * 56) < 40:
                    px[y][x] = tuple(min(255, c + 40 * i) for c in title_colour)
    return px


write_icon(os.path.join(APPS, "helpdesk", "resources", "helpdesk.ico"), envelope)
zep = os.path.join(APPS, "zeploader", "resources")
write_icon(os.path.join(zep, "zeploader.ico"), letter_tile((0, 70, 160, 255)))
write_bmp(os.path.join(zep, "splash.bmp"), splash((0, 70, 160), (230, 236, 245), "ZEP"))


def loader_picture(width, height, colour, name):
    """The loader window's picture: a band naming the program in white over
    a pale chequered page."""
    px = [[(255, 255, 255)] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            if y < 24:
                px[y][x] = colour
            elif (x // 20 + y // 20) % 2 == 0 and 40 < y < height - 10 and 10 < x < width - 10:
                px[y][x] = (225, 240, 230)
    title(px, name, 12, 5, 2, (255, 255, 255))
    return px


def task_icons():
    """Eleven 16 x 16 task-pane icons side by side (7: open, 10: new) and
    their mask (white where transparent)."""
    key = (255, 0, 255)
    px = [[key] * (16 * 11) for _ in range(16)]
    for index in range(11):
        left = index * 16
        if index == 7:  # an open folder
            for y in range(4, 13):
                for x in range(1, 15):
                    px[y][left + x] = (230, 190, 60) if y > 5 else (200, 160, 40)
        elif index == 10:  # a new page
            for y in range(1, 15):
                for x in range(3, 13):
                    px[y][left + x] = (255, 255, 255) if 3 < x < 12 and 1 < y < 14 else (0, 0, 128)
        else:
            for y in range(5, 11):
                for x in range(5, 11):
                    px[y][left + x] = (0, 120, 60)
    mask = [[(255, 255, 255) if c == key else (0, 0, 0) for c in row] for row in px]
    colour = [[(0, 0, 0) if c == key else c for c in row] for row in px]
    return colour, mask


trovix = os.path.join(APPS, "trovix", "resources")
os.makedirs(trovix, exist_ok=True)
write_icon(os.path.join(trovix, "trovix.ico"), letter_tile((0, 120, 60, 255)))
write_bmp(os.path.join(trovix, "loader_picture.bmp"), loader_picture(150, 180, (0, 120, 60), "Trovix"))
# TslTrovix's splash: as wide as the kit's, so that the version drawn into
# its corner fits.
write_bmp(os.path.join(trovix, "splash.bmp"), splash((0, 120, 60), (230, 245, 236), "Trovix"))
icons, icons_mask = task_icons()
write_bmp(os.path.join(trovix, "task_icons.bmp"), icons)
write_bmp(os.path.join(trovix, "task_icons_mask.bmp"), icons_mask)
