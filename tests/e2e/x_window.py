"""Drives the window program on a private X server (Xvfb).

An XServer starts Xvfb on a free display number (Xvfb picks it and tells
it through -displayfd). A Window starts the program there, finds its
window, types into it with xdotool (real X key events through XTEST),
takes screenshots with XGetImage, and reads the 80x25 cells
back from the pixels by exact match against the program's glyph atlas
(dumped by the glyph_dump tool from the same code). Every wait is for
the event itself (a window mapped, a screen shown, the program ended),
polled, with a deadline far beyond what a loaded machine takes: a program
that hangs fails the test instead of the run, and a slow one still passes.
"""

import ctypes
import ctypes.util
import functools
import os
import re
import signal
import shutil
import subprocess
import tempfile
import time

DEFAULT_DEADLINE = 60.0
POLL_INTERVAL = 0.05

COLUMNS, ROWS = 80, 25
CELL_W, CELL_H = 9, 16
SCREEN_W, SCREEN_H = COLUMNS * CELL_W, ROWS * CELL_H
BLACK = (0, 0, 0)
LIGHT_GREY = (0xAA, 0xAA, 0xAA)
FULL_ROW = (1 << CELL_W) - 1
# The scan lines that each cursor shape lights.
CURSOR_LINES = {"underline": range(13, 15), "block": range(8, 16)}


class WindowTimeout(AssertionError):
    """A wait ran out of time; the message holds the last screen read."""


class WindowGone(AssertionError):
    """The window that was looked at is no longer there."""


def load_atlas(glyph_dump):
    out = subprocess.run([glyph_dump], check=True, capture_output=True, text=True).stdout
    glyphs = [tuple(int(v, 16) for v in line.split()) for line in out.splitlines()]
    assert len(glyphs) == 256 and all(len(g) == CELL_H for g in glyphs)
    return glyphs


class GlyphReader:
    """Cell masks to codes, with and without the cursor's scan lines.
    `cursor_dots` are the dots of a scan line that the cursor lights: the
    whole cell's 9 by default; a screen that lights only the first 8 (as
    DOSBox draws the VGA's cursor) leaves the glyph's ninth dot as it is."""

    def __init__(self, glyphs, cursor_dots=FULL_ROW):
        self.plain, self.with_cursor = {}, {}
        # Lower codes first: a mask shared by several codes (the blanks 0,
        # 32 and 255) reads as the first printable one, the blank 32.
        order = [32] + [c for c in range(256) if c != 32]
        for code in order:
            glyph = glyphs[code]
            self.plain.setdefault(glyph, code)
            for shape, lines in CURSOR_LINES.items():
                lit = tuple(row | cursor_dots if y in lines else row
                            for y, row in enumerate(glyph))
                self.with_cursor.setdefault(lit, (code, shape))

    def read(self, mask):
        """(code, cursor shape or None); code None when no glyph matches."""
        if mask in self.plain:
            return self.plain[mask], None
        if mask in self.with_cursor:
            return self.with_cursor[mask]
        return None, None


class Screen:
    """One screenshot read back: rows of text and the cursor."""

    def __init__(self, rows, codes, cursor, scale, colours):
        self.rows = rows          # 25 strings, trailing blanks removed
        self.codes = codes        # 25 lists of 80 codes
        self.cursor = cursor      # (row, column, shape) counted from 1, or None
        self.scale = scale
        self.colours = colours    # every colour seen inside the screen's area

    def __str__(self):
        lines = [f"{i + 1:2}|{row}" for i, row in enumerate(self.rows)]
        return "\n".join(lines) + f"\ncursor: {self.cursor}, scale {self.scale}"


