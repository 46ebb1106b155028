"""Drives a program in a detached tmux pane on a private server.

Each Pane starts its own tmux server (a socket name of its own, no
configuration file), runs the command in a pane of the given size and
records, in a scratch directory, the terminal's modes (`stty -g`) before
and after the command and the command's exit status. The pane stays open
after the command ends, so its last screen can still be read. Every wait
has a deadline: a program that hangs fails the test instead of the run.
"""

import itertools
import os
import shlex
import shutil
import subprocess
import tempfile
import time

# How long any single wait may take before the test fails.
DEFAULT_DEADLINE = 10.0
POLL_INTERVAL = 0.02

_pane_numbers = itertools.count(1)

# The terminal's flags while the program has taken it over (as stty -a
# lists them): no line editing, no echo, no signal keys.
RAW_FLAGS = {"-icanon", "-echo", "-isig"}


class PaneTimeout(AssertionError):
    """A wait ran out of time; the message holds the pane's screen."""


class Pane:
    def __init__(self, command, width=80, height=25, env=None):
        self.width = width
        self.height = height
        self.socket = f"qv-e2e-{os.getpid()}-{next(_pane_numbers)}"
        self.scratch = tempfile.mkdtemp(prefix="qv-e2e-")
        self.status_file = os.path.join(self.scratch, "status")
        self.modes_before = os.path.join(self.scratch, "modes-before")
        self.modes_after = os.path.join(self.scratch, "modes-after")
        self.pid_file = os.path.join(self.scratch, "pid")
        self._tty = None
        # A list is one program, which the inner shell becomes (so signals
        # reach it); a string is a shell command line.
        if isinstance(command, str):
            command_line = command
        else:
            command_line = "exec " + shlex.join(command)
        # The shell records the modes around the command and its status,
        # then waits, printing nothing, so the last screen stays as the
        # program left it. The command runs in the foreground, from an inner
        # shell that notes its process id and then becomes the command.
        inner = f"echo $$ > {shlex.quote(self.pid_file)}; {command_line}"
        script = (
            f"stty -g > {shlex.quote(self.modes_before)}; "
            f"sh -c {shlex.quote(inner)}; "
            f"status=$?; stty -g > {shlex.quote(self.modes_after)}; "
            f"echo $status > {shlex.quote(self.status_file)}.new; "
            f"mv {shlex.quote(self.status_file)}.new {shlex.quote(self.status_file)}; "
            "exec sleep 3600"
        )
        environment = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        environment.update(env or {})
        env_args = [f"{k}={v}" for k, v in environment.items()]
        # No status line: the pane is the whole window.
        self._tmux(
            "start-server", ";", "set-option", "-g", "status", "off", ";",
            "new-session", "-d", "-x", str(width), "-y", str(height), "-s", "e2e",
            "env", *env_args, "sh", "-c", script,
        )

    # --- tmux plumbing -------------------------------------------------

    def _tmux(self, *args, check=True):
        result = subprocess.run(
            ["tmux", "-L", self.socket, "-f", "/dev/null", *args],
            capture_output=True, text=True, timeout=DEFAULT_DEADLINE,
        )
        if check and result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def tty(self):
        """The path of the pane's terminal device."""
        if self._tty is None:
            self._tty = self._tmux("display", "-p", "-t", "e2e", "#{pane_tty}").strip()
        return self._tty

    def _stty(self, *args):
        """What stty prints with `args` for the pane's terminal."""
        return subprocess.run(["stty", "-F", self.tty(), *args], capture_output=True, text=True,
                              timeout=DEFAULT_DEADLINE).stdout

    def close(self):
        self._tmux("kill-server", check=False)
        shutil.rmtree(self.scratch, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- input ---------------------------------------------------------

    def send(self, *keys):
        """Sends tmux key names (Enter, Up, C-c, ...)."""
        self._tmux("send-keys", "-t", "e2e", *keys)

    def type(self, text):
        """Sends the characters (and escape sequences) as they are."""
        if text:
            self._tmux("send-keys", "-t", "e2e", "-l", text)

    def type_line(self, text):
        self.type(text + "\r")

    def resize(self, width, height):
        self._tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    def signal(self, number):
        """Sends a signal to the command (not to the recording shell)."""
        with open(self.pid_file) as f:
            os.kill(int(f.read()), number)

    # --- output --------------------------------------------------------

    def rows(self):
        """The pane's rows 1 to height, trailing blanks removed."""
        text = self._tmux("capture-pane", "-p", "-t", "e2e")
        lines = [line.rstrip() for line in text.split("\n")]
        lines = (lines + [""] * self.height)[: self.height]
        return lines

    def row(self, number):
        return self.rows()[number - 1]

    def cursor_state(self):
        """((row, column) of the cursor counted from 1, whether it shows),
        from one question to tmux."""
        flag, x, y = self._tmux("display", "-p", "-t", "e2e",
                                "#{cursor_flag},#{cursor_x},#{cursor_y}").strip().split(",")
        return (int(y) + 1, int(x) + 1), flag == "1"

    def cursor(self):
        """The cursor as (row, column), counted from 1."""
        return self.cursor_state()[0]

    def screen(self):
        return "\n".join(f"{i + 1:2}|{r}" for i, r in enumerate(self.rows()))

    def _poll(self, attempt, failure, deadline):
        """Calls attempt() until it gives a true value and returns that; past the deadline,
        fails with failure() and the screen."""
        end = time.monotonic() + deadline
        while True:
            result = attempt()
            if result:
                return result
            if time.monotonic() > end:
                raise PaneTimeout(f"{failure()}; the screen:\n{self.screen()}")
            time.sleep(POLL_INTERVAL)

    def wait_for(self, predicate, what, deadline=DEFAULT_DEADLINE):
        """Waits until predicate(rows) holds; returns the rows."""
        def attempt():
            rows = self.rows()
            return rows if predicate(rows) else None
        return self._poll(attempt, lambda: f"timed out waiting for {what}", deadline)

    def wait_for_text(self, text, row=None, deadline=DEFAULT_DEADLINE):
        if row is None:
            return self.wait_for(lambda rows: any(text in r for r in rows), repr(text), deadline)
        return self.wait_for(lambda rows: text in rows[row - 1], f"{text!r} on row {row}",
                             deadline)

    def wait_for_row(self, row, text, deadline=DEFAULT_DEADLINE):
        """Waits until the row reads exactly `text` (trailing blanks aside)."""
        return self.wait_for(lambda rows: rows[row - 1] == text.rstrip(),
                             f"row {row} == {text!r}", deadline)

    def wait_for_cursor(self, row, column, deadline=DEFAULT_DEADLINE):
        self._poll(lambda: self.cursor() == (row, column),
                   lambda: f"cursor at {self.cursor()}, not ({row}, {column})", deadline)

    def wait_for_exit(self, deadline=DEFAULT_DEADLINE):
        """The command's exit status; fails if it has not ended in time."""
        self._poll(self.has_exited, lambda: "the program did not end", deadline)
        with open(self.status_file) as f:
            return int(f.read())

    def wait_for_raw_mode(self, deadline=DEFAULT_DEADLINE):
        """Waits until the program has taken over the terminal's modes (it
        sets RAW_FLAGS and the rest in one change); keys sent before that
        meet the terminal's own line editing (and a Ctrl+C its interrupt)."""
        self.wait_for_flags(RAW_FLAGS, deadline)

    def terminal_flags(self):
        """The pane terminal's flags as `stty -a` lists them ("-isig", ...)."""
        return set(self._stty("-a").replace(";", " ").split())

    def wait_for_flags(self, flags, deadline=DEFAULT_DEADLINE):
        """Waits until the terminal has all of `flags` (as stty -a lists them)."""
        self._poll(lambda: set(flags) <= self.terminal_flags(),
                   lambda: (f"the terminal's flags are not {sorted(flags)}: "
                            f"{sorted(self.terminal_flags())}"), deadline)

    def has_exited(self):
        return os.path.exists(self.status_file)

    def modes(self):
        """The terminal's modes (stty -g) before the command and after it."""
        with open(self.modes_before) as f:
            before = f.read().strip()
        with open(self.modes_after) as f:
            after = f.read().strip()
        return before, after
