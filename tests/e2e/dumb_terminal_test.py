"""The program on a terminal that cannot place its cursor (TERM=dumb or no
TERM at all), and with NO_COLOR: in a tmux pane, and under script(1),
which records every byte the program writes to its terminal.

    python3 tests/e2e/dumb_terminal_test.py build/quorvandelix [InTmux|UnderScript]
"""

import os
import re
import shlex
import subprocess
import sys
import threading
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_text import (BREAK, LABELS, NOTICE, RETURN_PROMPT, RETURN_PROMPT_PAUSE, WON,  # noqa: E402
                       fixture)
from tmux_pane import Pane  # noqa: E402

BINARY = None
DEADLINE = 20.0
ESC = b"\x1b"
# A little over the bell's tone of 0.2 s: bells this far apart ring each.
TONE_APART = 0.3
# A character-attribute sequence: CSI, parameters, "m".
RENDITION = re.compile(rb"\x1b\[[0-9;]*m")


class InTmux(unittest.TestCase):
    """What a user of such a terminal sees: the dialogue as lines, the
    entry echoed as typed."""

    def start(self, command):
        pane = Pane(command)
        self.addCleanup(pane.close)
        pane.wait_for_row(1, NOTICE)
        pane.wait_for_raw_mode()
        pane.type("x")
        pane.wait_for(lambda rows: "?" in rows, "the first entry's prompt")
        return pane

    def test_editing_and_the_break_key(self):
        for name, command in [("TERM=dumb", f"TERM=dumb exec {shlex.quote(BINARY)}"),
                              ("TERM unset", f"unset TERM; exec {shlex.quote(BINARY)}")]:
            with self.subTest(name):
                pane = self.start(command)
                rows = pane.rows()
                prompt_row = next(i for i, r in enumerate(rows) if r == "?") + 1
                self.assertEqual(rows[prompt_row - 2], LABELS[0])
                # Backspace erases; Left and Home ring and change nothing.
                pane.type("12\x7f")
                pane.send("Left", "Home")
                pane.type("3")
                pane.wait_for_row(prompt_row, "? 13")
                self.assertEqual(pane.cursor(), (prompt_row, 5))
                pane.type("\x1b")
                pane.wait_for_row(prompt_row, "?")
                pane.type_line("7")
                pane.wait_for_row(prompt_row + 1, LABELS[1])
                self.assertEqual(pane.row(prompt_row), "? 7")
                pane.type("5\x03")
                pane.wait_for_row(prompt_row + 2, "? 5" + BREAK)
                pane.wait_for_row(prompt_row + 3, RETURN_PROMPT)
                time.sleep(RETURN_PROMPT_PAUSE)
                pane.type("k")
                self.assertEqual(pane.wait_for_exit(), 0)
                before, after = pane.modes()
                self.assertEqual(after, before, "the terminal's modes are not back")


