"""The whole program under valgrind's memcheck: a scripted session through
pipes, and a short game on a terminal (a tmux pane) that ends with the
break key. Both must report no memory error and no lost block.

    python3 tests/e2e/valgrind_test.py build/quorvandelix
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_text import LABELS, NOTICE, RETURN_PROMPT, fixture  # noqa: E402
from tmux_pane import Pane  # noqa: E402

BINARY = None
ERROR_STATUS = 99
DEADLINE = 120


def memcheck(log_file):
    return ["valgrind", "--tool=memcheck", "--error-exitcode=99", "--leak-check=full",
            "--errors-for-leak-kinds=definite,indirect", "--show-leak-kinds=definite,indirect",
            "--track-fds=no", f"--log-file={log_file}", BINARY]


class Memcheck(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.mkdtemp(prefix="qv-valgrind-")
        self.log = os.path.join(scratch, "memcheck.log")

    def report(self):
        with open(self.log) as f:
            return f.read()

    def test_scripted_session_through_pipes(self):
        session = fixture("session.in")
        expected = fixture("session.expected")
        done = subprocess.run(memcheck(self.log), input=session, capture_output=True,
                              timeout=DEADLINE)
        self.assertEqual(done.returncode, 0, self.report())
        self.assertEqual(done.stdout, expected)
        self.assertIn("ERROR SUMMARY: 0 errors", self.report())

    def test_game_on_a_terminal_ended_by_the_break_key(self):
        with Pane(memcheck(self.log)) as pane:
            pane.wait_for_row(1, NOTICE, deadline=DEADLINE)
            pane.type("x")
            pane.wait_for_row(7, "?", deadline=DEADLINE)
            pane.type("93\x1b[1~\x1b[3~\r")
            pane.wait_for_row(8, LABELS[1], deadline=DEADLINE)
            pane.type("5\x03")
            pane.wait_for_row(10, RETURN_PROMPT, deadline=DEADLINE)
            time.sleep(1.0)
            pane.type("q")
            status = pane.wait_for_exit(deadline=DEADLINE)
            self.assertEqual(status, 0, self.report())
            before, after = pane.modes()
            self.assertEqual(after, before)
        self.assertIn("ERROR SUMMARY: 0 errors", self.report())


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
