#!/usr/bin/env python3
"""The checked-in desktop icons (app/desktop/icons/) are the window
program's icon: make_icons.py, run now on the program's picture
(glyph_dump --icon), writes the same bytes. After a change to the icon's
design, run make_icons.py again and check in its PNGs.

    desktop_icons_test.py GLYPH_DUMP
"""

import filecmp
import subprocess
import sys
import tempfile
from pathlib import Path

DESKTOP = Path(__file__).resolve().parents[2] / "app" / "desktop"


def main():
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, "-B", str(DESKTOP / "make_icons.py"), sys.argv[1],
                        scratch], check=True)
        written = sorted(path.name for path in Path(scratch).iterdir())
        checked_in = sorted(path.name for path in (DESKTOP / "icons").iterdir())
        if written != checked_in:
            print(f"make_icons.py writes {written}, app/desktop/icons holds {checked_in}")
            return 1
        differ = [name for name in written
                  if not filecmp.cmp(Path(scratch) / name, DESKTOP / "icons" / name,
                                     shallow=False)]
    if differ:
        print(f"not what make_icons.py writes now: {', '.join(differ)}; run"
              " app/desktop/make_icons.py build/tests/glyph_dump and check them in")
        return 1
    print(f"{len(written)} icons as the program draws them: {', '.join(written)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
