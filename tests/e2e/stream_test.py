"""The whole program with standard input and standard output redirected.

    python3 tests/e2e/stream_test.py build/quorvandelix [-k pattern]
"""

import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_text import (BREAK, NOTICE, RETURN_PROMPT, SECRETS, WELCOME_HEAD,  # noqa: E402
                       WELCOME_TEXT, WON, fixture)

BINARY = None
# Every run is bounded: a program that hangs fails its test.
DEADLINE = 60

FAILURE_REPORT = re.compile(
    rb"\r\nUnprintable error in module .{8} at address [0-9A-F]{4}:[0-9A-F]{4}\r\n\Z")


def run(stdin_bytes, shell=None):
    """Runs the program (or a shell line around it, with $QV for its path)
    on the bytes; returns (status, stdout, stderr)."""
    with tempfile.TemporaryFile() as stdin:
        stdin.write(stdin_bytes)
        stdin.seek(0)
        command = ["sh", "-c", shell] if shell else [BINARY]
        done = subprocess.run(command, stdin=stdin, capture_output=True, timeout=DEADLINE,
                              env=dict(os.environ, QV=BINARY))
    return done.returncode, done.stdout, done.stderr


def crlf(lines):
    return b"".join(line.encode() + b"\r\n" for line in lines)


class Transcript(unittest.TestCase):
    def test_scripted_session_byte_for_byte(self):
        session = fixture("session.in")
        expected = fixture("session.expected")
        line_ends = [("LF", session), ("CR LF", session.replace(b"\n", b"\r\n")),
                     ("CR", session.replace(b"\n", b"\r"))]
        for name, stdin in line_ends:
            with self.subTest(name):
                status, out, err = run(stdin)
                self.assertEqual(err, b"")
                self.assertEqual(out, expected)
                self.assertEqual(status, 0)

    def test_welcome_rows_are_single_lines(self):
        lines = fixture("session.expected").split(b"\r\n")
        self.assertEqual(lines[1], (WELCOME_HEAD + " 0 ").encode())
        self.assertEqual(lines[2], WELCOME_TEXT.encode())
        self.assertEqual(len(lines[2]), 219)

    def test_five_secrets_in_a_row(self):
        stdin = "x"
        for secret in SECRETS:
            stdin += "".join(f"{digit}\n" for digit in secret) + "1\n"
        stdin = stdin[:-2] + "2\n"
        status, out, err = run(stdin.encode())
        self.assertEqual((status, err), (0, b""))
        lines = out.split(b"\r\n")
        self.assertEqual(lines.count(WON[0].encode()), len(SECRETS))
        scores = [line for line in lines if line.startswith(WELCOME_HEAD.encode())]
        self.assertEqual(scores, [(WELCOME_HEAD + f" {i} ").encode() for i in range(5)])
        self.assertNotIn(b"aren't correct", out)


class EndOfInput(unittest.TestCase):
    def test_input_that_ends_during_an_entry(self):
        two_guesses = "x" + "3\n5\n7\n9\n" + "0\n1\n4\n6\n"
        cases = [
            # (name, input, the typed line the report follows)
            ("after two guesses", two_guesses, b"? "),
            ("inside a typed line", "x7\n5\n2", b"? 2"),
            ("at the restart question", "x7\n5\n2\n3\n", b"? "),
            ("after a refused line", "xabc\n", b"? "),
            ("CR LF file after two guesses", two_guesses.replace("\n", "\r\n"), b"? "),
        ]
        for name, stdin, typed in cases:
            with self.subTest(name):
                status, out, err = run(stdin.encode())
                self.assertEqual(status, 255)
                self.assertEqual(err, b"")
                match = FAILURE_REPORT.search(out)
                self.assertIsNotNone(match, out[-200:])
                self.assertTrue(out[:match.start()].endswith(b"\r\n" + typed),
                                "the report does not stand on its own line")
                self.assertNotIn(RETURN_PROMPT.encode(), out)

    def test_input_that_ends_during_the_opening_pause(self):
        status, out, err = run(b"")
        self.assertEqual((status, out, err), (0, crlf([NOTICE]), b""))

    def test_byte_3_at_an_entry(self):
        cases = [
            ("at the first number", b"x12\x03", b"? 12" + BREAK.encode()),
            ("at the third number", b"x7\n5\n\x03", b"? " + BREAK.encode()),
            ("at the restart question", b"x7\n5\n2\n3\ny\x03", b"? y" + BREAK.encode()),
        ]
        for name, stdin, last in cases:
            with self.subTest(name):
                status, out, err = run(stdin + b"7\n5\n2\n3\n2\n")
                self.assertEqual((status, err), (0, b""))
                self.assertTrue(out.endswith(b"\r\n" + last), out[-100:])

    def test_byte_3_in_the_opening_pause_is_the_key(self):
        status, out, err = run(b"\x037\n5\n2\n3\n2\n")
        self.assertEqual((status, err), (0, b""))
        self.assertIn(WON[0].encode(), out)


