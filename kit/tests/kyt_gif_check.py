#!/usr/bin/env python3
"""Decodes every GIF that kyt_gif_writer_test left in a folder with Pillow
and compares each frame with the pixels the test wrote beside it
(<name>.txt: "size W H frames N", then per frame H rows of RRGGBBAA)."""
import pathlib
import sys

from PIL import Image, ImageSequence


def main(folder):
    gifs = sorted(pathlib.Path(folder).glob("*.gif"))
    expected_files = sorted(pathlib.Path(folder).glob("*.txt"))
    if not expected_files:
        print(f"no GIFs with expected pixels in {folder}")
        return 1
    failures = 0
    for expected_path in expected_files:
        gif = expected_path.with_suffix(".gif")
        if gif not in gifs:
            print(f"{gif.name}: missing")
            failures += 1
            continue
        lines = expected_path.read_text().split("\n")
        _, width, height, _, frames = lines[0].split()
        width, height, frames = int(width), int(height), int(frames)
        rows = [line.split() for line in lines[1:] if line.strip()]
        with Image.open(gif) as image:
            decoded = [frame.convert("RGBA") for frame in ImageSequence.Iterator(image)]
        if len(decoded) != frames or decoded[0].size != (width, height):
            print(f"{gif.name}: {len(decoded)} frames of {decoded[0].size}, expected {frames} of {(width, height)}")
            failures += 1
            continue
        for k, frame in enumerate(decoded):
            for y in range(height):
                for x in range(width):
                    r, g, b, a = frame.getpixel((x, y))
                    want = rows[k * height + y][x]
                    got = f"{r:02X}{g:02X}{b:02X}{a:02X}"
                    if want[6:] == "00":
                        got, want = got[6:], want[6:]
                    if got != want:
                        print(f"{gif.name}: frame {k} pixel {x},{y} is {got}, expected {want}")
                        failures += 1
                        break
                else:
                    continue
                break
        print(f"{gif.name}: {frames} frame(s) of {width}x{height} checked")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
