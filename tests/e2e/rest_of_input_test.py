"""Nothing of the input is lost or taken early, and no prompt waits unseen.

    python3 tests/e2e/rest_of_input_test.py build/quorvandelix [-k pattern]

The program reads a regular file in blocks and a pipe byte by byte; either
way, a reader after it (`{ quorvandelix; cat; } < file`) must get exactly
the bytes that the game did not consume, however the game ends. Its output
to a file or a pipe is held in a buffer, which must be written before each
wait for input: a driver that answers each prompt only once it sees it
must never wait for ever.
"""

import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_text import (NOTICE, REST, fixture, game_then_cat, piped_in,  # noqa: E402
                       refused_then_session)

BINARY = None
DEADLINE = 60
# The game, then `cat`, on one standard input; `cat` writes what it gets to
# the file named by $REST, the game its transcript to standard output.
FROM_FILE = game_then_cat()
FROM_PIPE = piped_in(FROM_FILE)


class Run:
    """One run of a shell line around the game, in a scratch folder."""

    def __init__(self, stdin_bytes, shell):
        self.dir = tempfile.TemporaryDirectory()
        self.input = os.path.join(self.dir.name, "input")
        with open(self.input, "wb") as f:
            f.write(stdin_bytes)
        self.env = dict(os.environ, QV=BINARY, INPUT=self.input,
                        STATUS=os.path.join(self.dir.name, "status"),
                        REST=os.path.join(self.dir.name, "rest"))
        self.stdin = open(self.input, "rb")
        self.proc = subprocess.Popen(["sh", "-c", shell], stdin=self.stdin,
                                     stdout=subprocess.PIPE, env=self.env)

    def game_pid(self, limit=10.0):
        """The game's process, a child of the shell (or of its subshell)."""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            for pid in os.listdir("/proc"):
                if not pid.isdigit():
                    continue
                try:
                    with open(f"/proc/{pid}/cmdline", "rb") as f:
                        argv0 = f.read().split(b"\0")[0]
                    with open(f"/proc/{pid}/stat") as f:
                        state = f.read().rsplit(")", 1)[1].split()[0]
                except OSError:
                    continue
                if argv0 == BINARY.encode() and state != "Z" and self.descends(int(pid)):
                    return int(pid)
            time.sleep(0.001)
        raise AssertionError("the game did not start")

    def descends(self, pid):
        while pid > 1:
            if pid == self.proc.pid:
                return True
            try:
                with open(f"/proc/{pid}/stat") as f:
                    pid = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                return False
        return False

    def finish(self):
        out, _ = self.proc.communicate(timeout=DEADLINE)
        self.stdin.close()
        with open(self.env["STATUS"]) as f:
            status = int(f.read())
        with open(self.env["REST"], "rb") as f:
            rest = f.read()
        self.dir.cleanup()
        return status, out, rest


def run(stdin_bytes, shell):
    return Run(stdin_bytes, shell).finish()


class EachEnd(unittest.TestCase):
    """The game's own ends: the next reader gets exactly the rest."""

    def test_the_rest_after_each_end(self):
        session = fixture("session.in")
        expected = fixture("session.expected")
        crlf = session.replace(b"\n", b"\r\n")
        rest_crlf = REST.replace(b"\n", b"\r\n")
        cases = [
            # name, input, the rest the next reader gets, status
            ("declined restart, LF", session + REST, REST, 0),
            # A file gives the LF after the last CR to the game; a pipe is
            # never read ahead, so there the LF stays.
            ("declined restart, CR LF", crlf + rest_crlf, (rest_crlf, b"\n" + rest_crlf), 0),
            ("declined restart, CR", session.replace(b"\n", b"\r") + REST, REST, 0),
            ("declined restart, nothing after", session, b"", 0),
            ("end of input at an entry", b"x7\n5\n2", b"", 255),
            ("end of input at the opening pause", b"", b"", 0),
            # A megabyte of refused entries, then a game: far more than one
            # block of the file.
            ("declined restart after many blocks",
             refused_then_session(300000) + REST, REST, 0),
        ]
        for way, shell in (("from a file", FROM_FILE), ("from a pipe", FROM_PIPE)):
            for name, stdin, rest, want in cases:
                with self.subTest(f"{name}, {way}"):
                    if isinstance(rest, tuple):
                        rest = rest[0] if shell == FROM_FILE else rest[1]
                    status, out, got = run(stdin, shell)
                    self.assertEqual(status, want)
                    self.assertEqual(got, rest)
                    if stdin.startswith(session) or stdin.startswith(crlf):
                        self.assertEqual(out, expected)


