#!/usr/bin/env python3
"""Writes the window program's icon in the desktop's sizes and in those
that an installed web page asks for. The picture is the program's own
(iconPicture in platform/window/src/platform/window/window_icon.cpp, printed by the glyph_dump
tool with --icon as 16 rows of RRGGBB values); this only scales it by
whole numbers and encodes it as PNG.

    app/desktop/make_icons.py build/tests/glyph_dump [FOLDER]

writes FOLDER/NxN.png (FOLDER app/desktop/icons unless given) for N = 16,
32, 48, 64, 128, 192, 256, 512, and FOLDER/maskable-512x512.png: what
the picture draws, centred on a square of its background and small enough
that a launcher may cut the square to any shape that holds the centred
circle of 80 % of its side (a web manifest's "maskable" icon).
"""

import os
import struct
import subprocess
import sys
import zlib

SIZES = [16, 32, 48, 64, 128, 192, 256, 512]
MASKABLE_SIZE = 512
# The radius of the circle that every shape of a maskable icon holds, as a
# share of its side.
SAFE_RADIUS = 0.4


def picture(glyph_dump):
    """The icon's rows of (red, green, blue) from the program."""
    out = subprocess.run([glyph_dump, "--icon"], check=True, capture_output=True,
                         text=True).stdout
    return [[bytes.fromhex(value) for value in line.split()] for line in out.splitlines()]


def png(pixels, scale):
    """An 8-bit RGB PNG of the pixels, each a scale x scale square."""
    raw = b"".join((b"\0" + b"".join(p * scale for p in row)) * scale for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    width, height = len(pixels[0]) * scale, len(pixels) * scale
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def maskable(pixels, size):
    """What the picture draws (all but its background, the colour of its
    corner), centred on a size x size square of the background at the
    largest whole scale at which it lies in the safe circle."""
    background = pixels[0][0]
    drawn = [(x, y) for y, row in enumerate(pixels) for x, p in enumerate(row) if p != background]
    left, top = min(x for x, _ in drawn), min(y for _, y in drawn)
    width = max(x for x, _ in drawn) + 1 - left
    height = max(y for _, y in drawn) + 1 - top

    def place(scale):
        return (size - width * scale) // 2, (size - height * scale) // 2

    def fits(scale):
        x0, y0 = place(scale)
        limit = (SAFE_RADIUS * size) ** 2
        return all((x0 + (cx - left) * scale - size / 2) ** 2
                   + (y0 + (cy - top) * scale - size / 2) ** 2 <= limit
                   for x, y in drawn for cx in (x, x + 1) for cy in (y, y + 1))

    scale = max(s for s in range(1, size // max(width, height) + 1) if fits(s))
    x0, y0 = place(scale)
    square = [[background] * size for _ in range(size)]
    for y in range(height * scale):
        for x in range(width * scale):
            square[y0 + y][x0 + x] = pixels[top + y // scale][left + x // scale]
    return square


def main():
    pixels = picture(sys.argv[1])
    side = len(pixels)
    if side == 0 or any(len(row) != side for row in pixels):
        sys.exit(f"make_icons: not a square picture from {sys.argv[1]} --icon")
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "icons")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        if size % side:
            sys.exit(f"make_icons: {size} is no whole multiple of the picture's {side}")
        with open(os.path.join(folder, f"{size}x{size}.png"), "wb") as f:
            f.write(png(pixels, size // side))
    with open(os.path.join(folder, f"maskable-{MASKABLE_SIZE}x{MASKABLE_SIZE}.png"), "wb") as f:
        f.write(png(maskable(pixels, MASKABLE_SIZE), 1))


if __name__ == "__main__":
    main()