class UnderScript(unittest.TestCase):
    """Every byte on the terminal, recorded by script(1)."""

    def run_script(self, command, steps):
        """Runs the shell command line under script; each step (bytes, keys,
        seconds) waits until its bytes are on the terminal, then for its
        seconds, then types its keys. The status and
        the bytes (script's copy of the terminal's output on its standard
        output)."""
        # The terminal as it comes (with ONLCR, which adds a CR before each
        # LF): each line end must reach it once.
        process = subprocess.Popen(["script", "-q", "-e", "-c", command, "/dev/null"],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        received = bytearray()

        def collect():
            while chunk := os.read(process.stdout.fileno(), 4096):
                received.extend(chunk)

        reader = threading.Thread(target=collect, daemon=True)
        reader.start()

        def finish():
            if process.poll() is None:
                process.kill()
                process.wait()
            reader.join(timeout=DEADLINE)
            process.stdin.close()
            process.stdout.close()

        self.addCleanup(finish)
        for wait_for, keys, pause in steps:
            end = time.monotonic() + DEADLINE
            while wait_for not in received:
                self.assertLess(time.monotonic(), end,
                                f"timed out; the terminal got: {bytes(received)!r}")
                time.sleep(0.02)
            time.sleep(pause)
            process.stdin.write(keys)
            process.stdin.flush()
        status = process.wait(timeout=DEADLINE)
        reader.join(timeout=DEADLINE)
        return status, bytes(received)

    def test_a_whole_session_is_the_redirected_transcript(self):
        keys = fixture("session.in").replace(b"\n", b"\r")
        expected = fixture("session.expected")
        program = shlex.quote(BINARY)
        for name, command in [("TERM=dumb", f"TERM=dumb exec {program}"),
                              ("TERM unset", f"unset TERM; exec {program}"),
                              ("TERM empty", f"TERM= exec {program}")]:
            with self.subTest(name):
                status, out = self.run_script(command, [(NOTICE.encode(), keys, 0)])
                self.assertEqual(status, 0)
                self.assertNotIn(ESC, out)
                self.assertEqual(out, expected)

    def test_editing_keys_ring_and_erase(self):
        # 12, Backspace, Left, a tone's length later Home (bells a tone
        # apart ring each), 3, Esc (alone, or it starts a key's sequence),
        # then 7 at the first number, the break key at the second and a key
        # at the return prompt once its pause is over.
        steps = [(NOTICE.encode(), b"x12\x7f\x1b[D", 0),
                 (b"\b \b\a", b"\x1b[H3", TONE_APART),
                 (b"\a\a3", b"\x1b", 0),
                 (b"3\b \b\b \b", b"7\r5\x03", 0),
                 (RETURN_PROMPT.encode(), b"k", RETURN_PROMPT_PAUSE)]
        status, out = self.run_script(f"TERM=dumb exec {shlex.quote(BINARY)}", steps)
        self.assertEqual(status, 0)
        self.assertNotIn(ESC, out)
        entry = out[out.index(LABELS[0].encode()):]
        self.assertEqual(
            entry,
            (LABELS[0] + "\r\n? 12\b \b\a\a3\b \b\b \b7\r\n" + LABELS[1] + "\r\n? 5" + BREAK
             + "\r\n" + RETURN_PROMPT + "\r\n").encode())

    def test_bells_at_once_ring_once(self):
        # Up, Down, Left and Home in one read ring as one bell, then 3 and
        # the break key at the first number.
        steps = [(NOTICE.encode(), b"x\x1b[A\x1b[B\x1b[D\x1b[H3\x03", 0),
                 (RETURN_PROMPT.encode(), b"k", RETURN_PROMPT_PAUSE)]
        status, out = self.run_script(f"TERM=dumb exec {shlex.quote(BINARY)}", steps)
        self.assertEqual(status, 0)
        entry = out[out.index(LABELS[0].encode()):]
        self.assertTrue(entry.startswith((LABELS[0] + "\r\n? \a3").encode()), entry)
        self.assertEqual(out.count(b"\a"), 1, out)

    def test_no_color_leaves_the_colours_to_the_terminal(self):
        keys = b"x7\r5\r2\r3\r2\r"
        program = shlex.quote(BINARY)
        for name, environment, renditions in [("colours", "", True),
                                              ("NO_COLOR=1", "NO_COLOR=1", False),
                                              ("NO_COLOR empty", "NO_COLOR=", True)]:
            with self.subTest(name):
                status, out = self.run_script(
                    f"TERM=xterm-256color {environment} exec {program}",
                    [(NOTICE.encode(), keys, 0)])
                self.assertEqual(status, 0)
                self.assertIn(WON[0].strip().encode(), out)
                self.assertIn(b"\x1b[", out, "the screen is still addressed")
                self.assertEqual(bool(RENDITION.search(out)), renditions, out)

    def test_a_wrong_argument_is_refused_before_the_terminal_is_touched(self):
        status, out = self.run_script(f"exec {shlex.quote(BINARY)} --bogus", [])
        self.assertEqual(status, 2)
        self.assertNotIn(ESC, out)
        self.assertIn(b"unknown option '--bogus'", out)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