class FatalSignal(unittest.TestCase):
    """Stopped partway through a large input, sent SIGTERM, then resumed:
    the game ends on its emergency path, which puts the rest of a file back
    and writes the output it held."""

    LINES = 400000

    def entries(self):
        # Entries that are each refused and asked again: "a1", "a2", ...
        return [b"a%d\n" % n for n in range(1, self.LINES + 1)]

    def test_the_rest_after_a_fatal_signal(self):
        lines = self.entries()
        stdin = b"x" + b"".join(lines)
        for way, shell in (("from a file", FROM_FILE), ("from a pipe", FROM_PIPE)):
            with self.subTest(way):
                for attempt in range(5):
                    run_ = Run(stdin, shell)
                    pid = run_.game_pid()
                    time.sleep(0.05 * (attempt + 1))
                    os.kill(pid, signal.SIGSTOP)
                    os.kill(pid, signal.SIGTERM)
                    os.kill(pid, signal.SIGCONT)
                    status, out, rest = run_.finish()
                    if rest:
                        break
                else:
                    self.fail("the game ended before the signal every time")
                self.assertEqual(status, 128 + signal.SIGTERM)
                self.assertTrue(stdin.endswith(rest), "the rest is not the end of the input")
                consumed = len(stdin) - len(rest)
                # The echo of the last entry that was answered, in output
                # that stops at a whole write.
                echoes = [line for line in out.split(b"\r\n") if line.startswith(b"? a")]
                answered = len(echoes)
                self.assertGreater(answered, 0)
                self.assertEqual(echoes[-1], b"? " + lines[answered - 1][:-1])
                # Everything up to the last answered entry was consumed, and
                # at most the next entry besides.
                through_answered = 1 + sum(map(len, lines[:answered]))
                self.assertGreaterEqual(consumed, through_answered)
                self.assertLessEqual(consumed, through_answered + len(lines[answered]))


class PromptsAreSeen(unittest.TestCase):
    """A driver that writes each answer only after it sees the prompt (or
    the notice) on the game's standard output, a pipe."""

    def expect(self, fd, marker, seen, others=()):
        end = time.monotonic() + 10
        while not seen[0].endswith(marker):
            left = end - time.monotonic()
            if left <= 0:
                self.fail(f"waited for {marker!r}; the output ends {seen[0][-80:]!r}")
            ready, _, _ = select.select([fd, *others], [], [], left)
            for source in ready:
                chunk = os.read(source, 65536)
                if source == fd:
                    if not chunk:
                        self.fail(f"the output ended before {marker!r}")
                    seen[0] += chunk

    def start(self, **popen):
        """Starts the game, its standard output a pipe; it is killed if a test leaves it
        running."""
        proc = subprocess.Popen([BINARY], stdout=subprocess.PIPE, **popen)

        def stop():
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            proc.stdout.close()
        self.addCleanup(stop)
        return proc

    def answer_each_prompt(self, proc, write, others=()):
        """Writes the session's keys with write(bytes): the pause key once the notice is out,
        then each line once its prompt is; returns the output seen (a list of one)."""
        session = fixture("session.in")
        lines = [line + b"\n" for line in session[1:].split(b"\n")[:-1]]
        seen = [b""]
        out = proc.stdout.fileno()
        self.expect(out, NOTICE.encode() + b"\r\n", seen, others)
        write(session[:1])
        for line in lines:
            self.expect(out, b"? ", seen, others)
            write(line)
        return seen

    def test_from_a_pipe(self):
        proc = self.start(stdin=subprocess.PIPE)

        def write(data):
            proc.stdin.write(data)
            proc.stdin.flush()
        seen = self.answer_each_prompt(proc, write)
        proc.stdin.close()
        seen[0] += proc.stdout.read()
        self.assertEqual(proc.wait(timeout=DEADLINE), 0)
        self.assertEqual(seen[0], fixture("session.expected"))

    def test_keys_from_a_terminal(self):
        """Keys from a terminal, the dialogue into a pipe: the prompt is in
        the pipe before the game waits for a key."""
        master, slave = pty.openpty()
        self.addCleanup(os.close, master)
        proc = self.start(stdin=slave, stderr=slave, env=dict(os.environ, TERM="xterm"))
        os.close(slave)
        # The screen on the terminal is read and thrown away.
        seen = self.answer_each_prompt(
            proc, lambda data: os.write(master, data.replace(b"\n", b"\r")), [master])
        self.expect(proc.stdout.fileno(), b"? 2\r\n", seen, [master])
        self.assertEqual(proc.wait(timeout=DEADLINE), 0)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
