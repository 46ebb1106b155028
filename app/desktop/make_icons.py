#!/usr/bin/env python3
"""Writes the window program's icon in the desktop's sizes. The picture is
the program's own (iconPicture in platform/window/window_icon.cpp, printed
by the glyph_dump tool with --icon as 16 rows of RRGGBB values); this only
scales it by whole numbers and encodes it as PNG.

    app/desktop/make_icons.py build/tests/glyph_dump [FOLDER]

writes FOLDER/NxN.png (FOLDER app/desktop/icons unless given) for N = 16,
32, 48, 64, 128, 256.
"""

import os
import struct
import subprocess
import sys
import zlib

SIZES = [16, 32, 48, 64, 128, 256]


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


if __name__ == "__main__":
    main()
