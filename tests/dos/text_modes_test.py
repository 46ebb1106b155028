"""The MS-DOS program in each text mode it takes over: 80 by 25, 40 by 25
(INT 10h mode 1) and 80 by 50 (mode 3 with the 8x8 font), set by
SETMODE.COM before the program starts in the same DOSBox session. Keys
come from a file and the output goes to the screen; after the program has
ended, DUMPSCR.COM writes the text memory and the cursor to a file. The
screen left behind must be the one that the terminal program leaves on a
terminal of that size (a tmux pane), with the same keys from a file:
every row, the cursor (where it is, its shape, or that it is hidden) and
the exit status.

    python3 tests/dos/text_modes_test.py build/quorvandelix build-dos/QUORVAND.COM \\
        build-dos/tests [-k pattern]

The screen is read from text memory, not from DOSBox's pixels: the 8x8
font of the 50-row mode has no glyphs to read it with here.
"""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]
from dosbox import Batch, Dump, Session  # noqa: E402
from game_text import SECRETS  # noqa: E402
from front_ends_test import TerminalFrontEnd, describe  # noqa: E402

TERMINAL = None
DOS_PROGRAM = None
DOS_TOOLS = None

# (name, SETMODE's argument, columns, rows)
MODES = [
    ("80 by 25", "80", 80, 25),
    ("40 by 25", "40", 40, 25),
    ("80 by 50", "50", 80, 50),
]


def lines(*entries):
    return "".join(f"{entry}\n" for entry in entries).encode()


WRONG = [0, 1, 4, 6]
assert WRONG != SECRETS[0]
# Each ends where its screen is worth comparing: most in an entry, where
# the end of the input leaves the screen as it was, with the failure
# report after it.
INPUTS = [
    ("the end of the input in the opening pause", b""),
    ("a wrong try with its counts, then the end in an entry", b"x" + lines(1, 2, 3, 4, 7, 5)),
    ("seven wrong tries: the text area scrolls",
     b"x" + lines(*WRONG * 7) + lines(0, 1)),
    # Editing from the file: Ctrl+A and Ctrl+F move over the line, a line
    # longer than the screen's rows wraps and overflows, a refused entry,
    # Tab, Esc and Backspace.
    ("edited and refused entries", b"x12\x01\x063\n" + b"abc\n" + b"7" * 300 + b"\n"
     + b"\t5\n" + b"99\x1b8\n" + b"77\x082\n"),
    ("byte 3 breaks at the third number", b"x7\n5\n\x03"),
    ("a win, the restart declined", b"x" + lines(*SECRETS[0], 2)),
]


class TextModes(unittest.TestCase):
    def test_each_mode_as_the_terminal_program_on_a_terminal_of_its_size(self):
        with Session() as session:
            session.copy("QUORVAND.COM", DOS_PROGRAM)
            for tool in ("SETMODE.COM", "DUMPSCR.COM"):
                session.copy(tool, os.path.join(DOS_TOOLS, tool))
            batch = Batch()
            for i, (_, stdin) in enumerate(INPUTS):
                session.put(f"IN{i}.TXT", stdin)
            for m, (_, argument, _, _) in enumerate(MODES):
                for i in range(len(INPUTS)):
                    batch.add(f"SETMODE {argument}")
                    batch.run(f"M{m}I{i}", f"QUORVAND < IN{i}.TXT")
                    batch.add(f"DUMPSCR M{m}I{i}.SCR")
            statuses = session.run(batch)
            dumps = {tag: Dump(session.read(f"{tag}.SCR")) for tag in statuses}

        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        for m, (mode, _, columns, rows) in enumerate(MODES):
            for i, (name, stdin) in enumerate(INPUTS):
                with self.subTest(f"{mode}: {name}"):
                    path = os.path.join(folder.name, f"in{i}")
                    with open(path, "wb") as f:
                        f.write(stdin)
                    terminal = TerminalFrontEnd(TERMINAL, columns, rows, stdin=path)
                    try:
                        status, screen = terminal.finish()
                    finally:
                        terminal.close()
                    dump = dumps[f"M{m}I{i}"]
                    self.assertEqual((dump.columns, dump.rows_count), (columns, rows),
                                     "the text mode that SETMODE set")
                    self.assertEqual(dump.attributes, {0x07}, "light grey on black")
                    self.assertEqual((dump.rows, dump.cursor), screen,
                                     f"the terminal:\n{describe(screen)}\nthe DOS program:\n"
                                     f"{dump}")
                    self.assertEqual(statuses[f"M{m}I{i}"], str(status), "the exit status")


if __name__ == "__main__":
    TERMINAL = os.path.abspath(sys.argv.pop(1))
    DOS_PROGRAM = os.path.abspath(sys.argv.pop(1))
    DOS_TOOLS = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
