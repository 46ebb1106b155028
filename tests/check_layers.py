#!/usr/bin/env python3
"""Checks what the build cannot: which headers from outside the project
each folder of the program may include.

The build holds the project's own layers (each library compiles against
its own headers and the public ones of what it links: cmake/layers.cmake,
and the probes of tests/layers/). What it cannot hold is a header of the
system or of a library found on the compiler's own path, so each folder
has a row in LAYERS: "standard" lets it include the C++ standard library
alone (<name>, no ".h" and no folder), "any" anything. A file falls under
the deepest row whose folder matches its folder or one above it; "*" in a
folder stands for one folder name, so a new platform falls under the
concrete platforms' row without a new row. tests/ and bench/ are exempt.

A quoted include that names no project header (by its path in its
library's tree, "platform/display.h", or beside the file) counts as one
from outside; none climbs out of a folder ("../"), which would reach past
the layers.

Prints each include that breaks its row and exits 1; exits 0 when none
does.
"""

import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

LAYERS = [
    ("tests", None),  # exempt
    ("bench", None),  # exempt
    ("app", "any"),
    ("game", "standard"),
    ("console", "standard"),
    # The C++ library's failure paths, the platform handle, the interfaces
    # and code page 437.
    ("platform", "standard"),
    ("platform/include", "standard"),
    ("platform/interfaces", "standard"),
    ("platform/cp437", "standard"),
    # Plain C++ with nothing of the project's below it.
    ("platform/line_ends", "standard"),
    # The PC's screen, time and keyboard: plain C++; its font library (the
    # TrueType font to glyphs) includes SDL_ttf.
    ("platform/pc", "standard"),
    ("platform/pc/font", "any"),
    # A concrete platform (posix, window, web, ...), the in-memory one among
    # them (POSIX's contexts give a test's run a stack of its own).
    ("platform/*", "any"),
]

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def pattern(glob):
    """A glob over folders: "*" matches one name."""
    return re.compile(re.escape(glob).replace(r"\*", "[^/]*") + r"\Z")


def rule_for(path):
    """The row for the file's folder: of the rows whose folder matches the
    file's folder or one above it, the deepest (exact names before "*")."""
    parts = Path(path).parent.parts
    best = None
    for name, others in LAYERS:
        depth = name.count("/") + 1
        if len(parts) < depth or not pattern(name).match("/".join(parts[:depth])):
            continue
        rank = (depth, "*" not in name)
        if best is None or rank > best[0]:
            best = (rank, (name, others))
    return best[1] if best else None


# The trees of a library: a header there is included by its path below
# the tree.
TREES = {"include", "src", "api"}


def spellings(tracked):
    """Each project header by the paths that includes name it."""
    named = set(tracked)
    for path in tracked:
        parts = Path(path).parts
        for index, part in enumerate(parts[:-1]):
            if part in TREES:
                named.add("/".join(parts[index + 1 :]))
    return named


def is_standard(header):
    return "/" not in header and "." not in header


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
        name, others = rule
        if others is None:
            continue
        checked += 1
        lines = (ROOT / path).read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, header = match.group(1) == '"', match.group(2)
            where = f"{path}:{number}: {line.strip()}"
            beside = (Path(path).parent / header).as_posix()
            if quoted and ".." in Path(header).parts:
                faults.append(f"{where}: a project header by its path in its tree")
            elif quoted and (header in project or beside in project):
                continue
            elif others == "standard" and not is_standard(header):
                faults.append(f"{where}: {name}/ includes only standard C++ headers")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"check_layers: {checked} files, every outside include within its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
