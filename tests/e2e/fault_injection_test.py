"""Every system call may be interrupted or cut short: the whole-program
transcript under faults injected from outside with strace.

    python3 tests/e2e/fault_injection_test.py build/quorvandelix [-k pattern]

Each run plays the same input of more than 100 kB (many refused entries,
then a whole game and the declined restart, then bytes for the next
reader) from a file or a pipe, into a file, a pipe, or a non-blocking pipe
or socket that a reader empties a few bytes at a time (real EAGAIN and
short writes). strace fails read, write and poll with EINTR, and writes
with EAGAIN, every second or third call from the program's first own call
on (the dynamic loader's reads are not counted); it skips the call it
fails, so a program that retries loses nothing. The transcript, the rest
of the input and the exit status must be those of a run without faults.
The runs print how many faults each injected, and how many real EAGAIN
results and short writes they met.
"""

import collections
import concurrent.futures
import fcntl
import os
import re
import shlex
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_text import (REST, game_then_cat, parting, piped_in,  # noqa: E402
                       refused_then_session)

BINARY = None
STRACE = shutil.which("strace")
DEADLINE = 240
# Runs at once: each keeps about one core busy with strace's stops.
WORKERS = 3
F_SETPIPE_SZ = getattr(fcntl, "F_SETPIPE_SZ", 1031)
# LeakSanitizer cannot work under ptrace: a sanitizer build is run
# without it here.
ENVIRONMENT = dict(os.environ, ASAN_OPTIONS=":".join(
    filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])))

CALLS = ("read", "write", "poll")
TRACE_LINE = re.compile(rb"^\d+ +(read|write|poll)\((\d+)?")
SHORT_WRITE = re.compile(rb"^\d+ +write\(1, .*, (\d+)\) += (\d+)$")


def session_input():
    # 27,000 refused entries (108 kB: two blocks of a file), then the game.
    return refused_then_session(27000), REST


class Output:
    """Where the program's standard output goes, and what arrived there."""

    KINDS = ("file", "pipe", "non-blocking pipe", "non-blocking socket")

    def __init__(self, kind, folder):
        self.kind = kind
        self.chunks = []
        self.reader = None
        self.path = os.path.join(folder, "out")
        if kind == "file":
            self.child = os.open(self.path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
            self.ours = None
        elif kind == "non-blocking socket":
            ours, child = socket.socketpair()
            child.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 4096)
            self.child = child.detach()
            self.ours = ours.detach()
            os.set_blocking(self.child, False)
        else:
            self.ours, self.child = os.pipe()
            if kind == "non-blocking pipe":
                fcntl.fcntl(self.child, F_SETPIPE_SZ, 4096)
                os.set_blocking(self.child, False)
        # A few bytes at a time where the output is non-blocking: the
        # program meets a full pipe or socket and writes cut short.
        self.piece = 3 if kind.startswith("non-blocking") else 65536

    def started(self):
        os.close(self.child)
        if self.ours is not None:
            self.reader = threading.Thread(target=self._read, daemon=True)
            self.reader.start()

    def _read(self):
        while True:
            chunk = os.read(self.ours, self.piece)
            if not chunk:
                break
            self.chunks.append(chunk)
        os.close(self.ours)

    def collected(self):
        if self.reader is None:
            with open(self.path, "rb") as f:
                return f.read()
        self.reader.join(DEADLINE)
        return b"".join(self.chunks)


def shell_line(input_way, trace):
    """The game, then `cat` for the rest, on one standard input."""
    game = game_then_cat(f'{trace} "$QV"')
    if input_way == "file":
        return f'{{ {game}; }} < "$INPUT"'
    return piped_in(game)


def play(input_way, output_kind, injections=(), offsets=None):
    """One run; returns (status, transcript, rest, what its strace log shows)."""
    stdin_bytes, rest = session_input()
    with tempfile.TemporaryDirectory(prefix="qv-faults-") as folder:
        paths = {name: os.path.join(folder, name) for name in ("input", "status", "rest", "log")}
        with open(paths["input"], "wb") as f:
            f.write(stdin_bytes + rest)
        trace = ""
        if injections:
            options = []
            for calls, error, step in injections:
                for call in calls:
                    first = offsets[call] + 1
                    options += ["-e", f"inject={call}:error={error}:when={first}+{step}"]
            trace = shlex.join([STRACE, "-f", "-qq", "-o", paths["log"],
                                "-e", "trace=" + ",".join(CALLS), *options])
        output = Output(output_kind, folder)
        env = dict(ENVIRONMENT, QV=BINARY, INPUT=paths["input"], STATUS=paths["status"],
                   REST=paths["rest"])
        proc = subprocess.Popen(["sh", "-c", shell_line(input_way, trace)],
                                stdin=subprocess.DEVNULL, stdout=output.child, env=env)
        output.started()
        proc.wait(timeout=DEADLINE)
        transcript = output.collected()
        with open(paths["status"]) as f:
            status = int(f.read())
        with open(paths["rest"], "rb") as f:
            left = f.read()
        seen = read_log(paths["log"]) if injections else None
    return status, transcript, left, seen


