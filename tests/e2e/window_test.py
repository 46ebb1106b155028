"""The window program on its own X server: screens read back from the
pixels, keys typed as real X key events, the bell's samples, the ends.

    python3 tests/e2e/window_test.py build/quorvandelix-window build/tests/glyph_dump [-k pattern]
"""

import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.dont_write_bytecode = True
DESKTOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "desktop")
sys.path[:0] = [os.path.dirname(os.path.abspath(__file__)), DESKTOP]
from game_text import (BREAK, LABELS, NOTICE, RESTART, RETURN_PROMPT,  # noqa: E402
                       TRY_LINE, WELCOME_HEAD, WELCOME_TEXT, WON,
                       WRONG_NUMBER, result_line, rows_of)
from x_window import (BLACK, CELL_H, CELL_W, DEFAULT_DEADLINE, LIGHT_GREY,  # noqa: E402
                      POLL_INTERVAL, SCREEN_H, SCREEN_W, GlyphReader, Window, XServer, letterbox, load_atlas, pointer_shows,
                      send_delete_window, tone_of, top_level_windows)
from make_icons import png  # noqa: E402  (the encoder of the installed icons)

BINARY = None
READER = None


class WindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # 90% of 880 rows is 792: room for scale 1 only at the start, and
        # for a window of scale 2 on the screen.
        cls.server = XServer(1600, 880)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def start(self, env=None, **options):
        window = Window(self.server, BINARY, READER, env, **options)
        self.addCleanup(window.close)
        window.find()
        return window

    def start_first_entry(self, env=None, **options):
        window = self.start(env, **options)
        window.wait_for_row(1, NOTICE)
        window.type("x")
        window.wait_for_row(7, "?")
        return window

    def enter(self, window, values):
        for value in values:
            window.type_line(str(value))

    def cursors_seen(self, window):
        """The cursors the window shows until two differ (both phases of a
        blink), or until the deadline."""
        seen = set()
        end = time.monotonic() + DEFAULT_DEADLINE
        while time.monotonic() < end and len(seen) < 2:
            seen.add(window.screen().cursor)
            time.sleep(POLL_INTERVAL)
        return seen

    def assert_bell_rings(self, window):
        """Waits for the bell's tone; its length in seconds."""
        end = time.monotonic() + DEFAULT_DEADLINE
        seconds, pitch = tone_of(window.audio_file)
        while time.monotonic() < end and seconds < 0.15:
            time.sleep(POLL_INTERVAL)
            seconds, pitch = tone_of(window.audio_file)
        self.assertTrue(750 <= pitch <= 850, f"{seconds:.3f} s of sound at {pitch:.0f} Hz")
        return seconds


