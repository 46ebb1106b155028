#!/usr/bin/env python3
"""Checks that every include of the program's sources stays in its layer.

Each folder of the program has one row in LAYERS: which project headers
its files may include besides those of their own folder, and whether they
may include headers from outside the standard library. A project header is
a quoted include that names a tracked file by its path from the top. A
file falls under the deepest row whose folder matches its folder or one
above it (the first such row on a tie); "*" in a folder stands for one
folder name, so a new platform folder falls under the concrete platforms'
row without a new row. A file's own folder is every project header that
falls under the same row and the same folder. tests/ and bench/ are
exempt.

Prints each include that breaks its row and exits 1; exits 0 when none
does.
"""

import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# The interfaces that every platform implements or shares: the headers at
# the top of platform/ (not those of its folders).
PLATFORM_INTERFACES = "platform/*.h"
# The PC's text screen, written once (platform/pc/), which every platform
# may use: its headers, and those of its font library.
PC_HEADERS = ["platform/pc/*.h", "platform/pc/font/*.h"]
# The helper of those that read bytes as keys: a carriage return and the
# line feed after it as one line end.
LINE_ENDS = "platform/line_ends/*.h"

# (folder, project headers allowed besides the folder's own, other headers)
# "standard": only the C++ standard library (<name> with no ".h" and no
# folder), so no operating-system or library header can slip in.
LAYERS = [
    ("tests", None, "any"),  # exempt
    ("bench", None, "any"),  # exempt
    ("app", ["**"], "any"),
    ("game", ["console/console_operations.h"], "standard"),
    ("console", [PLATFORM_INTERFACES, LINE_ENDS], "standard"),
    ("platform", [], "standard"),
    # Plain C++ with nothing of the project's below it.
    ("platform/line_ends", [], "standard"),
    # The in-memory test platform: plain C++ on the interfaces, and the
    # POSIX contexts that give a test's run a stack of its own.
    ("platform/memory", [PLATFORM_INTERFACES, *PC_HEADERS], "any"),
    # The PC's screen: plain C++ on the interfaces; its font library (the
    # TrueType font to glyphs) may include SDL_ttf.
    ("platform/pc", [PLATFORM_INTERFACES], "standard"),
    ("platform/pc/font", [PLATFORM_INTERFACES, "platform/pc/*.h"], "any"),
    # A concrete platform (posix, window, web, ...): the interfaces, the
    # PC's screen, the line ends and its own folder, never another
    # platform's folder, the console or the game.
    ("platform/*", [PLATFORM_INTERFACES, *PC_HEADERS, LINE_ENDS], "any"),
]

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def pattern(glob):
    """A glob over include paths: "**" matches anything, "*" one name."""
    parts = (re.escape(part).replace(r"\*", "[^/]*") for part in glob.split("**"))
    return re.compile(".*".join(parts) + r"\Z")


def rule_for(path):
    """The row for the file's folder: of the rows whose folder matches the
    file's folder or one above it, the deepest, and of those the first.
    Returns the row with the folder that it owns for this file."""
    parts = Path(path).parent.parts
    best = None
    for name, allowed, others in LAYERS:
        depth = name.count("/") + 1
        owned = "/".join(parts[:depth])
        if len(parts) < depth or not pattern(name).match(owned):
            continue
        if best is None or depth > best[0]:
            best = (depth, (name, owned, allowed, others))
    return best[1] if best else None


def is_standard(header):
    return "/" not in header and "." not in header


# The trees of a library laid out as include/ and src/ (and the console's
# api/): a header there is included by its path below the tree.
TREES = {"include", "src", "api"}


def spellings(tracked):
    """Each project header by the path that includes name it."""
    named = {}
    for path in tracked:
        parts = Path(path).parts
        named.setdefault(path, path)
        for index, part in enumerate(parts[:-1]):
            if part in TREES:
                named.setdefault("/".join(parts[index + 1 :]), path)
    return named


def main():
    tracked = subprocess.run(
        ["git", "ls-files", "-z"], cwd=ROOT, check=True, capture_output=True, text=True
    ).stdout.split("\0")
    tracked = [path for path in tracked if path]
    project = spellings(tracked)
    faults = []
    checked = 0
    for path in tracked:
        if Path(path).suffix not in SOURCE_SUFFIXES:
            continue
        rule = rule_for(path)
        if rule is None:
            faults.append(f"{path}: no row in LAYERS for its folder")
            continue
        name, owned, allowed, others = rule
        if allowed is None:
            continue
        checked += 1
        granted = [pattern(glob) for glob in allowed]
        lines = (ROOT / path).read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(2)
            where = f"{path}:{number}: {line.strip()}"
            if match.group(1) == '"' and header in project:
                # Its own folder's headers: those that fall under the same
                # row and folder.
                own = rule_for(project[header])
                if own is not None and own[:2] == (name, owned):
                    continue
                if not any(glob.match(header) for glob in granted):
                    faults.append(f"{where}: {owned}/ may not include {header}")
            elif others == "standard" and not is_standard(header):
                faults.append(f"{where}: {owned}/ includes only standard C++ headers")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"check_layers: {checked} files, every include within its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
