#!/usr/bin/python3
"""Opens a compiled help file in xchm, Debian's CHM viewer, on a display of
its own and checks that the Contents pane shows the help's contents tree:
as many chapter books as the contents have top-level chapters. With
--page, the page the file opens with must show its text too. With
--search WORD=TOPICS, a reader then opens the Search tab, types WORD and
clicks Search: the results must list TOPICS topics (one line each, at
least one: no results are what the list shows before the search ends).

chm_xchm_check.py FILE.chm BOOKS [--page] [--search WORD=TOPICS]

Run it under "xvfb-run -a" (the viewer's window then stands alone on the
screen). xchm keeps its settings in a scratch home, so an earlier run
cannot hide or show the pane. Exits 0 when the tree shows, 1 otherwise."""
import ctypes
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
# Where the search pane's parts lie in the viewer's window: the arrow that
# brings the next tab of the navigation pane, the word's field, the Search
# button, and the list of results below it.
NEXT_TAB = (156, 106)
WORD_FIELD = (84, 141)
SEARCH_BUTTON = (53, 235)
RESULTS = (2, 255, 165, 420)


class Input:
    """Mouse clicks and key strokes as the X server's test extension
    delivers them: as from the reader's own mouse and keyboard."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.test = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_int)]
        self.x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                                 ctypes.POINTER(ctypes.c_int)]
        self.x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                    ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        self.test.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.test.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.test.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        self.codes = {}

    @staticmethod
    def keysym(letter):
        # Keysyms of letters beyond Latin-1 are their code points plus
        # 0x1000000.
        return ord(letter) if ord(letter) < 0x100 else 0x1000000 + ord(letter)

    def keep_letters(self, text):
        """Gives each letter of text that no key of the display's keyboard
        makes a key of its own, one no key uses. Called before the viewer
        starts: a toolkit reads the keyboard's map once, and a map changed
        while it runs reaches it too late, so that one changed key typed
        its first letter for all the others. False when keys run out."""
        low, high = ctypes.c_int(), ctypes.c_int()
        self.x11.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
        per = ctypes.c_int()
        count = high.value - low.value + 1
        symbols = self.x11.XGetKeyboardMapping(self.display, low.value, count, ctypes.byref(per))
        unused = [low.value + key for key in range(count)
                  if not any(symbols[key * per.value + at] for at in range(per.value))]
        self.x11.XFree(symbols)
        for letter in text:
            keysym = self.keysym(letter)
            if letter in self.codes or self.x11.XKeysymToKeycode(self.display, keysym):
                continue
            if not unused:
                return False
            code = unused.pop()
            self.x11.XChangeKeyboardMapping(self.display, code, 2, (ctypes.c_ulong * 2)(keysym, keysym), 1)
            self.codes[letter] = code
        self.x11.XSync(self.display, 0)
        return True

    def click(self, x, y):
        self.test.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.test.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.test.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XSync(self.display, 0)

    def type(self, text):
        for letter in text:
            code = self.codes.get(letter) or self.x11.XKeysymToKeycode(self.display, self.keysym(letter))
            self.test.XTestFakeKeyEvent(self.display, code, 1, 0)
            self.test.XTestFakeKeyEvent(self.display, code, 0, 0)
            self.x11.XSync(self.display, 0)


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


def result_lines(window):
    """The lines of the search results: runs of rows holding letters."""
    x, y, _, _ = window
    left, top, right, bottom = RESULTS
    image = ImageGrab.grab(xdisplay=os.environ["DISPLAY"],
                           bbox=(x + left, y + top, x + right, y + bottom)).convert("L")
    pixels = image.load()
    lines = 0
    previous = False
    for row in range(image.size[1]):
        letters = any(pixels[column, row] < 96 for column in range(image.size[0]))
        if letters and not previous:
            lines += 1
        previous = letters
    return lines, image


def search(reader, window, word, expected):
    """Searches word in the Search tab as a reader does; True when the
    results list the expected number of topics within the wait."""
    x, y, _, _ = window
    # Contents, Index, Search: the arrow stops at the last tab.
    for _ in range(3):
        reader.click(x + NEXT_TAB[0], y + NEXT_TAB[1])
    reader.click(x + WORD_FIELD[0], y + WORD_FIELD[1])
    reader.type(word)
    reader.click(x + SEARCH_BUTTON[0], y + SEARCH_BUTTON[1])
    end = time.monotonic() + WAIT_SECONDS
    lines, image = 0, None
    while time.monotonic() < end:
        lines, image = result_lines(window)
        if lines == expected:
            break
        time.sleep(0.2)
    if lines != expected:
        if image is not None and os.environ.get("TSL_ARTIFACTS"):
            ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).save(
                os.path.join(os.environ["TSL_ARTIFACTS"], "xchm-search-" + word + ".png"))
        print("FAIL: xchm's search for %s lists %d topics, not %d" % (word, lines, expected))
        return False
    print("ok - xchm's search for %s lists %d topics" % (word, lines))
    return True


def main(args):
    page = "--page" in args
    args = [arg for arg in args if arg != "--page"]
    searches = []
    if "--search" in args:
        # One search a run: a second would meet the first one's results.
        at = args.index("--search")
        word, _, topics = args[at + 1].partition("=") if at + 1 < len(args) else ("", "", "0")
        if not word or int(topics) < 1:
            raise SystemExit("usage: --search WORD=TOPICS, TOPICS at least 1")
        searches.append((word, int(topics)))
        del args[at:at + 2]
    if len(args) != 2:
        raise SystemExit("usage: chm_xchm_check.py FILE.chm BOOKS [--page] [--search WORD=TOPICS]")
    chm, expected = args[0], int(args[1])
    if not os.path.isfile(chm):
        print("FAIL: no compiled file " + chm)
        return 1
    if not shutil.which("xchm"):
        print("FAIL: xchm is missing (tools/setup.sh installs it)")
        return 1
    reader = Input()
    for word, _ in searches:
        if not reader.keep_letters(word):
            print("FAIL: the display's keyboard has no free key for every letter of " + word)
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
        for word, topics in searches:
            if not search(reader, window, word, topics):
                return 1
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