class WholeGame(WindowTest):
    def test_a_whole_run(self):
        window = self.start()
        # The opening notice, with the cursor hidden during the pause.
        screen = window.wait_for_row(1, NOTICE)
        self.assertEqual(screen.rows, [NOTICE] + [""] * 24)
        self.assertEqual(window.geometry(), (SCREEN_W, SCREEN_H),
                         "scale 1: 1600x880 at 90% has room for 1440x792")
        for _ in range(6):
            time.sleep(0.1)
            self.assertIsNone(window.screen().cursor, "the cursor shows during the pause")
        self.assertEqual(window.last.colours, {BLACK, LIGHT_GREY})

        # The welcome screen.
        window.type("x")
        screen = window.wait_for_row(7, "?")
        self.assertEqual(screen.rows[0], WELCOME_HEAD + " 0")
        self.assertEqual(screen.rows[1:4], rows_of([WELCOME_TEXT]))
        self.assertEqual(screen.rows[4], TRY_LINE + " 8")
        self.assertEqual(screen.rows[5], LABELS[0])

        # The blink: the underline after "? ", on and off.
        self.assertEqual(self.cursors_seen(window), {(7, 3, "underline"), None},
                         "the cursor does not blink")

        # A refused entry, then the rest of a wrong try with its counts.
        window.type_line("12")
        screen = window.wait_for_row(8, WRONG_NUMBER)
        self.assertEqual(screen.rows[6], "? 12")
        window.wait_for_row(10, "?")
        self.enter(window, [1])
        window.wait_for_row(12, "?")

        # Insert mode's block cursor: 3 typed, Home, Ins.
        window.type("3")
        window.key("Home", "Insert")
        screen = window.wait_for(lambda s: s.cursor == (12, 3, "block"), "the block cursor")
        self.assertEqual(screen.rows[11], "? 3")
        window.type("2")
        window.wait_for_row(12, "? 23")
        window.key("Escape")
        window.wait_for(lambda s: s.rows[11] == "?" and s.cursor in ((12, 3, "underline"), None),
                        "an empty entry in overwrite mode")

        # The bell: Up at an entry rings it; the disk audio driver writes it.
        window.key("Up")
        seconds = self.assert_bell_rings(window)
        self.assertTrue(0.15 <= seconds <= 0.3, f"{seconds:.3f} s of sound")

        self.enter(window, [2, 3, 4])
        screen = window.wait_for(lambda s: s.rows[16] != "", "the result line")
        self.assertEqual(screen.rows[15], "? 4")
        self.assertEqual(screen.rows[16], result_line([1, 2, 3, 4], [7, 5, 2, 3]).rstrip())
        self.assertEqual(screen.rows[16], " 0 A 2 B      " + "The numbers aren't correct")
        self.assertEqual(screen.rows[17], TRY_LINE + " 7")

        # A win, and a restart.
        window.wait_for_row(20, "?")
        self.enter(window, [7, 5, 2, 3])
        screen = window.wait_for(lambda s: s.rows[0] == WON[0] and s.rows[5] == "?", "the win")
        self.assertEqual(screen.rows[:5], [WON[0], WON[1], "", "", RESTART])
        window.type_line("1")
        screen = window.wait_for_row(7, "?")
        self.assertEqual(screen.rows[0], WELCOME_HEAD + " 1", "the score after a win")

        # The window resized to a size of scale 2, everything drawn again.
        # At the top left corner, so that the whole window is on the screen.
        window.server.run("xdotool", "windowmove", window.id, "0", "0")
        window.server.run("xdotool", "windowsize", window.id, "1500", "860")
        screen = window.wait_for(lambda s: s.scale == 2 and s.rows[6] == "?", "scale 2")
        self.assertEqual(window.geometry(), (1500, 860))
        self.assertEqual(screen.rows[0], WELCOME_HEAD + " 1")
        self.assert_sharp_at_scale_2(window)

        # A break with its return prompt: "*Break*" after the typed text.
        window.type("12")
        window.wait_for_row(7, "? 12")
        window.key("ctrl+Pause")
        screen = window.wait_for_row(8, RETURN_PROMPT)
        self.assertEqual(screen.rows[6], "? 12" + BREAK)
        self.assertEqual(window.answer_return_prompt(lambda: window.type("k")), 0)
        self.assertEqual(window.process.stdout.read(), b"", "nothing on standard output")

    def assert_sharp_at_scale_2(self, window):
        width, height, pixels = window.screenshot()
        scale, left, top = letterbox(width, height)
        self.assertEqual((scale, left, top), (2, 30, 30))
        colours = {pixels[i:i + 3] for i in range(0, len(pixels), 3)}
        self.assertEqual(colours, {bytes(BLACK), bytes(LIGHT_GREY)}, "blended pixels")
        # Every 2x2 block of the screen is one pixel of it: compare each row
        # of pixels with the row above, and each pixel with its left one.
        stride = 3 * width
        for y in range(top, top + SCREEN_H * 2, 2):
            row = pixels[y * stride + 3 * left:y * stride + 3 * (left + 2 * SCREEN_W)]
            below = pixels[(y + 1) * stride + 3 * left:(y + 1) * stride + 3 * (left + 2 * SCREEN_W)]
            self.assertEqual(row, below, f"pixel row {y}")
            self.assertEqual(row[0::6], row[3::6], f"pixel row {y}")
        self.assertEqual(pixels[:stride * top].count(0), stride * top, "the top border is black")


