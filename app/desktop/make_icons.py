#!/usr/bin/env python3
"""Draws the window program's icon in its sizes from the program's own
glyph atlas: a white question mark on the PC's blue, with the cursor's
underline beneath, 16x16 pixels scaled by whole numbers.

    app/desktop/make_icons.py build/tests/glyph_dump

writes app/desktop/icons/NxN.png for N = 16, 32, 48, 64, 128, 256.
"""

import os
import struct
import subprocess
import sys
import zlib

SIZES = [16, 32, 48, 64, 128, 256]
BLUE = (0x00, 0x00, 0xAA)
WHITE = (0xFF, 0xFF, 0xFF)
YELLOW = (0xFF, 0xFF, 0x55)


def design(glyphs):
    """The 16x16 picture: the ? glyph from column 3, the underline of the
    cursor (scan lines 13 and 14) under it."""
    question = glyphs[ord("?")]
    pixels = [[BLUE] * 16 for _ in range(16)]
    for y in range(16):
        for x in range(9):
            if question[y] >> (8 - x) & 1:
                pixels[y][x + 3] = WHITE
    for y in (13, 14):
        for x in range(3, 12):
            pixels[y][x] = YELLOW
    return pixels


def png(pixels, scale):
    size = len(pixels) * scale
    raw = bytearray()
    for row in pixels:
        line = b"\0" + b"".join(bytes(p) * scale for p in row)
        raw += line * scale

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    glyphs = [[int(v, 16) for v in line.split()] for line in out.splitlines()]
    pixels = design(glyphs)
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(folder, f"{size}x{size}.png"), "wb") as f:
            f.write(png(pixels, size // 16))


if __name__ == "__main__":
    main()
