#!/usr/bin/env python3
"""Draws the pictures of modtocplus's installed runtime (run from this
folder after changing a picture): the Dynamic HTML contents' tree pictures
and the off states of its toolbar buttons, with the drawing of modtoc's
runtime (whose DhtmlTessaline folder holds the buttons' on states)."""
import importlib.util
import os

here = os.path.dirname(os.path.abspath(__file__))
modtoc_script = importlib.util.spec_from_file_location(
    "modtoc_pictures", os.path.join(here, "..", "..", "modtoc", "runtime", "make_pictures.py"))
pictures = importlib.util.module_from_spec(modtoc_script)
modtoc_script.loader.exec_module(pictures)


def main():
    white, grey, magenta = pictures.WHITE, pictures.GREY, pictures.MAGENTA
    folder = f"{here}/DhtmlTessaline"
    pictures.save(f"{folder}/page.gif", pictures.page(white), white)
    pictures.save(f"{folder}/web.gif", pictures.web(white), white)
    pictures.save(f"{folder}/book.gif", pictures.book(white, False), white)
    pictures.save(f"{folder}/bookopn.gif", pictures.book(white, True), white)
    pictures.save(f"{folder}/fold.gif", pictures.folder(white, False), white)
    pictures.save(f"{folder}/foldopn.gif", pictures.folder(white, True), white)
    pictures.save(f"{folder}/btncntoff.gif", pictures.folder(magenta, False), magenta)
    pictures.save(f"{folder}/btnftsoff.gif", pictures.letter_box(magenta, grey), magenta)
    pictures.save(f"{folder}/btninxoff.gif", pictures.letter_box(magenta, grey), magenta)


if __name__ == "__main__":
    main()