class Ends(WindowTest):
    def test_ctrl_c_is_the_break_key(self):
        window = self.start_first_entry()
        window.key("ctrl+c")
        screen = window.wait_for_row(8, RETURN_PROMPT)
        self.assertEqual(screen.rows[6], "?" + " " + BREAK)
        self.assertEqual(window.answer_return_prompt(), 0)

    def test_sigint_is_the_break_key(self):
        # As the terminal that started the program sends it at its Ctrl+C,
        # or kill -INT: at an entry, after what was typed.
        window = self.start_first_entry()
        window.type("12")
        window.wait_for_row(7, "? 12")
        window.process.send_signal(signal.SIGINT)
        screen = window.wait_for_row(8, RETURN_PROMPT)
        self.assertEqual(screen.rows[6], "? 12" + BREAK)
        # At the return prompt it is a key, as any.
        self.assertEqual(
            window.answer_return_prompt(lambda: window.process.send_signal(signal.SIGINT)), 0)

    def test_sigint_at_the_opening_pause_only_ends_the_pause(self):
        window = self.start()
        window.wait_for_row(1, NOTICE)
        window.process.send_signal(signal.SIGINT)
        screen = window.wait_for_row(7, "?")
        self.assertEqual(screen.rows[0], WELCOME_HEAD + " 0")

    def test_a_sigint_ignored_at_the_start_stays_ignored(self):
        window = self.start_first_entry(sigint_ignored=True)
        window.process.send_signal(signal.SIGINT)
        window.type_line("12")  # after the signal, had it been taken
        window.wait_for_row(8, WRONG_NUMBER)
        self.assertEqual(window.last.rows[6], "? 12")
        window.type("3")
        window.wait_for_row(10, "? 3")
        window.key("ctrl+c")  # the break key all the same
        screen = window.wait_for_row(11, RETURN_PROMPT)
        self.assertEqual(screen.rows[9], "? 3" + BREAK)
        self.assertEqual(window.answer_return_prompt(), 0)

    def test_declining_a_restart_ends_with_status_0(self):
        window = self.start_first_entry()
        self.enter(window, [7, 5, 2, 3])
        window.wait_for(lambda s: s.rows[5] == "?", "the restart question")
        window.type_line("2")
        self.assertEqual(window.wait_for_exit(), 0)

    def test_closing_the_window_ends_at_once_with_status_0(self):
        window = self.start_first_entry()
        window.type("5")
        window.close_window()
        # At once: no key or pause ends it (a wait would not end by itself).
        self.assertEqual(window.wait_for_exit(), 0)
        window.wait_until_window_gone()

    def test_closing_the_window_during_the_opening_pause(self):
        window = self.start()
        window.wait_for_row(1, NOTICE)
        window.close_window()
        self.assertEqual(window.wait_for_exit(), 0)

    def test_break_key_at_the_opening_pause_only_ends_the_pause(self):
        window = self.start()
        window.wait_for_row(1, NOTICE)
        window.key("ctrl+Scroll_Lock")
        window.key("Scroll_Lock")  # the lock back as it was, for the tests that follow
        screen = window.wait_for_row(7, "?")
        self.assertEqual(screen.rows[0], WELCOME_HEAD + " 0")

    def test_without_a_sound_device_the_bell_is_silent(self):
        window = self.start_first_entry({"SDL_AUDIODRIVER": "no-such-driver"})
        window.key("Up", "Up")
        window.type_line("7")
        window.wait_for_row(9, "?")
        self.assertEqual(window.stderr(), "", "the missing sound device was reported")

    def test_missing_font_is_reported_in_a_message_box_too(self):
        window = Window(self.server, BINARY, READER, {"QUORVANDELIX_FONT": "/nonexistent.ttf"})
        self.addCleanup(window.close)
        box = None
        end = time.monotonic() + DEFAULT_DEADLINE
        while box is None and time.monotonic() < end and window.process.poll() is None:
            box = next((w for w, title in top_level_windows(self.server.display)
                        if title == "Quorvandelix cannot start"), None)
            time.sleep(POLL_INTERVAL)
        self.assertIsNotNone(box, "no message box; standard error: " + window.stderr())
        self.assertFalse(window.window_exists(), "the game's window opened")
        self.assertIsNone(window.process.poll(), "the program ended before its box was closed")
        send_delete_window(self.server.display, box)
        self.assertEqual(window.wait_for_exit(), 1)
        self.assertIn("/nonexistent.ttf", window.stderr())
        self.assertEqual(len(window.stderr().splitlines()), 1, window.stderr())

    def test_without_a_display_one_line_and_status_1(self):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR")}
        done = subprocess.run([BINARY], env=environment, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=DEFAULT_DEADLINE)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, "")
        self.assertEqual(done.stderr, "quorvandelix-window: cannot open the window: no display "
                                      "to open the window on (is DISPLAY or WAYLAND_DISPLAY set?)\n")

    def test_a_display_that_cannot_be_reached_is_said_in_one_line(self):
        # A display number with no server behind it.
        number = next(n for n in range(200, 1000)
                      if not os.path.exists(f"/tmp/.X11-unix/X{n}")
                      and not os.path.exists(f"/tmp/.X{n}-lock"))
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER")}
        environment["DISPLAY"] = f":{number}"
        # As for every window: the desktop's libraries under SDL (D-Bus)
        # keep allocations to the end, which a leak report would add.
        environment["ASAN_OPTIONS"] = ":".join(
            filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        done = subprocess.run([BINARY], env=environment, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=DEFAULT_DEADLINE)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, "")
        self.assertEqual(done.stderr, "quorvandelix-window: cannot open the window: the X display "
                                      f"\":{number}\" (DISPLAY) cannot be reached\n")

    def test_the_x_server_going_away_ends_with_status_1_and_one_line(self):
        server = XServer(1024, 768)
        self.addCleanup(server.close)
        window = Window(server, BINARY, READER)
        self.addCleanup(window.close)
        window.find()
        window.wait_for_row(1, NOTICE)
        # The test's own connection goes first: Xlib would end this process
        # too.
        window.capture.close()
        window.capture = None
        server.close()
        self.assertEqual(window.wait_for_exit(), 1)
        self.assertEqual(window.stderr(),
                         "quorvandelix-window: the connection to the X server was lost\n")


