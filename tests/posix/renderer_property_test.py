#!/usr/bin/env python3
"""The screen renderer checked against an independent terminal emulator.

Random scripts of display operations (cells with colours, block scrolls,
blanking, cursor moves and shapes, terminal resizes, a stop and resume) go
through the renderer (renderer_script, the C++ driver); its bytes are fed to
pyte, and after every render the screen that pyte shows must equal the
cells that the console wants (character, background colour, and foreground
and brightness where a glyph shows them), with the cursor where the
console put it and hidden or shown as asked. After a stop the terminal must
be given back: autowrap on, no scroll region, default colours, the cursor
shown.

Where pyte falls short of xterm, VTE and tmux, a small subclass fills the
gap, each noted where it is: background colour erase on scrolling and on
DCH, ED's erasing of cells never written, and CSI r without parameters. pyte knows neither the cursor shapes
(DECSCUSR, CSI n SP q, and the Linux console's CSI ?n c) nor blinking (SGR
5): those are left to the tests on a tmux pane.

  renderer_property_test.py DRIVER [--sequences N] [--seed S]

A failing script is shrunk to a short one, printed, and written to
renderer_failures/ in the working directory; the scripts in
renderer_cases/ beside this file (earlier failures) run first. Exits 77
when pyte is missing.
"""

import argparse
import os
import random
import subprocess
import sys

try:
    import pyte
    from pyte import modes as pyte_modes
    from pyte.screens import Margins
except ImportError:
    print("SKIP renderer_property: pyte is not installed (apt-get install python3-pyte)")
    sys.exit(77)

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "renderer_cases")

# PC colour numbers as pyte's colour names (pyte calls ANSI yellow brown).
PC_COLOURS = ["black", "blue", "green", "cyan", "red", "magenta", "brown", "white"]
BLANKS = (" ", "\u00a0")


class Terminal(pyte.Screen):
    """pyte's screen with what xterm, VTE and tmux do and pyte does not."""

    def _blank(self):
        # Background colour erase: cells blanked by a scroll or a DCH take
        # the current background.
        return self.default_char._replace(bg=self.cursor.attrs.bg)

    def index(self):
        top, bottom = self.margins or Margins(0, self.lines - 1)
        scrolls = self.cursor.y == bottom
        super().index()
        if scrolls:
            line = self.buffer[bottom]
            for x in range(self.columns):
                line[x] = self._blank()

    def delete_characters(self, count=None):
        count = count or 1
        super().delete_characters(count)
        line = self.buffer[self.cursor.y]
        for x in range(max(self.cursor.x, self.columns - count), self.columns):
            line[x] = self._blank()

    def erase_in_display(self, how=0, *args, **kwargs):
        # pyte erases only the cells of the rows below the cursor that were
        # ever written; a terminal erases them all.
        super().erase_in_display(how, *args, **kwargs)
        if how == 0:
            for y in range(self.cursor.y + 1, self.lines):
                line = self.buffer[y]
                for x in range(self.columns):
                    line[x] = self.cursor.attrs

    def set_margins(self, top=None, bottom=None):
        # CSI r (its parameters default to 0) is the whole screen again.
        if not top and not bottom:
            self.margins = None
            self.cursor_position()
            return
        super().set_margins(top, bottom)


# --- random scripts -------------------------------------------------------

def random_attribute(rng):
    pick = rng.random()
    if pick < 0.4:
        return 0x07
    if pick < 0.6:
        return rng.choice([0x1F, 0x70, 0x0F, 0x4E, 0x87])
    return rng.randrange(256)


def random_code(rng):
    pick = rng.random()
    if pick < 0.5:
        return rng.randrange(0x20, 0x7F)
    if pick < 0.6:
        return 0x20
    return rng.randrange(256)