class RestOfInput(unittest.TestCase):
    def test_the_rest_is_left_to_the_next_reader(self):
        session = fixture("session.in")
        rest = b"the rest of the input\nand more\n"
        for name, shell in [("from a file", '("$QV"; cat)'),
                            ("from a pipe", 'cat | ("$QV"; cat)')]:
            with self.subTest(name):
                status, out, err = run(session + rest, shell=shell)
                self.assertEqual((status, err), (0, b""))
                self.assertEqual(out, fixture("session.expected") + rest)

    def test_the_line_end_of_the_last_answer_goes_with_it(self):
        session = fixture("session.in")
        rest = b"the rest of the input\n"
        # From a file, the whole line end of the last answer is taken; a pipe
        # is never read ahead, so the LF of its CR LF stays.
        cases = [("LF from a file", b"\n", '("$QV"; cat)', b""),
                 ("CR LF from a file", b"\r\n", '("$QV"; cat)', b""),
                 ("CR from a file", b"\r", '("$QV"; cat)', b""),
                 ("CR LF from a pipe", b"\r\n", 'cat | ("$QV"; cat)', b"\n")]
        for name, line_end, shell, left in cases:
            with self.subTest(name):
                status, out, err = run(session.replace(b"\n", line_end) + rest, shell=shell)
                self.assertEqual((status, err), (0, b""))
                self.assertEqual(out, fixture("session.expected") + left + rest)

    def test_the_rest_after_a_break(self):
        status, out, _ = run(b"x7\n\x03" + b"5\n2\n", shell='("$QV" > /dev/null; cat)')
        self.assertEqual((status, out), (0, b"5\n2\n"))