def letterbox(width, height):
    scale = max(1, min(width // SCREEN_W, height // SCREEN_H))
    return scale, (width - SCREEN_W * scale) // 2, (height - SCREEN_H * scale) // 2


def read_screen(reader, width, pixels, scale=1, left=0, top=0):
    """The 80x25 screen in an image `width` pixels wide (RGB bytes), its
    cells `scale` times as large from (left, top), read back with `reader`.
    A cell's row of pixels is read once for every image: the screen has few
    different ones, so each is looked up by its bytes after the first."""
    stride = 3 * width
    span = 3 * CELL_W * scale
    seen = {}  # a cell row's bytes -> its bits, one a dot
    colours = set()

    def bits_of(chunk):
        bits = 0
        for x in range(CELL_W):
            colour = tuple(chunk[3 * x * scale:3 * x * scale + 3])
            colours.add(colour)
            bits = (bits << 1) | (colour != BLACK)
        seen[chunk] = bits
        return bits

    codes, rows, cursor = [], [], None
    for r in range(ROWS):
        masks = [[] for _ in range(COLUMNS)]
        for y in range(CELL_H):
            row = pixels[(top + (r * CELL_H + y) * scale) * stride:][:stride]
            for c in range(COLUMNS):
                at = 3 * (left + c * CELL_W * scale)
                chunk = row[at:at + span]
                bits = seen.get(chunk)
                masks[c].append(bits_of(chunk) if bits is None else bits)
        row_codes = []
        for c in range(COLUMNS):
            code, shape = reader.read(tuple(masks[c]))
            if shape is not None:
                cursor = (r + 1, c + 1, shape)
            row_codes.append(code)
        codes.append(row_codes)
        rows.append("".join(chr(code) if code is not None and 32 <= code < 127 else "?"
                            for code in row_codes).rstrip())
    return Screen(rows, codes, cursor, scale, colours)


class XServer:
    # -noreset: the server keeps its state (a keyboard layout that a test
    # set) while no client is connected, instead of starting afresh.
    def __init__(self, width=1280, height=1024):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"

    def run(self, *command, check=True):
        env = dict(os.environ, DISPLAY=self.display)
        return subprocess.run(list(command), env=env, check=check, capture_output=True,
                              text=True, timeout=DEFAULT_DEADLINE)

    def key_codes(self):
        """{XKB key name ("RALT", "AD01"): key code} of the server's keymap,
        as xkbcomp reads it back."""
        keymap = self.run("xkbcomp", "-xkb", self.display, "-").stdout
        return {name: int(code)
                for name, code in re.findall(r"^\s*<(\w+)>\s*=\s*(\d+);", keymap, re.M)}

    def lock_group(self, group):
        """Selects the keyboard's layout `group` (0 the first of
        setxkbmap's list), as a layout switch on a desktop does."""
        x11 = libx11()
        display = _open_display(x11, self.display)
        try:
            assert x11.XkbLockGroup(display, 0x100, group), "XkbLockGroup failed"  # XkbUseCoreKbd
            x11.XSync(display, 0)
        finally:
            x11.XCloseDisplay(display)

    def press(self, *chords):
        """Presses each chord of keys named by their places in the keymap
        ("RALT+AD01": Right Alt, then Q, released in reverse), as real key
        events through XTEST. Unlike xdotool, which looks a key up by its
        symbol and may select another group while it types, the keyboard's
        group stays as it is."""
        codes = self.key_codes()
        x11, xtst = libx11(), _xtst()
        display = _open_display(x11, self.display)
        try:
            for chord in chords:
                keys = [codes[name] for name in chord.split("+")]
                for code in keys:
                    xtst.XTestFakeKeyEvent(display, code, 1, 0)
                for code in reversed(keys):
                    xtst.XTestFakeKeyEvent(display, code, 0, 0)
            x11.XSync(display, 0)
        finally:
            x11.XCloseDisplay(display)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Window:
    """The program running in its window on `server`."""

    def __init__(self, server, binary, reader, env=None, sigint_ignored=False):
        """`binary`: the program's path, or its command line as a list."""
        self.server = server
        self.reader = reader
        self.scratch = tempfile.mkdtemp(prefix="qv-window-")
        self.audio_file = os.path.join(self.scratch, "bell.raw")
        environment = dict(os.environ, DISPLAY=server.display, SDL_AUDIODRIVER="disk",
                           SDL_DISKAUDIOFILE=self.audio_file)
        # Under AddressSanitizer: no leak report at the end. The desktop's
        # libraries under SDL (D-Bus, the X libraries it loads and unloads)
        # keep allocations to the end of the process, and the report would
        # replace the exit status; memory errors are still caught.
        environment["ASAN_OPTIONS"] = ":".join(
            filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        # A variable given as None is left out.
        for name, value in (env or {}).items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        self.stderr_path = os.path.join(self.scratch, "stderr")
        with open(self.stderr_path, "wb") as stderr:
            command = [binary] if isinstance(binary, str) else list(binary)
            # SIGINT ignored, as a shell without job control starts a job in
            # the background.
            ignore = (lambda: signal.signal(signal.SIGINT, signal.SIG_IGN)) if sigint_ignored \
                else None
            self.process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.PIPE, stderr=stderr,
                                            preexec_fn=ignore)
        self.id = None
        self.last = None
        self.capture = None

    def search(self, *conditions):
        """The ids of this program's windows titled Quorvandelix (by
        _NET_WM_PID, which SDL sets: the window of a program that a test
        before this one ended may not be gone from the server yet)."""
        found = self.server.run("xdotool", "search", "--all", *conditions, "--pid",
                                str(self.process.pid), "--name", "^Quorvandelix$", check=False)
        return found.stdout.split() if found.returncode == 0 else []

    def find(self):
        """Waits for the window to be mapped; gives it the keyboard focus."""
        deadline = time.monotonic() + DEFAULT_DEADLINE
        while time.monotonic() < deadline:
            found = self.search("--onlyvisible")
            if found:
                self.id = found[0]
                # The focus fails when the window has gone meanwhile (made
                # again): look again.
                focus = self.server.run("xdotool", "windowfocus", "--sync", self.id, check=False)
                if focus.returncode == 0:
                    return self.id
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended with {self.process.returncode}: "
                                     + self.stderr())
            time.sleep(POLL_INTERVAL)
        raise WindowTimeout("no window titled Quorvandelix")

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")

    # Input.
    def key(self, *names):
        self.server.run("xdotool", "key", "--delay", "30", *names)

    def type(self, text):
        self.server.run("xdotool", "type", "--delay", "30", text)

    def type_line(self, text):
        self.type(text)
        self.key("Return")

    # Output.
    def placement(self):
        """{"X", "Y", "WIDTH", "HEIGHT", ...: int} from xdotool's
        getwindowgeometry."""
        got = self.server.run("xdotool", "getwindowgeometry", "--shell", self.id, check=False)
        if got.returncode != 0:
            # Gone (SDL made its window again): the new one's.
            self.gone()
            got = self.server.run("xdotool", "getwindowgeometry", "--shell", self.id)
        return {k: int(v) for k, v in (line.split("=", 1) for line in got.stdout.split())}

    def geometry(self):
        values = self.placement()
        return values["WIDTH"], values["HEIGHT"]

    def gone(self):
        """The window looked at went, or cannot be read now (unmapped while
        it changes to or from full screen, or made again by SDL for a
        renderer of another kind): waits for the one mapped now while the
        program runs; otherwise says how it ended."""
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with {self.process.returncode}: "
                                 + self.stderr())
        self.find()

    def screenshot(self, deadline=DEFAULT_DEADLINE):
        """(width, height, RGB bytes) of the window, as the X server has it."""
        if self.capture is None:
            self.capture = WindowCapture(self.server.display)
        end = time.monotonic() + deadline
        while True:
            try:
                return self.capture.take(int(self.id))
            except WindowGone:
                if time.monotonic() > end:
                    raise
                self.gone()

    def screen(self):
        width, height, pixels = self.screenshot()
        self.last = read_screen(self.reader, width, pixels, *letterbox(width, height))
        return self.last

    def wait_for(self, predicate, what, deadline=DEFAULT_DEADLINE):
        end = time.monotonic() + deadline
        while True:
            screen = self.screen()
            if predicate(screen):
                return screen
            if time.monotonic() > end:
                raise WindowTimeout(f"waited for {what}; the screen:\n{screen}")
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended ({self.process.returncode}) while "
                                     f"waiting for {what}:\n{screen}")
            time.sleep(POLL_INTERVAL)

    def wait_for_row(self, row, text, deadline=DEFAULT_DEADLINE):
        return self.wait_for(lambda s: s.rows[row - 1] == text, f"row {row} = {text!r}", deadline)

    def wait_for_exit(self, deadline=DEFAULT_DEADLINE):
        return self.process.wait(timeout=deadline)

    def answer_return_prompt(self, press=None, deadline=DEFAULT_DEADLINE):
        """Presses a key at the return prompt (Space, or what `press` does)
        until the program ends; its exit status. The prompt throws away the
        keys pressed during its pause, which a loaded machine may make
        longer than it looks: a key that it threw away is pressed again."""
        end = time.monotonic() + deadline
        while True:
            if press is None:
                self.key("space")
            else:
                press()
            try:
                return self.process.wait(timeout=min(1.0, max(0.0, end - time.monotonic())))
            except subprocess.TimeoutExpired:
                if time.monotonic() > end:
                    raise WindowTimeout("the program did not end at the return prompt") from None

    def window_exists(self):
        return bool(self.search())

    def wait_until_window_gone(self, deadline=DEFAULT_DEADLINE):
        """Waits for the server to destroy the program's windows, which it
        does when it sees the connection close, after the process ended."""
        end = time.monotonic() + deadline
        while self.window_exists():
            if time.monotonic() > end:
                raise WindowTimeout("the window outlived the program")
            time.sleep(POLL_INTERVAL)

    def close_window(self):
        """Asks the window to close, as a window manager's close button does."""
        send_delete_window(self.server.display, int(self.id))

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()
        if self.capture is not None:
            self.capture.close()
        shutil.rmtree(self.scratch, ignore_errors=True)


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