def random_junk(rng, rows, columns):
    """What a shell might show while the program is stopped."""
    parts = []
    for _ in range(rng.randrange(1, 6)):
        pick = rng.random()
        if pick < 0.3:
            parts.append("\x1b[%d;%dH" % (rng.randrange(1, rows + 2), rng.randrange(1, columns + 2)))
        elif pick < 0.5:
            parts.append("$ ls\r\n")
        elif pick < 0.6:
            parts.append("\x1b[2J")
        elif pick < 0.7:
            parts.append("\x1b[0;3%d;4%dm" % (rng.randrange(8), rng.randrange(8)))
        elif pick < 0.8:
            parts.append("\x1b[1;%dr" % rng.randrange(2, rows + 2))
        elif pick < 0.9:
            parts.append("\x1b[?7h" if rng.random() < 0.5 else "\x1b[?7l")
        else:
            parts.append("text" * rng.randrange(1, 5))
    return "".join(parts).encode().hex()


def random_script(rng):
    pick = rng.random()
    if pick < 0.05:
        columns, rows = 80, 25
    elif pick < 0.1:
        columns, rows = 40, 25
    else:
        columns, rows = rng.randrange(2, 31), rng.randrange(2, 13)
    if rng.random() < 0.6:
        term_rows, term_columns = rows, columns
    else:
        term_rows, term_columns = rng.randrange(1, rows + 4), rng.randrange(1, columns + 6)
    utf8 = 1 if rng.random() < 0.8 else 0
    linux = 1 if rng.random() < 0.2 else 0
    lines = [
        "display %d %d" % (columns, rows),
        "terminal %d %d" % (term_rows, term_columns),
        "flavour %d %d" % (utf8, linux),
        "# onlcr %d" % (1 if rng.random() < 0.7 else 0),
    ]
    if rng.random() < 0.5:
        lines.append("blank 1 %d %d" % (rows, random_attribute(rng)))  # the console's start
    # A line being edited, as the line reader draws it: its whole tail
    # written again after each insertion or deletion.
    edit_row, edit_column = rng.randrange(1, rows + 1), rng.randrange(1, columns + 1)
    edit_attribute, edit_text = random_attribute(rng), []
    edit_rate = rng.choice([0, 0.1, 0.5])
    stopped = False
    for _ in range(rng.randrange(3, 60)):
        pick = rng.random()
        if stopped:
            # The shell draws meanwhile; back with a repaint, or with the
            # terminal resized meanwhile.
            lines.append("# junk " + random_junk(rng, term_rows, term_columns))
            if rng.random() < 0.3:
                term_rows, term_columns = rng.randrange(1, rows + 4), rng.randrange(1, columns + 6)
                lines.append("resize %d %d" % (term_rows, term_columns))
            else:
                lines.append("resume")
            stopped = False
        elif rng.random() < edit_rate:
            width = columns - edit_column + 1
            at = rng.randrange(len(edit_text) + 1)
            if edit_text and (len(edit_text) >= width or rng.random() < 0.4):
                del edit_text[min(at, len(edit_text) - 1)]
            else:
                edit_text.insert(at, rng.randrange(0x61, 0x7B) if rng.random() < 0.9 else random_code(rng))
            for i in range(width):
                code = edit_text[i] if i < len(edit_text) else 0x20
                lines.append("write %d %d %d %d" % (edit_row, edit_column + i, code, edit_attribute))
            lines.append("cursor %d %d" % (edit_row, min(columns, edit_column + at)))
            lines.append("flush")
        elif pick < 0.35:
            lines.append("write %d %d %d %d" % (rng.randrange(1, rows + 1), rng.randrange(1, columns + 1),
                                                random_code(rng), random_attribute(rng)))
        elif pick < 0.5:
            # A run of cells along a row, as printed text or an edited line.
            row, column = rng.randrange(1, rows + 1), rng.randrange(1, columns + 1)
            attribute = random_attribute(rng)
            for c in range(column, min(columns, column + rng.randrange(1, 12)) + 1):
                lines.append("write %d %d %d %d" % (row, c, random_code(rng), attribute))
        elif pick < 0.58:
            if rng.random() < 0.6:
                top, bottom = 1, rows - 1 if rng.random() < 0.7 else rows
            else:
                top = rng.randrange(1, rows + 1)
                bottom = rng.randrange(top, rows + 1)
            lines.append("scroll %d %d %d" % (top, bottom, random_attribute(rng)))
        elif pick < 0.63:
            top = rng.randrange(1, rows + 1)
            lines.append("blank %d %d %d" % (top, rng.randrange(top, rows + 1), random_attribute(rng)))
        elif pick < 0.73:
            lines.append("cursor %d %d" % (rng.randrange(1, rows + 1), rng.randrange(1, columns + 1)))
        elif pick < 0.77:
            lines.append("shape " + rng.choice(["underline", "halfblock", "hidden", "default"]))
        elif pick < 0.78:
            lines.append("bell")
        elif pick < 0.92:
            lines.append("flush")
        elif pick < 0.96:
            term_rows, term_columns = rng.randrange(1, rows + 4), rng.randrange(1, columns + 6)
            lines.append("resize %d %d" % (term_rows, term_columns))
        else:
            lines.append("stop")
            stopped = True
    if stopped:
        lines.append("resume")
    lines.append("flush")
    return lines