def read_png(path):
    """(width, height, RGB bytes) of an 8-bit RGB PNG of unfiltered rows,
    as app/desktop/make_icons.py writes them."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 2), path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    assert all(raw[y * stride] == 0 for y in range(height)), "filtered rows"
    return width, height, b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(height))


def write_png(path, width, height, rgb):
    stride = 3 * width
    pixels = [[rgb[i:i + 3] for i in range(y * stride, (y + 1) * stride, 3)]
              for y in range(height)]
    with open(path, "wb") as f:
        f.write(png(pixels, 1))


class Desktop(WindowTest):
    def test_the_class_is_the_desktop_entrys_and_the_icon_is_the_installed_one(self):
        window = self.start()
        window.wait_for_row(1, NOTICE)
        out = self.server.run("xprop", "-id", window.id, "WM_CLASS").stdout
        with open(os.path.join(DESKTOP, "quorvandelix.desktop")) as f:
            entry = dict(line.strip().split("=", 1) for line in f if "=" in line)
        wm_class = [part.strip().strip('"') for part in out.split("=", 1)[1].split(",")]
        self.assertEqual(wm_class[-1], entry["StartupWMClass"], out)

        # _NET_WM_ICON: width, height, then the pixels as 0xAARRGGBB.
        out = self.server.run("xprop", "-id", window.id, "-notype", "32c", "_NET_WM_ICON").stdout
        self.assertIn("=", out, "no _NET_WM_ICON")
        values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
        width, height, argb = values[0], values[1], values[2:2 + values[0] * values[1]]
        icon_width, icon_height, rgb = read_png(os.path.join(DESKTOP, "icons",
                                                             f"{width}x{height}.png"))
        self.assertEqual((width, height), (icon_width, icon_height))
        expected = [0xFF000000 | rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]
                    for i in range(0, len(rgb), 3)]
        self.assertEqual(argb, expected, "the window's icon differs from the installed icon")

    def test_where_the_cpu_would_draw_opengl_is_never_opened(self):
        # A virtual framebuffer server offers no direct rendering on any
        # machine: OpenGL there is the CPU's, and opening it would cost the
        # whole run a thread per core and a shader cache on the disk. The
        # window's own surface draws instead.
        scratch = tempfile.mkdtemp(prefix="qv-window-home-")
        self.addCleanup(shutil.rmtree, scratch, ignore_errors=True)
        home, cache = os.path.join(scratch, "home"), os.path.join(scratch, "cache")
        os.mkdir(home)
        os.mkdir(cache)
        # Nothing of the caller's that would choose for the program or send
        # a cache elsewhere.
        window = self.start({"HOME": home, "XDG_CACHE_HOME": cache, "SDL_RENDER_DRIVER": None,
                             "LIBGL_ALWAYS_SOFTWARE": None, "MESA_SHADER_CACHE_DIR": None,
                             "MESA_GLSL_CACHE_DIR": None, "MESA_SHADER_CACHE_DISABLE": None,
                             "MESA_GLSL_CACHE_DISABLE": None})
        window.wait_for_row(1, NOTICE)
        with open(f"/proc/{window.process.pid}/maps") as f:
            libraries = {os.path.basename(line.split()[-1]) for line in f if "/" in line}
        opengl = sorted(name for name in libraries
                        if name.startswith(("libGL", "libEGL")) or "_dri.so" in name)
        self.assertEqual(opengl, [], "OpenGL opened")
        window.type("x")
        window.wait_for_row(7, "?")
        written = [os.path.join(top, name) for top, _, names in os.walk(scratch)
                   for name in names]
        self.assertEqual(written, [], "written under HOME or XDG_CACHE_HOME")

    def test_a_screenshot_of_the_first_entry(self):
        # The AppStream metainfo's screenshot: the window at scale 1.
        window = self.start_first_entry()
        width, height, rgb = window.screenshot()
        self.assertEqual((width, height), (SCREEN_W, SCREEN_H))
        folder = os.environ.get("QV_SCREENSHOTS", os.path.join(os.getcwd(), "screenshots"))
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "window.png"), width, height, rgb)
        self.assertEqual(read_png(os.path.join(folder, "window.png")), (width, height, rgb))


class Keys(WindowTest):
    def test_editing_keys_and_the_control_keys_of_the_terminal(self):
        window = self.start_first_entry()
        window.type("abc def")
        window.key("ctrl+Left")
        window.wait_for(lambda s: s.cursor and s.cursor[:2] == (7, 7), "the cursor at d")
        window.key("ctrl+End")
        window.wait_for_row(7, "? abc")
        window.key("ctrl+a", "Insert")
        window.type("x")
        window.wait_for_row(7, "? xabc")
        window.key("ctrl+e", "BackSpace", "ctrl+b", "ctrl+d")
        window.wait_for_row(7, "? xab")
        window.key("ctrl+u")
        window.wait_for_row(7, "?")

    def test_ctrl_z_rings_the_bell_and_suspends_nothing(self):
        window = self.start_first_entry()
        window.type("7")
        window.key("ctrl+z")
        self.assert_bell_rings(window)
        window.key("Return")
        screen = window.wait_for_row(9, "?")
        self.assertEqual(screen.rows[6], "? 7")
        self.assertIsNone(window.process.poll())


    def test_shift_with_the_keypad_types_digits_with_num_lock_off(self):
        # X types nothing for Shift+KP_End with Num Lock off; the PC types 1.
        window = self.start_first_entry()
        window.key("shift+KP_End", "shift+KP_Down", "KP_Left")
        window.wait_for(lambda s: s.rows[6] == "? 12" and s.cursor and s.cursor[:2] == (7, 4),
                        "12 typed, then the cursor left onto the 2")


class Hidden(WindowTest):
    def test_a_hidden_window_does_not_wake_up_and_blinks_again_when_shown(self):
        window = self.start_first_entry()
        # Unmapped, as a window manager does with a minimised window. Once
        # the program has seen it, which a loaded machine may delay, it
        # sleeps: a span of 1.5 s with at most one wake-up, where a blink
        # would wake it every phase.
        self.server.run("xdotool", "windowunmap", "--sync", window.id)
        end = time.monotonic() + DEFAULT_DEADLINE
        while True:
            before = context_switches(window.process.pid)
            time.sleep(1.5)
            woken = context_switches(window.process.pid) - before
            if woken <= 1 or time.monotonic() > end:
                break
        self.assertLessEqual(woken, 1, "the blink goes on while nothing shows")
        self.server.run("xdotool", "windowmap", "--sync", window.id)
        window.find()
        self.assertEqual(self.cursors_seen(window), {(7, 3, "underline"), None},
                         "the cursor does not blink again")


def context_switches(pid):
    """The context switches of all the process's threads so far."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                total += sum(int(line.split()[1]) for line in f
                             if line.startswith(("voluntary_ctxt", "nonvoluntary_ctxt")))
        except FileNotFoundError:
            pass
    return total