@functools.lru_cache(maxsize=None)
def libx11():
    """libX11, with the signatures of the calls made here declared; loaded
    once (finding the library runs ldconfig)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    pointer, ulong = ctypes.c_void_p, ctypes.c_ulong
    x11.XOpenDisplay.restype = pointer
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [pointer]
    x11.XFree.argtypes = [pointer]
    x11.XSync.argtypes = [pointer, ctypes.c_int]
    x11.XFlush.argtypes = [pointer]
    x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    x11.XInternAtom.restype = ulong
    x11.XInternAtom.argtypes = [pointer, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ulong
    x11.XDefaultRootWindow.argtypes = [pointer]
    x11.XGetGeometry.argtypes = [pointer, ulong] + [pointer] * 7
    x11.XGetImage.restype = ctypes.POINTER(_XImage)
    x11.XGetImage.argtypes = [pointer, ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ulong, ctypes.c_int]
    x11.XQueryTree.argtypes = [pointer, ulong] + [pointer] * 4
    x11.XGetWindowProperty.argtypes = ([pointer, ulong, ulong, ctypes.c_long, ctypes.c_long,
                                        ctypes.c_int, ulong] + [pointer] * 5)
    x11.XSendEvent.argtypes = [pointer, ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XkbLockGroup.argtypes = [pointer, ctypes.c_uint, ctypes.c_uint]
    return x11


@functools.lru_cache(maxsize=None)
def _xtst():
    """libXtst (xdotool's), loaded once, with XTestFakeKeyEvent declared."""
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]
    return xtst