# --- running --------------------------------------------------------------

def run_driver(driver, scripts):
    """The driver's checks for each script: a list of dicts."""
    text = "".join("\n".join(s) + "\nend\n" for s in scripts)
    out = subprocess.run([driver], input=text, capture_output=True, text=True, check=True).stdout
    results, checks, current = [], [], None
    for line in out.splitlines():
        word, _, rest = line.partition(" ")
        if word == "check":
            current = {"what": rest, "rows": []}
        elif word == "bytes":
            current["bytes"] = bytes.fromhex(rest)
        elif word == "cursor":
            placed, row, column, hidden = map(int, rest.split())
            current["cursor"] = (placed == 1, row, column, hidden == 1)
        elif word == "row":
            cells = []
            for cell in rest.split(" "):
                if cell == "-":
                    cells.append(None)
                else:
                    glyph, attribute = cell.split(":")
                    cells.append((bytes.fromhex(glyph).decode(), int(attribute, 16)))
            current["rows"].append(cells)
        elif word == "done":
            checks.append(current)
        elif word == "end":
            results.append(checks)
            checks = []
    return results


def compare(screen, check):
    """What differs between pyte's screen and the wanted one, or None."""
    rows = min(len(check["rows"]), screen.lines)
    for r in range(rows):
        wanted_row = check["rows"][r]
        line = screen.buffer[r]
        for c in range(min(len(wanted_row), screen.columns)):
            wanted = wanted_row[c]
            if wanted is None:
                continue
            glyph, attribute = wanted
            got = line[c]
            where = "row %d column %d" % (r + 1, c + 1)
            if got.data != glyph:
                return "%s: shows %r, wanted %r" % (where, got.data, glyph)
            background = PC_COLOURS[(attribute >> 4) & 7]
            if got.bg != background:
                return "%s (%r): background %s, wanted %s" % (where, glyph, got.bg, background)
            if glyph in BLANKS:
                continue
            foreground = PC_COLOURS[attribute & 7]
            if (got.fg, got.bold) != (foreground, bool(attribute & 8)):
                return "%s (%r): colours %s bold %s, wanted %s bold %s" % (
                    where, glyph, got.fg, got.bold, foreground, bool(attribute & 8))
    placed, row, column, hidden = check["cursor"]
    if screen.cursor.hidden != hidden:
        return "cursor %s, wanted %s" % ("hidden" if screen.cursor.hidden else "shown",
                                          "hidden" if hidden else "shown")
    if placed and not hidden:
        got = (screen.cursor.y + 1, min(screen.cursor.x + 1, screen.columns))
        wanted = (min(row, screen.lines), min(column, screen.columns))
        if got != wanted:
            return "cursor at %s, wanted %s" % (got, wanted)
    if check["what"] == "stop":
        if pyte_modes.DECAWM not in screen.mode:
            return "autowrap left off"
        if screen.margins is not None:
            return "scroll region left set: %s" % (screen.margins,)
        attrs = screen.cursor.attrs
        if (attrs.fg, attrs.bg, attrs.bold) != ("default", "default", False):
            return "colours left set: %s" % (attrs,)
    return None


