#!/usr/bin/env python3
"""The web page and the window program draw the same glyphs.

Both take their 9x16 cells from the PC font through the same loader: the
window program when it starts (glyph_dump prints its atlas), the web
page's build through make_glyph_atlas, which writes the atlas as the
page's data and as glyphs.bin, the file the page's tests read screens
back with. That file must hold the window's pixels for every code.

    same_glyphs_test.py GLYPH_DUMP MAKE_GLYPH_ATLAS FONT
"""

import subprocess
import sys
import tempfile
from pathlib import Path


def window_atlas(glyph_dump):
    """Code -> 16 scan lines, 9-bit masks with bit 8 the leftmost pixel."""
    lines = subprocess.run([glyph_dump], check=True, capture_output=True,
                           text=True).stdout.splitlines()
    return [[int(mask, 16) for mask in line.split()] for line in lines]


def page_atlas(make_glyph_atlas, font):
    """The same from glyphs.bin: a 16-bit big-endian word a scan line, bit
    15 the leftmost pixel."""
    with tempfile.TemporaryDirectory() as scratch:
        out = Path(scratch) / "glyphs.bin"
        source = Path(scratch) / "page_glyphs.cpp"
        subprocess.run([make_glyph_atlas, font, str(out), str(source)], check=True)
        data = out.read_bytes()
    words = [int.from_bytes(data[i:i + 2], "big") for i in range(0, len(data), 2)]
    return [[word >> 7 for word in words[code * 16:(code + 1) * 16]] for code in range(256)]


def main():
    glyph_dump, make_glyph_atlas, font = sys.argv[1:4]
    window = window_atlas(glyph_dump)
    page = page_atlas(make_glyph_atlas, font)
    if len(window) != 256 or len(page) != 256:
        print(f"atlas sizes: window {len(window)}, page {len(page)} codes (256 each expected)")
        return 1
    differ = [code for code in range(256) if window[code] != page[code]]
    for code in differ[:10]:
        print(f"code {code}: window {window[code]} page {page[code]}")
    if differ:
        print(f"{len(differ)} of 256 glyphs differ")
        return 1
    lit = sum(bin(mask).count("1") for glyph in window for mask in glyph)
    print(f"256 glyphs the same in both, {lit} lit pixels")
    return 0


if __name__ == "__main__":
    sys.exit(main())
