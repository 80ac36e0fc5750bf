#!/usr/bin/env python3
"""Writes ftp_progress.avi, the animation of the publishing progress window:
a page travelling from a folder to a server, as an uncompressed 8-bit AVI
that the animation control plays. Run once; the result is committed."""
import struct
import sys

W, H, FRAMES = 80, 32, 10
PALETTE = [(192, 192, 192), (0, 0, 0), (255, 255, 255), (255, 204, 0), (0, 0, 160), (0, 128, 255), (128, 128, 128)]
BG, BLACK, WHITE, YELLOW, NAVY, BLUE, GREY = range(7)


class Canvas:
    """A frame of W x H palette indices on the grey background."""

    def __init__(self):
        self.px = [[BG] * W for _ in range(H)]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(H, y1)):
            for x in range(max(0, x0), min(W, x1)):
                self.px[y][x] = c

    def rows(self):
        # Bottom-up rows, each padded to four bytes (W is a multiple of 4).
        return b"".join(bytes(self.px[H - 1 - row]) for row in range(H))


def frame(n):
    canvas = Canvas()
    rect = canvas.rect

    # The folder on the left.
    rect(2, 10, 20, 28, BLACK)
    rect(3, 11, 19, 27, YELLOW)
    rect(2, 8, 9, 11, BLACK)
    rect(3, 9, 8, 11, YELLOW)
    # The server on the right.
    rect(60, 4, 78, 30, BLACK)
    rect(61, 5, 77, 29, GREY)
    for y in (8, 14, 20):
        rect(63, y, 75, y + 3, NAVY)
        rect(73, y + 1, 74, y + 2, BLUE)
    # The page on its way.
    x = 16 + n * (44 - 16) // (FRAMES - 1)
    y = 14 - (6 if 0 < n < FRAMES - 1 else 0) - (2 if 2 < n < FRAMES - 3 else 0)
    rect(x, y, x + 10, y + 12, BLACK)
    rect(x + 1, y + 1, x + 9, y + 11, WHITE)
    for line in range(3):
        rect(x + 2, y + 3 + line * 3, x + 8, y + 4 + line * 3, BLUE)
    return canvas.rows()


def chunk(tag, data):
    pad = b"\0" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def lst(kind, data):
    return chunk(b"LIST", kind + data)


def write_avi(path, frames, width, height, palette):
    """An uncompressed 8-bit AVI of the frames (bottom-up rows of palette
    indices, each row a multiple of four bytes) at ten frames a second."""
    size = width * height
    count = len(frames)
    avih = struct.pack("<IIIIIIIIII4I", 100000, size * 10, 0, 0x10, count, 0, 1, size, width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, 1, 10, 0, count, size, 0xFFFFFFFF,
                       0, 0, 0, width, height)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette + [(0, 0, 0)] * (256 - len(palette)))
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, size, 0, 0, 256, 0) + colours
    hdrl = lst(b"hdrl", chunk(b"avih", avih) + lst(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi = lst(b"movi", b"".join(chunk(b"00db", f) for f in frames))
    offset, index = 4, b""
    for f in frames:
        index += struct.pack("<4sIII", b"00db", 0x10, offset, len(f))
        offset += 8 + len(f)
    body = b"AVI " + hdrl + movi + chunk(b"idx1", index)
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def main(path):
    write_avi(path, [frame(n) for n in range(FRAMES)], W, H, PALETTE)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "ftp_progress.avi")