class Layouts(WindowTest):
    """The desktop's keyboard layout, set with setxkbmap on the test's own
    X server: AltGr where the layout has it, Alt where it has not."""

    def set_layout(self, *arguments):
        self.server.run("setxkbmap", *arguments)
        self.addCleanup(self.server.run, "setxkbmap", "us")

    def test_altgr_types_its_characters_on_a_german_layout(self):
        self.set_layout("de")
        window = self.start_first_entry()
        # xdotool presses the key that the layout gives ISO_Level3_Shift:
        # Right Alt, which SDL reports as Right Alt.
        window.key("ISO_Level3_Shift+q", "ISO_Level3_Shift+7", "ISO_Level3_Shift+ssharp")
        window.wait_for_row(7, "? @{\\")
        window.key("alt+q")  # Left Alt stays Alt: the bell, no character
        self.assert_bell_rings(window)
        window.type("5")
        window.wait_for_row(7, "? @{\\5")

    def test_right_alt_stays_alt_on_a_us_layout_until_the_layout_changes(self):
        self.set_layout("us")
        window = self.start_first_entry()
        window.key("Alt_R+q")
        self.assert_bell_rings(window)
        window.type("5")
        window.wait_for_row(7, "? 5")
        # A layout with AltGr while the program runs.
        # The server tells the program of the new keymap before the key
        # that follows.
        self.server.run("setxkbmap", "de")
        window.key("ISO_Level3_Shift+q")
        window.wait_for_row(7, "? 5@")

    def test_right_alt_follows_a_switch_of_the_layout_while_the_game_runs(self):
        # Two layouts, the first without AltGr; the German one selected only
        # once the game waits at its entry, and the first again after.
        self.set_layout("-layout", "us,de")
        self.addCleanup(self.server.lock_group, 0)
        window = self.start_first_entry()
        self.server.lock_group(1)
        # Right Alt with Q, 7 and M: @, { and the micro sign, which is 230
        # in the PC's character set.
        self.server.press("RALT+AD01", "RALT+AE07", "RALT+AB07")
        screen = window.wait_for(lambda s: s.codes[6][:6] == [ord("?"), 32, 64, 123, 230, 32],
                                 "? @{\u00b5 typed")
        self.assertEqual(screen.rows[6], "? @{?")
        self.server.lock_group(0)
        self.server.press("RALT+AD01")  # Alt+Q: the bell, no character
        self.assert_bell_rings(window)
        self.server.press("AE05")
        window.wait_for_row(7, "? @{?5")