def _open_display(x11, display_name):
    """A connection to the X display; fails the test where there is none."""
    display = x11.XOpenDisplay(display_name.encode())
    assert display, "cannot open the X display"
    return display


class WindowCapture:
    """Screenshots of a window with XGetImage, on a connection of its own.
    An X error (the window went) fails the screenshot, not the test run."""

    def __init__(self, display_name):
        x11 = self.x11 = libx11()
        self.errors = []
        self.handler = _ERROR_HANDLER(lambda display, event: self.errors.append(event) or 0)
        x11.XSetErrorHandler(self.handler)
        self.display = _open_display(x11, display_name)

    def take(self, window):
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        self.errors.clear()
        ok = self.x11.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x),
                                   ctypes.byref(y), ctypes.byref(width), ctypes.byref(height),
                                   ctypes.byref(border), ctypes.byref(depth))
        if not ok:
            raise WindowGone(f"window {window} is gone")
        image = self.x11.XGetImage(self.display, window, 0, 0, width.value, height.value,
                                   0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
        self.x11.XSync(self.display, 0)
        if not image or self.errors:
            # BadMatch: unmapped (or resized) since XGetGeometry; BadWindow:
            # destroyed meanwhile.
            if image:
                self.x11.XFree(image.contents.data)
                self.x11.XFree(image)
            raise WindowGone(f"no image of window {window} now")
        try:
            img = image.contents
            assert img.bits_per_pixel == 32 and img.bytes_per_line == 4 * img.width
            raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
        finally:
            self.x11.XFree(image.contents.data)
            self.x11.XFree(image)
        # 32-bit pixels, blue first: RGB bytes.
        rgb = bytearray(len(raw) // 4 * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
        return width.value, height.value, bytes(rgb)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_delete_window(display_name, window):
    """Sends WM_DELETE_WINDOW to `window`: the close request of the ICCCM."""
    x11 = libx11()
    display = _open_display(x11, display_name)
    event = _Event()
    event.client.type = 33  # ClientMessage
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def top_level_windows(display_name):
    """[(window id, title)] of the root window's children that have a title
    in _NET_WM_NAME (found with XQueryTree and XGetWindowProperty: SDL's
    message box has no title that xdotool's search reads)."""
    x11 = libx11()
    display = _open_display(x11, display_name)
    try:
        net_wm_name = x11.XInternAtom(display, b"_NET_WM_NAME", 0)
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root),
                              ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
            return []
        found = []
        for i in range(count.value):
            kind, size, items, after = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(),
                                        ctypes.c_ulong())
            value = ctypes.c_void_p()
            status = x11.XGetWindowProperty(
                display, children[i], net_wm_name, 0, 256, 0, 0, ctypes.byref(kind),
                ctypes.byref(size), ctypes.byref(items), ctypes.byref(after), ctypes.byref(value))
            if status == 0 and value.value:
                title = ctypes.string_at(value.value, items.value).decode(errors="replace")
                found.append((children[i], title))
                x11.XFree(value)
        if children:
            x11.XFree(children)
        return found
    finally:
        x11.XCloseDisplay(display)


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