def replay(script, checks):
    """Replays one script's checks on pyte: None, or what went wrong."""
    columns, rows = (int(v) for v in script[0].split()[1:])
    term_rows, term_columns = (int(v) for v in script[1].split()[1:])
    screen = Terminal(term_columns, term_rows)
    stream = pyte.ByteStream(screen)
    next_check = iter(checks)
    for number, line in enumerate(script[3:], start=4):
        if not line.strip():
            continue
        word = line.split()[0]
        if line.startswith("# onlcr 1"):
            screen.set_mode(pyte_modes.LNM)
        elif line.startswith("# junk "):
            stream.feed(bytes.fromhex(line.split()[2]))
        elif word in ("flush", "resize", "stop", "resume"):
            if word == "resize":
                new_rows, new_columns = (int(v) for v in line.split()[1:])
                screen.resize(new_rows, new_columns)
            check = next(next_check)
            stream.feed(check["bytes"])
            problem = compare(screen, check)
            if problem:
                return "line %d (%s): %s" % (number, line, problem)
    return None


def failure(driver, script):
    return replay(script, run_driver(driver, [script])[0])


def shrink(driver, script):
    """A shorter script that still fails: chunks of operations left out,
    then each remaining operation made plainer."""
    header, ops = script[:4], script[4:]
    chunk = max(1, len(ops) // 2)
    while chunk >= 1:
        i = 0
        while i < len(ops):
            candidate = ops[:i] + ops[i + chunk:]
            if candidate and failure(driver, header + candidate):
                ops = candidate
            else:
                i += chunk
        chunk //= 2
    for i, op in enumerate(ops):
        parts = op.split()
        if parts[0] == "write" and (parts[3], parts[4]) != ("97", "7"):
            for simpler in (["97", "7"], [parts[3], "7"], ["97", parts[4]]):
                candidate = ops[:i] + [" ".join(parts[:3] + simpler)] + ops[i + 1:]
                if failure(driver, header + candidate):
                    ops = candidate
                    break
    return header + ops


def load_cases():
    cases = []
    if os.path.isdir(CASES):
        for name in sorted(os.listdir(CASES)):
            with open(os.path.join(CASES, name)) as f:
                cases.append((name, [line.rstrip("\n") for line in f if line.strip()]))
    return cases


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--sequences", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=437)
    args = parser.parse_args()

    failed = 0
    cases = load_cases()
    for (name, script), checks in zip(cases, run_driver(args.driver, [s for _, s in cases])):
        problem = replay(script, checks)
        if problem:
            print("FAIL kept case %s: %s" % (name, problem))
            failed += 1

    # In batches, so that the driver's output for them all is never held.
    rng = random.Random(args.seed)
    found = []
    number = 0
    while number < args.sequences and len(found) < 5:
        scripts = [random_script(rng) for _ in range(min(1000, args.sequences - number))]
        for script, checks in zip(scripts, run_driver(args.driver, scripts)):
            problem = replay(script, checks)
            if problem and len(found) < 5:
                found.append((number, script, problem))
            number += 1
    os.makedirs("renderer_failures", exist_ok=True) if found else None
    for number, script, problem in found:
        small = shrink(args.driver, script)
        path = os.path.join("renderer_failures", "seed%d-%d.script" % (args.seed, number))
        with open(path, "w") as f:
            f.write("\n".join(small) + "\n")
        print("FAIL sequence %d of seed %d: %s" % (number, args.seed, problem))
        print("  shrunk to %d lines (%s): %s" % (len(small), path, failure(args.driver, small)))
        print("    " + "\n    ".join(small))
        failed += 1
    print("%d kept cases and %d random sequences (seed %d): %s" % (
        len(cases), args.sequences, args.seed, "%d failed" % failed if failed else "all pass"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
