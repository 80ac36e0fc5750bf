#!/usr/bin/python3
"""Opens a compiled help file in xchm, Debian's CHM viewer, on a display of
its own and checks that the Contents pane shows the help's contents tree:
as many chapter books as the contents have top-level chapters. With
--page, the page the file opens with must show its text too.

chm_xchm_check.py FILE.chm BOOKS [--page]

Run it under "xvfb-run -a" (the viewer's window then stands alone on the
screen). xchm keeps its settings in a scratch home, so an earlier run
cannot hide or show the pane. Exits 0 when the tree shows, 1 otherwise."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import ImageGrab

# xchm draws each contents entry that has children with its purple book.
BOOK = (128, 0, 128)
# The pane's tree below the toolbar and tab row, left of the page.
PANE_LEFT, PANE_WIDTH, PANE_TOP = 0, 170, 90
WAIT_SECONDS = 20
# Dark pixels that make a page's heading and a paragraph.
PAGE_LETTERS = 300


def viewer_window():
    """x, y, width, height of xchm's top-level window, or None."""
    listing = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in listing.splitlines():
        if '"xCHM' in line:
            match = re.search(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", line)
            if match:
                width, height, x, y = (int(v) for v in match.groups())
                return x, y, width, height
    return None


def books_shown(window):
    """The number of book icons in the contents pane: runs of rows that
    hold the book's colour."""
    x, y, width, height = window
    box = (x + PANE_LEFT, y + PANE_TOP, x + min(PANE_WIDTH, width), y + height)
    image = ImageGrab.grab(xdisplay=os.environ["DISPLAY"], bbox=box).convert("RGB")
    pixels = image.load()
    books = 0
    previous = False
    for row in range(image.size[1]):
        purple = any(pixels[column, row] == BOOK for column in range(image.size[0]))
        if purple and not previous:
            books += 1
        previous = purple
    return books, image


def page_text_shown(window):
    """The dark pixels of the page pane, right of the contents pane: the
    letters of the page the viewer shows."""
    x, y, width, height = window
    if width <= PANE_WIDTH + 20:
        return 0
    box = (x + PANE_WIDTH + 20, y + PANE_TOP, x + width, y + height)
    image = ImageGrab.grab(xdisplay=os.environ["DISPLAY"], bbox=box).convert("L")
    return sum(1 for value in image.getdata() if value < 96)


def main(args):
    page = "--page" in args
    args = [arg for arg in args if arg != "--page"]
    if len(args) != 2:
        raise SystemExit("usage: chm_xchm_check.py FILE.chm BOOKS [--page]")
    chm, expected = args[0], int(args[1])
    if not os.path.isfile(chm):
        print("FAIL: no compiled file " + chm)
        return 1
    if not shutil.which("xchm"):
        print("FAIL: xchm is missing (tools/setup.sh installs it)")
        return 1
    home = tempfile.mkdtemp(prefix="xchm-home-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    viewer = subprocess.Popen(["xchm", chm], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        end = time.monotonic() + WAIT_SECONDS
        books, image = 0, None
        while time.monotonic() < end:
            if viewer.poll() is not None:
                print("FAIL: xchm ended with %d on %s" % (viewer.returncode, chm))
                return 1
            window = viewer_window()
            if window:
                books, image = books_shown(window)
                letters = page_text_shown(window) if page else PAGE_LETTERS
                if books >= expected and letters >= PAGE_LETTERS:
                    break
            time.sleep(0.2)
        if page and window and page_text_shown(window) < PAGE_LETTERS:
            print("FAIL: xchm shows no page text for %s" % chm)
            return 1
        if books != expected:
            if image is not None and os.environ.get("TSL_ARTIFACTS"):
                image.save(os.path.join(os.environ["TSL_ARTIFACTS"], "xchm-" + os.path.basename(chm) + ".png"))
            print("FAIL: xchm shows %d chapter books in the Contents pane of %s, not %d" % (books, chm, expected))
            return 1
        print("ok - xchm shows the %d chapters of %s in its Contents pane%s"
              % (expected, os.path.basename(chm), " and its first page" if page else ""))
        return 0
    finally:
        viewer.terminate()
        try:
            viewer.wait(timeout=10)
        except subprocess.TimeoutExpired:
            viewer.kill()
            viewer.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