class ClosedOutput(unittest.TestCase):
    def inputs(self):
        """(name, input, the status it ends with): a whole game, and one cut off in an entry."""
        return [("a whole session", fixture("session.in"), 0),
                ("input that ends in an entry", b"x7\n5\n", 255)]

    def test_output_closed_early(self):
        for name, stdin, want in self.inputs():
            with self.subTest(name):
                # The program's side of the pipe reports its own status.
                shell = '{ { "$QV"; echo $? >&3; } | head -c 100 > /dev/null; } 3>&1'
                status, out, err = run(stdin, shell=shell)
                self.assertEqual(err, b"")
                self.assertEqual(out.strip(), str(want).encode())

    def test_a_reader_gone_ends_the_program_at_its_next_write(self):
        """Once nobody reads the output, the next write ends the program as
        SIGPIPE ends a Unix program."""
        for name, stdin, _ in self.inputs():
            with self.subTest(name):
                proc = subprocess.Popen([BINARY], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
                try:
                    proc.stdin.write(stdin[:3])
                    proc.stdin.flush()
                    proc.stdout.read(100)
                    proc.stdout.close()
                    # The program's next write finds the pipe without a reader.
                    try:
                        proc.stdin.write(stdin[3:])
                        proc.stdin.close()
                    except BrokenPipeError:
                        pass
                    status = proc.wait(timeout=DEADLINE)
                    err = proc.stderr.read()
                finally:
                    if proc.poll() is None:
                        proc.kill()
                    proc.stderr.close()
                self.assertEqual((status, err), (-signal.SIGPIPE, b""))

    def test_an_endless_input_into_a_reader_gone(self):
        # The program's own status, from the middle of the pipeline.
        pipeline = 'exec 3>&1; yes 10 | { "$QV"; echo $? >&3; } | head -c 100 > /dev/null'
        cases = [("SIGPIPE's default action", "", b"141"),
                 ("SIGPIPE ignored from the start", "trap '' PIPE; ", b"1")]
        for name, trap, want in cases:
            with self.subTest(name):
                status, out, _ = run(b"", shell=trap + pipeline)
                self.assertEqual(out.strip(), want)

    def test_a_reader_gone_leaves_the_rest_of_the_input(self):
        stdin = b"x\n" + b"10\n" * 200000
        status, out, _ = run(stdin, shell='"$QV" | head -c 100 > /dev/null; cat')
        self.assertEqual(status, 0)
        self.assertTrue(0 < len(out) < len(stdin) and stdin.endswith(out), len(out))


class Interrupt(unittest.TestCase):
    """SIGINT, whoever sends it, is the break key at that moment."""

    def start(self, stdin):
        # As from a shell's foreground: SIGINT with its default action (a
        # signal ignored at start stays ignored).
        proc = subprocess.Popen([BINARY], stdin=stdin, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE,
                                preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        self.addCleanup(lambda: proc.poll() is None and proc.kill())
        return proc

    def read_until(self, proc, text):
        """Reads the output until it holds `text`."""
        out = bytearray()
        end = time.monotonic() + DEADLINE
        while text not in out:
            left = end - time.monotonic()
            self.assertGreater(left, 0, f"no {text!r} in {bytes(out)!r}")
            if not select.select([proc.stdout], [], [], left)[0]:
                continue
            chunk = os.read(proc.stdout.fileno(), 4096)
            self.assertTrue(chunk, f"the output ended before {text!r}: {bytes(out)!r}")
            out += chunk
        return bytes(out)

    def interrupt(self, proc, out):
        """Sends SIGINT; the status and the whole output."""
        proc.send_signal(signal.SIGINT)
        # (A pipe for standard input is closed here: its end.)
        rest, _ = proc.communicate(timeout=DEADLINE)
        return proc.returncode, out + rest

    def interrupt_at(self, proc, text):
        """Reads the output until `text`, then sends SIGINT; the status and
        the whole output."""
        return self.interrupt(proc, self.read_until(proc, text))

    @staticmethod
    def bytes_read(proc):
        with open(f"/proc/{proc.pid}/io") as io:
            return next(int(line.split()[1]) for line in io if line.startswith("rchar:"))

    def test_at_an_entry_of_an_endless_input(self):
        with open("/dev/zero", "rb") as zeros:
            proc = self.start(zeros)
            status, out = self.interrupt_at(proc, b"the first number\r\n? ")
        self.assertEqual(status, 0)
        self.assertTrue(out.endswith(b"\r\n? " + BREAK.encode()), out[-40:])

    def test_at_an_entry_that_waits_for_its_input(self):
        proc = self.start(subprocess.PIPE)
        proc.stdin.write(b"x")
        proc.stdin.flush()
        out = self.read_until(proc, b"the first number\r\n? ")
        # The entry reads nothing but its input: once both digits are read
        # it waits for more (a redirected run shows the typed line at the
        # end of the entry).
        taken = self.bytes_read(proc)
        proc.stdin.write(b"12")
        proc.stdin.flush()
        end = time.monotonic() + DEADLINE
        while self.bytes_read(proc) < taken + 2:
            self.assertLess(time.monotonic(), end, "the program did not read the 12")
            time.sleep(0.01)
        status, out = self.interrupt(proc, out)
        self.assertEqual(status, 0)
        self.assertTrue(out.endswith(b"\r\n? 12" + BREAK.encode()), out[-40:])

    def test_at_the_opening_pause_it_is_the_key(self):
        # The pause ends and the game goes on; the input then ends at the
        # first entry.
        proc = self.start(subprocess.PIPE)
        status, out = self.interrupt_at(proc, NOTICE.encode())
        self.assertEqual(status, 255)
        self.assertIn(WELCOME_HEAD.encode(), out)
        self.assertRegex(out, FAILURE_REPORT)


class ClosedStandardStreams(unittest.TestCase):
    def test_closed_input_is_an_empty_input(self):
        self.assertEqual(run(b"", shell='"$QV" <&-'), run(b"", shell='"$QV" < /dev/null'))
        self.assertEqual(run(b"", shell='"$QV" <&-'), (0, crlf([NOTICE]), b""))

    def descriptors(self, pid):
        """The program's descriptors: number -> what it is open on."""
        folder = f"/proc/{pid}/fd"
        found = {}
        for name in os.listdir(folder):
            try:
                found[int(name)] = os.readlink(os.path.join(folder, name))
            except FileNotFoundError:
                pass
        return found

    def running_the_program(self, pid):
        """Whether the process runs the program (the shell has exec'd it)."""
        try:
            return os.path.samefile(f"/proc/{pid}/exe", BINARY)
        except FileNotFoundError:
            return False

    def test_a_resize_keeps_the_pause_with_output_and_errors_closed(self):
        proc = subprocess.Popen(["sh", "-c", 'exec "$QV" >&- 2>&-'], stdin=subprocess.PIPE,
                                env=dict(os.environ, QV=BINARY))
        try:
            # The program is at the pause once its signal handling is set up:
            # its self-pipe shows as two pipes besides standard input.
            deadline = time.monotonic() + DEADLINE
            while True:
                fds = self.descriptors(proc.pid)
                internal = [fd for fd, target in fds.items() if target.startswith("pipe:") and fd]
                if self.running_the_program(proc.pid) and len(internal) >= 2:
                    break
                self.assertLess(time.monotonic(), deadline, fds)
                self.assertIsNone(proc.poll())
                time.sleep(0.02)
            self.assertEqual((fds[1], fds[2]), ("/dev/null", "/dev/null"))
            self.assertTrue(all(fd >= 3 for fd in internal), fds)
            for _ in range(3):
                proc.send_signal(signal.SIGWINCH)
                time.sleep(0.1)
            time.sleep(0.3)
            self.assertIsNone(proc.poll(), "the pause ended on a resize")
            proc.stdin.close()
            self.assertEqual(proc.wait(timeout=DEADLINE), 0)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()


class LongLine(unittest.TestCase):
    MEGABYTE = 1 << 20

    def play(self, stdin_bytes):
        """Runs the program from a pipe; its status, output and errors."""
        proc = subprocess.Popen([BINARY], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        try:
            out, err = proc.communicate(stdin_bytes, timeout=DEADLINE)
        finally:
            if proc.poll() is None:
                proc.kill()
        return proc.returncode, out, err

    def peak_rss(self, stdin_bytes):
        """The program's peak RSS in kB, from a helper whose only child it is."""
        script = (
            "import resource, subprocess, sys\n"
            "p = subprocess.run([sys.argv[1]], stdin=sys.stdin, stdout=subprocess.PIPE,\n"
            "                   stderr=subprocess.PIPE)\n"
            "sys.stdout.write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))\n"
        )
        done = subprocess.run([sys.executable, "-c", script, BINARY], input=stdin_bytes,
                              capture_output=True, timeout=DEADLINE)
        return int(done.stdout)

    def test_a_megabyte_line_without_a_line_end(self):
        status, out, err = self.play(b"x" + b"7" * self.MEGABYTE)
        self.assertEqual((status, err), (255, b""))
        match = FAILURE_REPORT.search(out)
        self.assertIsNotNone(match)
        self.assertTrue(out[:match.start()].endswith(b"\r\n? " + b"7" * 255))

    def test_a_megabyte_line_then_a_game(self):
        status, out, err = self.play(b"x" + b"7" * self.MEGABYTE + b"\n7\n5\n2\n3\n2\n")
        self.assertEqual((status, err), (0, b""))
        self.assertIn(b"\r\n? " + b"7" * 255 + b"\r\n\r\nOverflow\r\nRedo from start\r\n? 7\r\n",
                      out)
        self.assertIn(WON[0].encode(), out)

    def test_memory_stays_flat(self):
        small = self.peak_rss(b"x" + b"7" * 1000)
        large = self.peak_rss(b"x" + b"7" * (16 * self.MEGABYTE))
        self.assertLess(large - small, 4096, f"peak RSS {small} kB for 1 kB, {large} kB for 16 MB")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