@functools.lru_cache(maxsize=None)
def _xfixes():
    """libXfixes, loaded once, with XFixesGetCursorImage declared."""
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    return xfixes


def pointer_shows(display_name):
    """Whether the mouse pointer, where it is now, has a pixel that is not
    transparent (XFixesGetCursorImage): a hidden pointer has none."""
    x11 = libx11()
    display = _open_display(x11, display_name)
    try:
        image = _xfixes().XFixesGetCursorImage(display)
        assert image, "no cursor image"
        try:
            img = image.contents
            return any(img.pixels[i] & 0xFF000000 for i in range(img.width * img.height))
        finally:
            x11.XFree(image)
    finally:
        x11.XCloseDisplay(display)


def tone_of(path, rate=44100):
    """(seconds of sound, frequency in Hz) of the signed 16-bit mono
    samples in `path`, from the zero crossings of the part that is not
    silent; (0, 0) when there is none."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return 0.0, 0.0
    samples = memoryview(data[: len(data) // 2 * 2]).cast("h")
    loud = [i for i, s in enumerate(samples) if abs(s) > 1000]
    if not loud:
        return 0.0, 0.0
    first, last = loud[0], loud[-1]
    crossings = sum(1 for i in range(first + 1, last + 1)
                    if (samples[i] >= 0) != (samples[i - 1] >= 0))
    seconds = (last - first + 1) / rate
    return seconds, crossings / 2 / seconds
