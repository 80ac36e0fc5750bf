#!/usr/bin/env python3
"""Draws shadow.gif, the picture under a popup (run from this folder after
changing it): black on every other pixel, transparent between, so the page
shows through a shadow even in browsers that cannot blend colours."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "plugins", "navigation", "modtoc", "runtime"))
from make_pictures import gif  # noqa: E402

BLACK, WHITE = (0, 0, 0), (255, 255, 255)

if __name__ == "__main__":
    picture = gif(2, 2, lambda x, y: BLACK if (x + y) % 2 == 0 else WHITE, transparent=WHITE)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "shadow.gif"), "wb") as out:
        out.write(picture)