class SmallDisplay(WindowTest):
    """A 640x480 display: too small for scale 1, so the screen is shrunk,
    smoothed, with every column on it."""

    @classmethod
    def setUpClass(cls):
        cls.server = XServer(640, 480)

    @staticmethod
    def lit_cells(window, area, cells):
        """Which of `cells` ((row, first column, last column), counted from
        1) have a light pixel where the screen stands in `area` (x, y,
        width, height) of the window; and the window's colours."""
        width, height, pixels = window.screenshot()
        x0, y0, w, h = area

        def lit(row, first, last):
            # Clipped to the window: a row above the screen may be outside it.
            top, bottom = (min(max(y0 + (r * CELL_H * h) // SCREEN_H, 0), height)
                           for r in (row - 1, row))
            left, right = (min(max(x0 + (c * CELL_W * w) // SCREEN_W, 0), width)
                           for c in (first - 1, last))
            return any(pixels[3 * (y * width + x):3 * (y * width + x) + 3] != bytes(BLACK)
                       for y in range(top, bottom) for x in range(left, right))

        colours = {pixels[i:i + 3] for i in range(0, len(pixels), 3)}
        return [lit(*cell) for cell in cells], colours

    def start_small(self):
        """The program at its first entry, without reading glyphs (which a
        smoothed screen no longer matches): row 1's notice, then row 2's
        welcome text."""
        window = self.start()
        end = time.monotonic() + DEFAULT_DEADLINE
        while not self.lit_cells(window, (0, 0, *window.geometry()), [(1, 1, 80)])[0][0]:
            self.assertLess(time.monotonic(), end, "no notice")
            time.sleep(POLL_INTERVAL)
        window.type("x")
        end = time.monotonic() + DEFAULT_DEADLINE
        while not self.lit_cells(window, (0, 0, *window.geometry()), [(2, 1, 80)])[0][0]:
            self.assertLess(time.monotonic(), end, "no welcome text")
            time.sleep(POLL_INTERVAL)
        return window

    def assert_whole_screen_in(self, window, area):
        """The text of rows 2 and 3 reaches from column 1 to column 80 within
        `area` of the window, smoothed, with black around it: waits for it
        (a window of a new size is drawn after it has the size)."""
        cells = [(2, 80, 80), (3, 1, 1), (0, 1, 80), (26, 1, 80)]
        end = time.monotonic() + DEFAULT_DEADLINE
        (last, first, above, below), colours = self.lit_cells(window, area, cells)
        while not (last and first and not above and not below and len(colours) > 2) \
                and time.monotonic() < end:
            time.sleep(POLL_INTERVAL)
            (last, first, above, below), colours = self.lit_cells(window, area, cells)
        self.assertTrue(last, "column 80 of row 2 (the s of numbers) is dark")
        self.assertTrue(first, "column 1 of row 3 (the bracket) is dark")
        self.assertFalse(above or below, "light above or below the screen")
        self.assertGreater(len(colours), 2, "not smoothed")

    def test_the_window_starts_on_the_display_with_all_80_columns(self):
        window = self.start_small()
        values = window.placement()
        self.assertEqual((values["WIDTH"], values["HEIGHT"]), (576, 320), "90% of the display")
        self.assertEqual((values["X"], values["Y"]), (32, 80), "centred")
        self.assert_whole_screen_in(window, (0, 0, 576, 320))

    def test_full_screen_without_a_window_manager(self):
        window = self.start_small()
        window.key("alt+Return")
        window.wait_for(lambda s: window.geometry() == (640, 480), "the display's size")
        self.assert_whole_screen_in(window, (0, 62, 640, 355))
        window.key("alt+Return")
        window.wait_for(lambda s: window.geometry() == (576, 320), "the window's size")


class FullScreen(WindowTest):
    def test_alt_enter_twice_gives_back_the_window_unseen_by_the_game(self):
        # Bare Xvfb has no window manager to make a window full screen: the
        # window covers the display itself, drawn at the size it has, and
        # leaving full screen puts the window's size from before back.
        window = self.start_first_entry()
        window.type("4")
        window.wait_for_row(7, "? 4")
        window.key("alt+Return")
        screen = window.wait_for(lambda s: s.scale == 2 and s.rows[6] == "? 4", "full screen")
        self.assertEqual(window.geometry(), (1600, 880))
        self.assertEqual(screen.rows[0], WELCOME_HEAD + " 0")
        window.key("alt+Return")
        window.wait_for(lambda s: window.geometry() == (SCREEN_W, SCREEN_H), "the window's size")
        screen = window.wait_for_row(7, "? 4")
        self.assertEqual(screen.rows[7:], [""] * 18, "Alt+Enter reached the game")
        window.type_line("")
        window.wait_for_row(9, "?")

    def test_the_pointer_hides_in_full_screen_while_the_keyboard_is_used(self):
        window = self.start_first_entry()
        display = self.server.display

        def settles(shows, what):
            end = time.monotonic() + DEFAULT_DEADLINE
            while pointer_shows(display) != shows:
                self.assertLess(time.monotonic(), end, what)
                time.sleep(POLL_INTERVAL)

        self.server.run("xdotool", "mousemove", "600", "400")
        window.type("1")
        window.wait_for_row(7, "? 1")
        self.assertTrue(pointer_shows(display), "the pointer hid in the window")
        window.key("alt+Return")
        window.wait_for(lambda s: window.geometry() == (1600, 880), "full screen")
        window.type("2")
        settles(False, "the pointer shows while typing in full screen")
        self.server.run("xdotool", "mousemove", "650", "420")
        settles(True, "the pointer stays hidden when the mouse moves")
        window.type("3")
        settles(False, "the pointer shows while typing again")
        window.key("alt+Return")
        window.wait_for(lambda s: window.geometry() == (SCREEN_W, SCREEN_H), "the window's size")
        settles(True, "the pointer stays hidden after full screen")
        window.wait_for_row(7, "? 123")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    READER = GlyphReader(load_atlas(os.path.abspath(sys.argv.pop(1))))
    unittest.main(verbosity=2)
