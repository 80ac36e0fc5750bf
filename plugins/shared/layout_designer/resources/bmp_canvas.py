"""What the designers' picture scripts draw with (this folder's and each
engine's own): modbase's canvases, faces and BMP writer, plus a frame and
the colours the viewers' pictures use."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..",
                                "host", "resources"))

from designer_bitmaps import button, canvas, rect, words  # noqa: E402,F401
from draw_page_images import BLACK, GREY, SHADOW as DARK, WHITE, write_bmp  # noqa: E402,F401
from draw_page_images import BLUE as NAVY  # noqa: E402,F401

BLUE = (0, 0, 255)
MAGENTA = (255, 0, 255)
YELLOW = (255, 255, 0)
OLIVE = (128, 128, 0)


def frame(pixels, x0, y0, x1, y1, color):
    rect(pixels, x0, y0, x1, y0 + 1, color)
    rect(pixels, x0, y1 - 1, x1, y1, color)
    rect(pixels, x0, y0, x0 + 1, y1, color)
    rect(pixels, x1 - 1, y0, x1, y1, color)


# A raised face as modbase's designer draws its buttons.
raised = button


def doubled(pixels):
    """Each pixel as two by two: a miniature drawn at its designer's scale
    and shown twice as large on a page of its own."""
    out = []
    for row in pixels:
        wide = [color for color in row for _ in range(2)]
        out.append(wide)
        out.append(list(wide))
    return out


def scroll_arrow(size, up, background=GREY):
    """A raised scroll-bar button, size pixels square, with a black arrow of
    three steps pointing up or down."""
    p = canvas(size, size, background)
    raised(p, 0, 0, size, size)
    for i in range(3):
        if up:
            rect(p, 4 - i, 3 + i, size - 4 + i, 4 + i, BLACK)
        else:
            rect(p, 2 + i, size - 6 + i, size - 2 - i, size - 5 + i, BLACK)
    return p


def tab(width, height, label_lengths, selected, top, text_x, face=None):
    """A navigation tab: raised from top (two pixels lower when not
    selected), a selected tab's face filled when given, and its label."""
    p = canvas(width, height, GREY)
    raised(p, 0, top if selected else top + 2, width, height + 1)
    if selected and face:
        rect(p, 1, 1, width - 1, height, face)
    words(p, text_x, 6, label_lengths, 2, BLACK)
    return p
