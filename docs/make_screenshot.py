#!/usr/bin/env python3
"""Writes docs/screenshot.png: the window program's screen, 720x400 at
scale 1, a try and a half into the first game of a run, waiting at
the third number with its cursor lit.

    docs/make_screenshot.py build/quorvandelix-window build/tests/glyph_dump [OUT]

It starts a private X server (Xvfb), types the entries with xdotool and
reads the window back with XGetImage, as the window tests do
(tests/e2e/x_window.py), and encodes the pixels as the desktop icons are
encoded (app/desktop/make_icons.py). Every run meets the same secrets, so
the same build gives the same picture.
"""

import os
import sys

sys.dont_write_bytecode = True
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path[:0] = [os.path.join(ROOT, "tests", "e2e"), os.path.join(ROOT, "app", "desktop")]
from game_text import NOTICE, SECRETS  # noqa: E402
from make_icons import png  # noqa: E402
from x_window import (SCREEN_H, SCREEN_W, GlyphReader, Window, XServer,  # noqa: E402
                      letterbox, load_atlas, read_screen)

# A try against the first secret (7 5 2 3), 0 A 2 B, and half the next.
ENTRIES = [1, 2, 3, 4, 7, 5]
ANSWER = " 0 A 2 B      The numbers aren't correct"


def at_third_number(screen):
    """The first try answered, and the second at its third number."""
    shown = [row for row in screen.rows if row]
    return ANSWER in shown and shown[-2:] == ["the third number", "?"]


def lit_screen(window):
    """(width, height, pixels) of the first screenshot that shows the
    third number's prompt with the cursor in its lit phase."""
    while True:
        width, height, pixels = window.screenshot()
        screen = read_screen(window.reader, width, pixels, *letterbox(width, height))
        if at_third_number(screen) and screen.cursor is not None:
            return width, height, pixels
        window.wait_for(at_third_number, "the third number")


def main(binary, glyph_dump, out):
    assert SECRETS[0] == [7, 5, 2, 3], "the tries are chosen for the first secret"
    server = XServer(1280, 1024)
    try:
        window = Window(server, binary, GlyphReader(load_atlas(glyph_dump)))
        try:
            window.find()
            window.wait_for(lambda s: s.rows[0] == NOTICE, "the opening notice")
            window.type("x")
            for value in ENTRIES:
                window.type_line(str(value))
            width, height, pixels = lit_screen(window)
        finally:
            window.close()
    finally:
        server.close()
    scale, left, top = letterbox(width, height)
    assert scale == 1, f"the window is at scale {scale}"
    stride = 3 * width
    rows = [[pixels[(top + y) * stride + 3 * (left + x):][:3] for x in range(SCREEN_W)]
            for y in range(SCREEN_H)]
    with open(out, "wb") as f:
        f.write(png(rows, 1))
    print(f"wrote {out}")


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: docs/make_screenshot.py WINDOW_PROGRAM GLYPH_DUMP [OUT]")
    main(sys.argv[1], sys.argv[2],
         sys.argv[3] if len(sys.argv) == 4 else os.path.join(ROOT, "docs", "screenshot.png"))
