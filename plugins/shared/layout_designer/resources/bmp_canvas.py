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
