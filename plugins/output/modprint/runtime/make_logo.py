#!/usr/bin/env python3
"""Draws "Printer Templates/Default logo.gif", the logo the print settings
name until a company gives its own (run from this folder after changing
it): a 32 by 32 page with a blue band and grey lines. The GIF writer is
modtoc's, which draws the other runtime pictures."""
import importlib.util
import os

here = os.path.dirname(os.path.abspath(__file__))
modtoc_script = importlib.util.spec_from_file_location(
    "modtoc_pictures", os.path.join(here, "../../../navigation/modtoc/runtime/make_pictures.py"))
pictures = importlib.util.module_from_spec(modtoc_script)
modtoc_script.loader.exec_module(pictures)

WHITE, NAVY, GREY, BLUE = (255, 255, 255), (0, 0, 128), (128, 128, 128), (40, 90, 200)


def logo(x, y):
    if x in (3, 28) and 1 <= y <= 30 or y in (1, 30) and 3 <= x <= 28:
        return NAVY
    if 4 <= x <= 27 and 4 <= y <= 10:
        return BLUE
    if 7 <= x <= 24 and y in (14, 18, 22, 26):
        return GREY
    return WHITE


with open(os.path.join(here, "Printer Templates", "Default logo.gif"), "wb") as f:
    f.write(pictures.gif(32, 32, logo))
