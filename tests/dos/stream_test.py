"""The MS-DOS program with standard input and standard output redirected
to files, in DOSBox: every input that the terminal program's stream tests
play from a file, and random ones, played by QUORVAND.COM in one DOSBox
run (QUORVAND < INnn.TXT > OUTnn.TXT, one after another), must give the
terminal program's output, byte for byte, and its exit status.

    python3 tests/dos/stream_test.py build/quorvandelix build-dos/QUORVAND.COM [-k pattern]
"""

import os
import random
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]
from dosbox import Batch, Session  # noqa: E402
from game_text import SECRETS, fixture, parting, refused_then_session  # noqa: E402
from random_input_test import random_input  # noqa: E402

TERMINAL = None
DOS_PROGRAM = None
DEADLINE = 60
# Random inputs besides the table's, from a seed of their own.
RANDOM_RUNS = 150
RANDOM_SEED = 20260101
# The Ctrl+letter keys that move over the entry line (Ctrl+A, B, D, E, F).
# With both streams redirected the terminal program has no screen, and
# refuses them with the bell; the DOS program still has the PC's, and
# edits its line there. They are left out of the random inputs (the
# screen tests play them).
MOVING_BYTES = bytes([1, 2, 4, 5, 6])


def five_secrets():
    stdin = "x"
    for secret in SECRETS:
        stdin += "".join(f"{digit}\n" for digit in secret) + "1\n"
    return (stdin[:-2] + "2\n").encode()


def cases():
    """(name, input) of every case played from a file."""
    session = fixture("session.in")
    two_guesses = b"x3\n5\n7\n9\n0\n1\n4\n6\n"
    # Two and a half times the program's 64 KB segment: the terminal
    # program's megabyte would take DOSBox ten seconds a run.
    long_line = b"x" + b"7" * (160 << 10)
    table = [
        ("the session, LF", session),
        ("the session, CR LF", session.replace(b"\n", b"\r\n")),
        ("the session, CR", session.replace(b"\n", b"\r")),
        ("five secrets in a row", five_secrets()),
        # The end of the input: in an entry (255) and in the opening pause (0).
        ("end after two guesses", two_guesses),
        ("end inside a typed line", b"x7\n5\n2"),
        ("end at the restart question", b"x7\n5\n2\n3\n"),
        ("end after a refused line", b"xabc\n"),
        ("end after two guesses, CR LF", two_guesses.replace(b"\n", b"\r\n")),
        ("end in the opening pause", b""),
        # Byte 3 is the break key at an entry, an ordinary key in the pause.
        ("byte 3 at the first number", b"x12\x037\n5\n2\n3\n2\n"),
        ("byte 3 at the third number", b"x7\n5\n\x037\n5\n2\n3\n2\n"),
        ("byte 3 at the restart question", b"x7\n5\n2\n3\ny\x037\n5\n2\n3\n2\n"),
        ("byte 3 in the opening pause", b"\x037\n5\n2\n3\n2\n"),
        # Long inputs: more than the program's 64 KB segment, a line far
        # past the 255 characters that an entry holds.
        ("a long line without a line end", long_line),
        ("a long line, then a game", long_line + b"\n7\n5\n2\n3\n2\n"),
        ("many refused entries, then the session", refused_then_session(30000)),
    ]
    rng = random.Random(RANDOM_SEED)
    table += [(f"random input {i + 1} of seed {RANDOM_SEED}",
               random_input(rng).translate(None, MOVING_BYTES)) for i in range(RANDOM_RUNS)]
    return table


def on_terminal_program(stdin_bytes):
    """(status, output) of the terminal program with its standard input
    from a file and its output to a pipe; nothing may go to standard error."""
    with tempfile.TemporaryFile() as stdin:
        stdin.write(stdin_bytes)
        stdin.seek(0)
        done = subprocess.run([TERMINAL], stdin=stdin, capture_output=True, timeout=DEADLINE)
    assert done.stderr == b"", done.stderr
    return str(done.returncode), done.stdout


class Streams(unittest.TestCase):
    def test_every_input_gives_the_terminal_programs_output_and_status(self):
        table = cases()
        with Session() as session:
            session.copy("QUORVAND.COM", DOS_PROGRAM)
            batch = Batch()
            for number, (_, stdin) in enumerate(table):
                session.put(f"IN{number:03}.TXT", stdin)
                batch.run(f"C{number:03}",
                          f"QUORVAND < IN{number:03}.TXT > OUT{number:03}.TXT")
            started = time.monotonic()
            statuses = session.run(batch, deadline=DEADLINE)
            print(f"{len(table)} runs in DOSBox in {time.monotonic() - started:.1f} s",
                  file=sys.stderr)
            outputs = [session.read(f"OUT{number:03}.TXT") for number in range(len(table))]
        for number, (name, stdin) in enumerate(table):
            with self.subTest(name):
                status, out = on_terminal_program(stdin)
                dos = outputs[number]
                at = parting(out, dos)
                self.assertEqual(dos, out, f"the outputs part at byte {at} of {len(out)}, "
                                           f"the terminal program's {out[at - 40:at + 40]!r}, "
                                           f"the DOS program's {dos[at - 40:at + 40]!r}")
                self.assertEqual(statuses[f"C{number:03}"], status, "the exit status")


if __name__ == "__main__":
    TERMINAL = os.path.abspath(sys.argv.pop(1))
    DOS_PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
