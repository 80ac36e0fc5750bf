#!/usr/bin/env python3
"""Draws the date selector's button pictures (run from this folder after
changing one), 10 by 11 pixels, with the GIF writer of modtoc's runtime:
arrows raised (Up) and pressed (Down), and a blank button."""
import os
import runpy
import types

here = os.path.dirname(os.path.abspath(__file__))
pictures = types.SimpleNamespace(**runpy.run_path(
    os.path.join(here, "..", "..", "modtoc", "runtime", "make_pictures.py"),
    run_name="modtoc_pictures"))

W, H = 10, 11
FACE, LIGHT, SHADOW, ARROW = (212, 208, 200), (255, 255, 255), (128, 128, 128), (0, 0, 0)


def button(direction, pressed):
    def pixel(x, y):
        top_left, bottom_right = (SHADOW, LIGHT) if pressed else (LIGHT, SHADOW)
        if x == 0 or y == 0:
            return top_left
        if x == W - 1 or y == H - 1:
            return bottom_right
        if direction:
            shift = 1 if pressed else 0
            cy = 5 + shift
            # The tip of the arrow, then two columns that widen by a pixel.
            k = (x - 3 - shift) if direction == "left" else (6 + shift - x)
            if 0 <= k <= 2 and abs(y - cy) <= k:
                return ARROW
        return FACE
    return pixel


def main():
    folder = os.path.join(here, "DateSelector")
    os.makedirs(folder, exist_ok=True)
    for name, direction in (("Left", "left"), ("Right", "right")):
        for state, pressed in (("Up", False), ("Down", True)):
            with open(os.path.join(folder, f"BtnDate{name}{state}.gif"), "wb") as f:
                f.write(pictures.gif(W, H, button(direction, pressed)))
    with open(os.path.join(folder, "BtnDateNone.gif"), "wb") as f:
        f.write(pictures.gif(W, H, button(None, False)))


if __name__ == "__main__":
    main()
