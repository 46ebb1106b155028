"""Runs the MS-DOS program in DOSBox, which emulates the PC and MS-DOS.

A Session is one DOSBox run on a scratch folder of its own, mounted as
drive C: the files that a test puts there under their DOS names (8.3),
and a Batch of DOS commands that DOSBox runs from its autoexec, ending
with EXIT. A Batch records the exit status of each program it runs in
STATUS.TXT (through IF ERRORLEVEL and GOTO). Headless runs use SDL's
dummy video driver; a DosWindow runs the session on an X server (Xvfb),
where xdotool types into DOSBox's window and the screen is read back
cell by cell from its pixels. DUMPSCR.COM (tests/dos/programs) writes
the text memory and the cursor to a file, read here as a Dump.

Every run is bounded: a DOSBox that does not end in time is killed and
fails the test.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

DEADLINE = 60.0
POLL = 0.03

# A DOS file name: up to 8 characters, a dot and up to 3 more.
DOS_NAME = re.compile(r"[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?\Z")
STATUS_FILE = "STATUS.TXT"
# The last line that a batch writes to STATUS_FILE: every command ran.
BATCH_END = "END"

# DOSBox's settings for every run: a VGA, as fast as the host goes, no
# sound devices but the speaker (the bell) and nothing from the user's
# own configuration (HOME is the session's folder).
SETTINGS = {
    "sdl": {"output": "surface", "windowresolution": "original", "fullscreen": "false",
            "autolock": "false"},
    "render": {"scaler": "none", "aspect": "false", "frameskip": "0"},
    "dosbox": {"machine": "vgaonly", "memsize": "16"},
    "cpu": {"core": "auto", "cycles": "max"},
    "mixer": {"nosound": "true", "rate": "44100"},
    "speaker": {"pcspeaker": "true", "pcrate": "44100", "tandy": "off", "disney": "false"},
    "sblaster": {"sbtype": "none"},
    "gus": {"gus": "false"},
    "midi": {"mpu401": "none", "mididevice": "none"},
    "dos": {"keyboardlayout": "none"},
}


def dos_name(name):
    if not DOS_NAME.match(name):
        raise ValueError(f"{name!r} is not a DOS file name (8.3, upper case)")
    return name


class Batch:
    """DOS commands, one a line, run in order by a Session."""

    def __init__(self):
        self.lines = []
        self.runs = 0

    def add(self, *lines):
        self.lines += lines
        return self

    def run(self, tag, command):
        """Runs `command` (a program and its redirections), then appends
        "`tag` STATUS" to STATUS_FILE: its exit status, 0, 255 or "other".
        (IF ERRORLEVEL with a redirection of its own would create the
        file even when false: GOTO keeps the redirections apart.)"""
        if not re.fullmatch(r"[A-Za-z0-9_]+", tag):
            raise ValueError(f"tag {tag!r}")
        n = self.runs
        self.runs += 1
        self.lines += [
            command,
            f"IF ERRORLEVEL 255 GOTO F{n}",
            f"IF ERRORLEVEL 1 GOTO X{n}",
            f"ECHO {tag} 0 >> {STATUS_FILE}",
            f"GOTO E{n}",
            f":F{n}",
            f"ECHO {tag} 255 >> {STATUS_FILE}",
            f"GOTO E{n}",
            f":X{n}",
            f"ECHO {tag} other >> {STATUS_FILE}",
            f":E{n}",
        ]
        return self

    def text(self):
        return "".join(line + "\r\n" for line in
                       ["@ECHO OFF", *self.lines, f"ECHO {BATCH_END} >> {STATUS_FILE}", "EXIT"])


class Session:
    """A scratch folder that DOSBox mounts as drive C, and runs of DOSBox
    on it."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="qv-dos-")
        self.drive = os.path.join(self.folder, "c")
        os.mkdir(self.drive)
        self.process = None

    def close(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- drive C -------------------------------------------------------

    def path(self, name):
        return os.path.join(self.drive, dos_name(name))

    def put(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def copy(self, name, source):
        shutil.copyfile(source, self.path(name))

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def exists(self, name):
        return os.path.exists(self.path(name))

    def statuses(self):
        """{tag: "0", "255" or "other"} from the batch's STATUS_FILE, and
        whether the batch ran to its end."""
        if not self.exists(STATUS_FILE):
            return {}, False
        found, complete = {}, False
        for line in self.read(STATUS_FILE).decode("ascii").splitlines():
            words = line.split()
            if words == [BATCH_END]:
                complete = True
            elif len(words) == 2:
                found[words[0]] = words[1]
        return found, complete

    # --- DOSBox ----------------------------------------------------------

    def configure(self, batch, settings=None):
        """Writes DOSBox's configuration and RUN.BAT for `batch`; returns
        the configuration's path. `settings` ({section: {key: value}})
        change the defaults."""
        self.put("RUN.BAT", batch.text().encode("ascii"))
        merged = {section: dict(values) for section, values in SETTINGS.items()}
        for section, values in (settings or {}).items():
            merged.setdefault(section, {}).update(values)
        # Screenshots and recordings (DOSBox's own keys) stay in the folder.
        merged["dosbox"]["captures"] = os.path.join(self.folder, "capture")
        lines = []
        for section, values in merged.items():
            lines.append(f"[{section}]")
            lines += [f"{key}={value}" for key, value in values.items()]
        # The folder's path in quotes: it may hold blanks.
        lines += ["[autoexec]", f'MOUNT C "{self.drive}" > NUL', "C:", "RUN"]
        conf = os.path.join(self.folder, "dosbox.conf")
        with open(conf, "w") as f:
            f.write("\n".join(lines) + "\n")
        return conf

    def environment(self, **extra):
        env = dict(os.environ, HOME=self.folder)
        env.update(extra)
        return env

    def start(self, batch, settings=None, env=None):
        """Starts DOSBox on `batch`; env holds the SDL drivers and the like."""
        conf = self.configure(batch, settings)
        self.log = open(os.path.join(self.folder, "dosbox.log"), "wb")
        self.process = subprocess.Popen(
            ["dosbox", "-conf", conf, "-noconsole"], cwd=self.folder,
            env=self.environment(**(env or {})), stdin=subprocess.DEVNULL, stdout=self.log,
            stderr=subprocess.STDOUT)
        return self.process

    def wait(self, deadline=DEADLINE):
        """Waits for DOSBox to end; fails when it runs past the deadline or
        ends before its batch did."""
        try:
            self.process.wait(timeout=deadline)
        except subprocess.TimeoutExpired:
            self.stop()
            found, _ = self.statuses()
            raise AssertionError(f"DOSBox did not end within {deadline:.0f} s; the runs that "
                                 f"ended: {found}") from None
        found, complete = self.statuses()
        if not complete:
            raise AssertionError(f"DOSBox ended (status {self.process.returncode}) before its "
                                 f"batch did; the runs that ended: {found}\n" + self.dosbox_log())
        return found

    def run(self, batch, settings=None, env=None, deadline=DEADLINE):
        """Runs `batch` headless to its end; the exit statuses by tag."""
        self.start(batch, settings, dict({"SDL_VIDEODRIVER": "dummy"}, **(env or {})))
        return self.wait(deadline)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.process is not None:
            self.log.close()

    def dosbox_log(self):
        with open(os.path.join(self.folder, "dosbox.log"), "rb") as f:
            return f.read().decode(errors="replace")


# --- the screen as DUMPSCR.COM writes it --------------------------------

class Dump:
    """What the screen showed: its size, the characters and attributes of
    its cells, and the cursor as (row, column, shape) counted from 1, or
    None where it is off."""

    def __init__(self, data):
        columns, rows, height, start, end = data[:5]
        at = data[6] | data[7] << 8
        cells = data[8:]
        assert len(cells) == 2 * columns * rows, "a screen dump of the wrong size"
        self.columns, self.rows_count, self.cell_height = columns, rows, height
        self.codes = [list(cells[2 * r * columns:2 * (r + 1) * columns:2]) for r in range(rows)]
        self.attributes = set(cells[1::2])
        self.rows = ["".join(chr(c) if 32 <= c < 127 else "?" for c in row).rstrip()
                     for row in self.codes]
        shape = cursor_shape(start, end, height)
        self.cursor = None if shape is None else (at // columns + 1, at % columns + 1, shape)

    def __str__(self):
        lines = [f"{i + 1:2}|{row}" for i, row in enumerate(self.rows)]
        return "\n".join(lines) + f"\ncursor: {self.cursor}"


def cursor_shape(start, end, height):
    """The shape that the CRT controller's cursor start and end lines give
    in a cell of `height` scan lines: None when it is off (the off bit, or
    no line of the cell lit), "underline" for the cell's last lines below
    its middle, "half-block" for its lower half, otherwise the lines."""
    last = min(end & 0x1F, height - 1)
    first = start & 0x1F
    if start & 0x20 or first > last:
        return None
    if first == height // 2 and last == height - 1:
        return "half-block"
    if first > height // 2 and last >= height - 2:
        return "underline"
    return f"scan lines {first}-{last}"


# --- DOSBox on an X server ------------------------------------------------

class NotTextMode(AssertionError):
    """DOSBox's window does not show the 80x25 text mode (yet)."""


class DosWindow:
    """A session's DOSBox running on `server` (an x_window.XServer of its
    own: keys go to the window that has the focus). The screen is DOSBox's
    720x400 window at scale 1, read with `reader`, an x_window.GlyphReader
    made with cursor_dots=DOSBOX_CURSOR_DOTS."""

    def __init__(self, session, server, batch, reader, settings=None, env=None):
        self.session, self.server, self.reader = session, server, reader
        session.start(batch, settings, dict({"DISPLAY": server.display}, **(env or {})))
        self.id = None
        self.capture = None
        self.last = None

    def find(self, deadline=DEADLINE):
        """Waits for DOSBox's window; gives it the keyboard focus."""
        end = time.monotonic() + deadline
        while time.monotonic() < end:
            found = self.server.run("xdotool", "search", "--onlyvisible", "--name", "^DOSBox",
                                    check=False)
            if found.returncode == 0 and found.stdout.split():
                self.id = found.stdout.split()[0]
                focus = self.server.run("xdotool", "windowfocus", "--sync", self.id, check=False)
                if focus.returncode == 0:
                    return self.id
            if self.session.process.poll() is not None:
                raise AssertionError("DOSBox ended before its window showed:\n"
                                     + self.session.dosbox_log())
            time.sleep(POLL)
        raise AssertionError("no DOSBox window")

    def key(self, *names):
        self.server.run("xdotool", "key", "--delay", "30", *names)

    def type(self, text):
        self.server.run("xdotool", "type", "--delay", "30", text)

    def screen(self):
        from x_window import SCREEN_H, SCREEN_W, WindowCapture, read_screen
        if self.capture is None:
            self.capture = WindowCapture(self.server.display)
        width, height, pixels = self.capture.take(int(self.id))
        if (width, height) != (SCREEN_W, SCREEN_H):
            # DOSBox opens its window at 640x400 and sizes it for the text
            # mode once the mode is set.
            raise NotTextMode(f"DOSBox's window is {width}x{height}, not {SCREEN_W}x{SCREEN_H}")
        self.last = read_screen(self.reader, width, pixels)
        return self.last

    def wait_for(self, predicate, what, deadline=DEADLINE):
        end = time.monotonic() + deadline
        while True:
            try:
                screen = self.screen()
            except NotTextMode as error:
                screen = error
            if not isinstance(screen, NotTextMode) and predicate(screen):
                return screen
            if time.monotonic() > end:
                raise AssertionError(f"waited for {what}; the screen:\n{screen}")
            if self.session.process.poll() is not None:
                raise AssertionError(f"DOSBox ended while waiting for {what}:\n{screen}")
            time.sleep(POLL)

    def wait_for_exit(self, deadline=DEADLINE):
        """The batch's exit statuses, once DOSBox has ended."""
        return self.session.wait(deadline)

    def answer_until_exit(self, text, deadline=DEADLINE):
        """The batch's exit statuses, `text` typed again each second until
        DOSBox has ended: the return prompt takes no key typed during its
        pause, which the emulated PC's clock counts, and under load that
        clock falls behind the host's (DOSBox drops the time it cannot
        catch up)."""
        end = time.monotonic() + deadline
        while time.monotonic() < end:
            try:
                self.session.process.wait(timeout=1.0)
                break
            except subprocess.TimeoutExpired:
                self.type(text)
        return self.wait_for_exit(max(0.0, end - time.monotonic()))

    def close(self):
        if self.capture is not None:
            self.capture.close()
            self.capture = None
        self.session.stop()


# DOSBox draws the text cursor over the first 8 dots of the VGA's 9-dot
# cells and leaves the ninth as the glyph has it.
DOSBOX_CURSOR_DOTS = 0x1FE
