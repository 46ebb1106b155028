"""A fatal signal ends the program promptly, even when its output has
stopped going anywhere.

    python3 tests/e2e/fatal_signal_test.py build/quorvandelix [-k pattern]

The program plays a long input from a file into a FIFO or a
pseudo-terminal whose reader takes some of the output and then stops
reading, so that the program waits to write. SIGTERM, SIGHUP and SIGQUIT
must each end it by that signal within a second (its emergency path
waits at most 100 ms for each write), and what the reader finds
afterwards must be a prefix of what a run with a reader that keeps up
gets.
"""

import fcntl
import os
import pty
import re
import resource
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_text import parting, refused_then_session  # noqa: E402

BINARY = None
DEADLINE = 60
# How soon after the signal the program must have ended: a bound against
# a hang, far above the emergency path's waits.
PROMPTLY = 1.0
SIGNALS = [("SIGTERM", signal.SIGTERM), ("SIGHUP", signal.SIGHUP), ("SIGQUIT", signal.SIGQUIT)]
# What the stalled reader takes before it stops reading.
TAKEN_FIRST = 20000


def as_from_a_shell():
    """The signals at their default actions (a background job of a shell
    without job control would have SIGQUIT ignored, and the program keeps
    an ignored signal ignored), and no core file from SIGQUIT."""
    for _, number in SIGNALS:
        signal.signal(number, signal.SIG_DFL)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def read_available(fd):
    """Everything that can be read from `fd` now."""
    got = b""
    while select.select([fd], [], [], 0)[0]:
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # a pseudo-terminal whose other side is closed
            break
        if not chunk:
            break
        got += chunk
    return got


def read_until_end(fd):
    got = b""
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return got
        if not chunk:
            return got
        got += chunk


def unread(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


def blocked_in(pid):
    """The system call the process sleeps in (its number, arguments and
    stack, as /proc shows them), or None while it runs."""
    with open(f"/proc/{pid}/stat") as f:
        if f.read().rsplit(")", 1)[1].split()[0] != "S":
            return None
    with open(f"/proc/{pid}/syscall") as f:
        call = f.read().strip()
    return None if call == "running" else call


# The escape sequences that give a terminal back, as far as a terminal
# took them: colours, scroll region, autowrap, cursor shape and
# visibility, the cursor's place.
ESCAPES_ONLY = re.compile(rb"(?:\x1b\[[0-9;?]*[ -/]*[@-~])*(?:\x1b(?:\[[0-9;?]*[ -/]*)?)?")
RESTORE_START = b"\x1b[0m"


def restoring_escapes_at(got, full):
    """Where the output ends and the restoring escapes begin in `got`: the
    output must be a prefix of `full`, what follows only escapes that
    start as the restore does. None if there is no such place."""
    common = 0
    while common < min(len(got), len(full)) and got[common] == full[common]:
        common += 1
    # The restore may begin with bytes that the output also had next.
    for at in range(common, max(common - 16, 0) - 1, -1):
        tail = got[at:]
        starts = tail.startswith(RESTORE_START) or RESTORE_START.startswith(tail)
        if starts and ESCAPES_ONLY.fullmatch(tail):
            return at
    return None


class Stalled:
    """The program with its standard output on a FIFO or a pseudo-terminal
    that the test reads, or stops reading."""

    def __init__(self, test, kind, input_path):
        self.kind = kind
        self.folder = tempfile.mkdtemp(prefix="qv-stalled-")
        test.addCleanup(self.close)
        self.proc = None
        env = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        with open(input_path, "rb") as stdin:
            if kind == "FIFO":
                fifo = os.path.join(self.folder, "out")
                os.mkfifo(fifo)
                self.ours = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
                child = os.open(fifo, os.O_WRONLY)
                os.set_blocking(self.ours, True)
            else:
                self.ours, child = pty.openpty()
                fcntl.ioctl(child, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            self.proc = subprocess.Popen([BINARY], stdin=stdin, stdout=child,
                                         stderr=subprocess.DEVNULL, env=env,
                                         preexec_fn=as_from_a_shell)
            os.close(child)

    def close(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        os.close(self.ours)
        shutil.rmtree(self.folder, ignore_errors=True)

    def take(self, count):
        """Reads `count` bytes (fewer if the program ends first)."""
        got = b""
        end = time.monotonic() + DEADLINE
        while len(got) < count and time.monotonic() < end:
            if select.select([self.ours], [], [], 0.1)[0]:
                try:
                    chunk = os.read(self.ours, count - len(got))
                except OSError:
                    break
                if not chunk:
                    break
                got += chunk
        return got

    def wait_until_stalled(self):
        """Until the program has slept in the same system call (a write, or
        the poll before one), and nothing more has arrived, for 0.3 s."""
        end = time.monotonic() + DEADLINE
        last = None
        steady_since = time.monotonic()
        while time.monotonic() < end:
            now = (unread(self.ours), blocked_in(self.proc.pid))
            if now != last or now[1] is None:
                last, steady_since = now, time.monotonic()
            elif time.monotonic() - steady_since > 0.3:
                return
            if self.proc.poll() is not None:
                raise AssertionError("the program ended before its output stalled")
            time.sleep(0.02)
        raise AssertionError("the output never stalled")


class FatalSignalWhileStalled(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.input = os.path.join(self.folder.name, "input")
        with open(self.input, "wb") as f:
            f.write(refused_then_session(30000))

    def full_output(self, kind):
        """What a reader that keeps up gets (the game ends by itself)."""
        run = Stalled(self, kind, self.input)
        got = b""
        while run.proc.poll() is None:
            got += read_available(run.ours)
            time.sleep(0.001)
        got += read_available(run.ours) if kind == "pseudo-terminal" else read_until_end(run.ours)
        self.assertEqual(run.proc.returncode, 0)
        return got

    def test_ends_within_a_second_and_writes_a_prefix(self):
        for kind in ("FIFO", "pseudo-terminal"):
            terminal = kind == "pseudo-terminal"
            full = self.full_output(kind)
            self.assertGreater(len(full), 500000)
            for name, number in SIGNALS:
                with self.subTest(f"{name}, output to a {kind}"):
                    run = Stalled(self, kind, self.input)
                    got = run.take(TAKEN_FIRST)
                    run.wait_until_stalled()
                    sent = time.monotonic()
                    run.proc.send_signal(number)
                    try:
                        status = run.proc.wait(timeout=PROMPTLY)
                    except subprocess.TimeoutExpired:
                        self.fail(f"still running {PROMPTLY} s after {name}")
                    took = time.monotonic() - sent
                    print(f"\n{name}, output to a {kind}: ended {took * 1000:.0f} ms after "
                          "the signal", file=sys.stderr)
                    self.assertEqual(status, -number, "the program did not end by the signal")
                    got += read_available(run.ours)
                    self.assertGreater(len(got), TAKEN_FIRST)
                    self.assertLess(len(got), len(full))
                    # A terminal gets the restoring escapes after the
                    # output, as far as it takes them; a FIFO nothing more.
                    at = restoring_escapes_at(got, full) if terminal else len(got)
                    if at is None or not full.startswith(got[:at]):
                        common = parting(got, full)
                        self.fail(f"not a prefix: parts at byte {common} of {len(got)}: "
                                  f"{got[common - 20:common + 40]!r}")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