def read_log(path):
    """Counts in an strace log: faults injected per call, real EAGAIN
    results, short writes."""
    injected = collections.Counter()
    real_again = 0
    short = 0
    with open(path, "rb") as f:
        for line in f:
            line = line.rstrip(b"\n")
            call = TRACE_LINE.match(line)
            if not call:
                continue
            if line.endswith(b"(INJECTED)"):
                injected[call.group(1).decode()] += 1
            elif b"= -1 EAGAIN" in line:
                real_again += 1
            else:
                written = SHORT_WRITE.match(line)
                if written and int(written.group(2)) < int(written.group(1)):
                    short += 1
    return {"injected": injected, "real EAGAIN": real_again, "short writes": short}


def start_up_calls():
    """How many of each call the program makes before its first own one:
    reads before the first read of standard input, writes before the first
    of standard output, polls before the first at all."""
    with tempfile.TemporaryDirectory(prefix="qv-faults-") as folder:
        log = os.path.join(folder, "log")
        with open(os.devnull, "rb") as empty, open(os.devnull, "wb") as discard:
            subprocess.run([STRACE, "-f", "-qq", "-o", log, "-e", "trace=" + ",".join(CALLS),
                            BINARY], stdin=empty, stdout=discard, timeout=DEADLINE, check=True,
                           env=ENVIRONMENT)
        counts = dict.fromkeys(CALLS, 0)
        done = set()
        with open(log, "rb") as f:
            for line in f:
                call = TRACE_LINE.match(line)
                if not call:
                    continue
                name = call.group(1).decode()
                fd = call.group(2)
                own = (name == "poll" or (name == "read" and fd == b"0") or
                       (name == "write" and fd == b"1"))
                if own:
                    done.add(name)
                elif name not in done:
                    counts[name] += 1
    return counts


# (name, output kinds, [(calls, error, every how many calls)])
FAULTS = [
    ("EINTR every 2nd call", ("file", "pipe"), [(CALLS, "EINTR", 2)]),
    ("EINTR every 3rd call", ("file", "pipe"), [(CALLS, "EINTR", 3)]),
    ("EAGAIN every 2nd write, EINTR every 3rd read and poll",
     ("non-blocking pipe", "non-blocking socket"),
     [(("write",), "EAGAIN", 2), (("read", "poll"), "EINTR", 3)]),
]


@unittest.skipIf(STRACE is None, "strace is not installed (Debian: strace)")
class UnderFaults(unittest.TestCase):
    def test_transcript_rest_and_status_as_without_faults(self):
        offsets = start_up_calls()
        clean = {way: play(way, "file")[:3] for way in ("file", "pipe")}
        for way, (status, transcript, rest) in clean.items():
            self.assertEqual(status, 0, f"input from a {way}")
            self.assertEqual(rest, session_input()[1], f"input from a {way}")
            self.assertGreater(len(transcript), 500000)
        runs = [(name, way, kind, injections) for name, kinds, injections in FAULTS
                for way in ("file", "pipe") for kind in kinds]
        with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
            results = list(pool.map(lambda run: play(run[1], run[2], run[3], offsets), runs))
        print(f"\nstart-up calls skipped: {offsets}", file=sys.stderr)
        for (name, way, kind, _), (status, transcript, rest, seen) in zip(runs, results):
            label = f"{name}, input from a {way}, output to a {kind}"
            injected = seen["injected"]
            print(f"{label}: {sum(injected.values())} faults injected "
                  f"(read {injected['read']}, write {injected['write']}, "
                  f"poll {injected['poll']}); {seen['real EAGAIN']} real EAGAIN, "
                  f"{seen['short writes']} short writes", file=sys.stderr)
            with self.subTest(label):
                self.assertGreater(injected["write"], 0)
                self.assertGreater(injected["read"], 0)
                self.assertEqual((status, rest), clean[way][0::2])
                # Compared whole, but reported by where they part.
                if transcript != clean[way][1]:
                    at = parting(transcript, clean[way][1])
                    self.fail(f"the transcript parts at byte {at} of {len(clean[way][1])}: "
                              f"{transcript[at - 40:at + 40]!r}")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
