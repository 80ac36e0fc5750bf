#!/usr/bin/env python3
"""Draws the photo gallery's pictures (run from this folder after changing
one) with the drawing of modtoc's runtime: the scroll buttons' arrows on
(btnleft, btnright) and off (btnlftoff, btnrgtoff), the blank button and
the clip shown while the vertical gallery loads."""
import os
import runpy
import types

here = os.path.dirname(os.path.abspath(__file__))
pictures = types.SimpleNamespace(**runpy.run_path(
    os.path.join(here, "..", "..", "modtoc", "runtime", "make_pictures.py"),
    run_name="modtoc_pictures"))


def main():
    folder = os.path.join(here, "PhotoGallery")
    magenta, black, grey, white = pictures.MAGENTA, pictures.BLACK, pictures.GREY, pictures.WHITE
    pictures.save(f"{folder}/btnleft.gif", pictures.arrow(magenta, "left", black), magenta)
    pictures.save(f"{folder}/btnright.gif", pictures.arrow(magenta, "right", black), magenta)
    pictures.save(f"{folder}/btnlftoff.gif", pictures.arrow(magenta, "left", grey), magenta)
    pictures.save(f"{folder}/btnrgtoff.gif", pictures.arrow(magenta, "right", grey), magenta)
    pictures.save(f"{folder}/btnnone.gif", pictures.canvas(magenta), magenta)
    pictures.save(f"{folder}/PhotoGalleryClip.gif", pictures.page(white), white)


if __name__ == "__main__":
    main()
