"""DOSBox's emulated VGA (machine=vgaonly, the 9-dot 720x400 text mode) as
the reference for the PC's pixels: VGACELLS.COM (tests/dos/programs)
shows every code, every colour on every background and each cursor shape
the game uses; the same cells are drawn by the rasteriser on the host and
shown by the window program's platform (vga_cells, tests/window), and
compared pixel for pixel, with the colours the VGA's DAC holds and the
cursor's blink.

    python3 tests/dos/vga_reference_test.py build-dos/tests build/tests/vga_cells [-k pattern]

DOSBox draws into a 16-bit surface (5 bits of red, 6 of green, 5 of blue),
so its screenshots are compared with ours cut to those bits; the colours
themselves are compared whole from what the VGA's registers hold
(VGA.DAT). Where DOSBox is not the PC, the difference is named below with
the PC's behaviour, and our pixels are held to the PC's.
"""

import os
import statistics
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]
from dosbox import Batch, DosWindow, Session  # noqa: E402
from x_window import (CELL_H, CELL_W, SCREEN_H, SCREEN_W, Window, WindowCapture,  # noqa: E402
                      WindowGone, XServer, letterbox)

DOS_TOOLS = None
VGA_CELLS = None
DEADLINE = 30.0
POLL = 0.01
# The blink is timed over this many turns of its phase.
TURNS = 12

# The cells of vga_cells.h that the tests name.
COLUMNS = 80
CURSOR_STEPS = [(20, 5, "underline", range(13, 15)), (20, 15, "half block", range(8, 16))]
MARK = (25, 80)
CODES_TOP, CODES_LEFT, CODES_PER_ROW = 2, 9, 64
COLOURS_TOP, COLOURS_LEFT = 7, 9


def host_frame(step, lit):
    """The rasteriser's 720x400 frame (RGB bytes) of the cells with the
    cursor of `step` lit or dark."""
    out = subprocess.run([VGA_CELLS, "frame", str(step), "lit" if lit else "dark"],
                         check=True, capture_output=True).stdout
    header = b"P6\n%d %d\n255\n" % (SCREEN_W, SCREEN_H)
    assert out.startswith(header), out[:20]
    return out[len(header):]


def sixteen_bits(rgb):
    """RGB bytes cut to a 16-bit surface's 5, 6 and 5 bits."""
    cut = bytearray(rgb)
    cut[0::3] = bytes(b & 0xF8 for b in rgb[0::3])
    cut[1::3] = bytes(b & 0xFC for b in rgb[1::3])
    cut[2::3] = bytes(b & 0xF8 for b in rgb[2::3])
    return bytes(cut)


def cell_pixels(rgb, row, column):
    """The 16 lines of 9 pixels of the cell at (row, column), from 1."""
    lines = []
    for y in range(CELL_H):
        at = 3 * (((row - 1) * CELL_H + y) * SCREEN_W + (column - 1) * CELL_W)
        lines.append(rgb[at:at + 3 * CELL_W])
    return lines


def what_is_at(row, column):
    if CODES_TOP <= row < CODES_TOP + 4 and CODES_LEFT <= column < CODES_LEFT + CODES_PER_ROW:
        return f"code {(row - CODES_TOP) * CODES_PER_ROW + column - CODES_LEFT:#04x}"
    if COLOURS_TOP <= row < COLOURS_TOP + 8 and COLOURS_LEFT <= column < COLOURS_LEFT + 48:
        return (f"foreground {(column - COLOURS_LEFT) // 3} on background "
                f"{row - COLOURS_TOP}")
    return "a blank"


def differing_cells(shown, wanted):
    """[(row, column, what, first differing scan line, its dots)] where the
    two frames differ."""
    found = []
    for row in range(1, 26):
        for column in range(1, COLUMNS + 1):
            a, b = cell_pixels(shown, row, column), cell_pixels(wanted, row, column)
            for y in range(CELL_H):
                if a[y] != b[y]:
                    dots = [x for x in range(CELL_W) if a[y][3 * x:3 * x + 3] != b[y][3 * x:3 * x + 3]]
                    found.append((row, column, what_is_at(row, column), y, dots))
                    break
    return found


def report(differences):
    lines = [f"row {r}, column {c} ({what}): scan line {y}, dots {dots}"
             for r, c, what, y, dots in differences[:12]]
    if len(differences) > 12:
        lines.append(f"and {len(differences) - 12} more cells")
    return "\n".join(lines)


def without_ninth_dot(lit, dark, step):
    """The lit frame as DOSBox draws it: the cursor's ninth dot as the
    glyph has it (dosbox.DOSBOX_CURSOR_DOTS), where the VGA's cursor lights
    all nine, the CRT controller's cursor covering the character clock."""
    row, column, _, lines = CURSOR_STEPS[step]
    frame = bytearray(lit)
    for y in lines:
        at = 3 * (((row - 1) * CELL_H + y) * SCREEN_W + (column - 1) * CELL_W + 8)
        frame[at:at + 3] = dark[at:at + 3]
    return bytes(frame)


class Screen:
    """Screenshots of one window (DOSBox's or ours) taken over time,
    cropped to the 720x400 screen at scale 1."""

    def __init__(self, display, find, crop):
        self.capture = WindowCapture(display)
        self.find, self.crop = find, crop

    def take(self):
        try:
            width, height, pixels = self.capture.take(int(self.find(False)))
        except WindowGone:
            width, height, pixels = self.capture.take(int(self.find(True)))
        return time.monotonic(), self.crop(width, height, pixels)

    def close(self):
        self.capture.close()


def phases(screen, step, lit, dark, deadline=DEADLINE, turns=0):
    """Screenshots until the cursor of `step` has been seen lit and dark
    (and its phase has turned `turns` times): {"lit": frame, "dark":
    frame}, the moments the phase was seen to turn (midway between the
    screenshots before and after), and the frames that were neither."""
    row, column, _, _ = CURSOR_STEPS[step]
    lit_cell, dark_cell = cell_pixels(lit, row, column), cell_pixels(dark, row, column)
    seen, turned, strays = {}, [], []
    last = None
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        before = time.monotonic()
        at, frame = screen.take()
        if frame is None:
            time.sleep(POLL)
            continue
        cell = cell_pixels(frame, row, column)
        phase = "lit" if cell == lit_cell else "dark" if cell == dark_cell else None
        if phase is None:
            strays.append(frame)
            if len(strays) > 3:
                break
        else:
            seen.setdefault(phase, frame)
            if last is not None and phase != last[1]:
                turned.append((last[0] + at) / 2)
            last = (before, phase)
            if len(seen) == 2 and len(turned) >= turns:
                break
        time.sleep(POLL)
    return seen, turned, strays


def half_period(turned):
    """The median time between turns of the phase, in ms."""
    return 1000 * statistics.median(b - a for a, b in zip(turned, turned[1:]))


class DosBoxVga(unittest.TestCase):
    """VGACELLS.COM in DOSBox's window against the rasteriser's frames."""

    @classmethod
    def setUpClass(cls):
        # Each is closed after the tests, or when setting up fails on the
        # way (unittest then runs no tearDownClass).
        cls.server = XServer(1024, 768)
        cls.addClassCleanup(cls.server.close)
        cls.session = Session()
        cls.addClassCleanup(cls.session.close)
        cls.session.copy("VGACELLS.COM", os.path.join(DOS_TOOLS, "VGACELLS.COM"))
        batch = Batch().run("CELLS", "VGACELLS")
        cls.dosbox = DosWindow(cls.session, cls.server, batch, None)
        cls.addClassCleanup(cls.dosbox.close)
        cls.dosbox.find()

        def find(again):
            return cls.dosbox.find() if again or cls.dosbox.id is None else cls.dosbox.id

        def crop(width, height, pixels):
            # DOSBox opens at 640x400 and takes the text mode's size once
            # the mode is set.
            return pixels if (width, height) == (SCREEN_W, SCREEN_H) else None

        cls.screen = Screen(cls.server.display, find, crop)
        cls.addClassCleanup(cls.screen.close)
        cls.frames = {}
        cls.failure = None
        try:
            cls.take_steps()
        except AssertionError as error:
            cls.failure = error

    @classmethod
    def take_steps(cls):
        """Both phases of each step's cursor; the first step's timed."""
        end = time.monotonic() + DEADLINE
        mark = 3 * ((MARK[0] * CELL_H - 1) * SCREEN_W + MARK[1] * CELL_W - 1)
        while True:
            _, frame = cls.screen.take()
            if frame is not None and frame[mark:mark + 3] != b"\0\0\0":
                break
            assert time.monotonic() < end, "VGACELLS's screen did not show"
            assert cls.session.process.poll() is None, cls.session.dosbox_log()
            time.sleep(POLL)
        for step in range(len(CURSOR_STEPS)):
            lit, dark = host_frame(step, True), host_frame(step, False)
            wanted = {"lit": sixteen_bits(without_ninth_dot(lit, dark, step)),
                      "dark": sixteen_bits(dark)}
            seen, turned, strays = phases(cls.screen, step, wanted["lit"], wanted["dark"],
                                          turns=TURNS if step == 0 else 0)
            cls.frames[step] = (wanted, seen, turned, strays)
            cls.dosbox.key("space")
        cls.statuses = cls.dosbox.wait_for_exit()

    def setUp(self):
        if self.failure is not None:
            raise self.failure

    def test_the_dac_holds_our_palette(self):
        """The 16 colours as the mode's palette registers and DAC give
        them, each 6-bit level at its share of 255 (a DAC's full scale)."""
        data = self.session.read("VGA.DAT")
        self.assertEqual(len(data), 64, "VGA.DAT: 4 bytes for each of 16 colours")
        vga = ["%02x%02x%02x" % tuple(round(level * 255 / 63) for level in data[4 * i + 1:4 * i + 4])
               for i in range(16)]
        ours = subprocess.run([VGA_CELLS, "palette"], check=True, capture_output=True,
                              text=True).stdout.split()
        wrong = [f"colour {i}: ours {ours[i]}, the VGA's {vga[i]} (DAC {data[4 * i]})"
                 for i in range(16) if ours[i] != vga[i]]
        self.assertEqual(wrong, [])

    def test_every_cell_and_each_cursor_as_the_rasteriser_draws_it(self):
        for step, (wanted, seen, _, strays) in self.frames.items():
            shape = CURSOR_STEPS[step][2]
            with self.subTest(cursor=shape):
                shown = seen.get("dark") or (strays[0] if strays else None)
                self.assertIsNotNone(shown, f"no screenshot of the {shape}'s step")
                differing = differing_cells(shown, wanted["dark"])
                self.assertEqual(differing, [],
                                 f"the cells with the {shape} dark, DOSBox against ours:\n"
                                 + report(differing))
                self.assertFalse(strays, strays and f"the {shape}'s cell neither lit nor dark:\n"
                                 + report(differing_cells(strays[0], wanted["lit"])))
                self.assertIn("lit", seen, f"the {shape} never lit")
                # The ninth dot: DOSBox's, not the PC's (without_ninth_dot).
                differing = differing_cells(seen["lit"], wanted["lit"])
                self.assertEqual(differing, [], report(differing))
        self.assertEqual(self.statuses, {"CELLS": "0"})

    def test_the_cursor_blinks_at_our_half_period(self):
        _, _, turned, _ = self.frames[0]
        self.assertGreaterEqual(len(turned), TURNS, "the cursor's phase turns seen")
        ours = int(subprocess.run([VGA_CELLS, "blink"], check=True, capture_output=True,
                                  text=True).stdout)
        measured = half_period(turned)
        print(f"DOSBox's cursor: {measured:.0f} ms a phase over {len(turned)} turns; "
              f"ours {ours} ms", file=sys.stderr)
        # 16 frames at 70 Hz; a screenshot's moment is known to a few
        # tens of ms, more on a loaded machine.
        self.assertLess(abs(measured - ours), 0.25 * ours)


class WindowProgram(unittest.TestCase):
    """The window program's platform (vga_cells window) at scale 1 against
    the rasteriser's frames, whole colours: what DOSBox was compared with."""

    def test_its_frames_are_the_rasterisers(self):
        server = XServer(1024, 768)
        self.addCleanup(server.close)
        window = Window(server, [VGA_CELLS, "window"], None)
        self.addCleanup(window.close)
        window.find()

        def find(again):
            return window.find() if again else window.id

        def crop(width, height, pixels):
            scale, left, top = letterbox(width, height)
            if scale != 1:
                return None
            stride = 3 * width
            return b"".join(pixels[(top + y) * stride + 3 * left:][:3 * SCREEN_W]
                            for y in range(SCREEN_H))

        screen = Screen(server.display, find, crop)
        self.addCleanup(screen.close)
        for step, (_, _, shape, _) in enumerate(CURSOR_STEPS):
            lit, dark = host_frame(step, True), host_frame(step, False)
            seen, turned, strays = phases(screen, step, lit, dark, turns=TURNS if step == 0 else 0)
            with self.subTest(cursor=shape):
                self.assertFalse(strays, strays and report(differing_cells(strays[0], dark)))
                self.assertEqual(sorted(seen), ["dark", "lit"], f"the {shape}'s phases")
                for phase, wanted in (("lit", lit), ("dark", dark)):
                    differing = differing_cells(seen[phase], wanted)
                    self.assertEqual(differing, [], f"the cells with the {shape} {phase}, "
                                     "the window against the rasteriser:\n" + report(differing))
                if step == 0:
                    measured = half_period(turned)
                    print(f"the window's cursor: {measured:.0f} ms a phase", file=sys.stderr)
                    ours = int(subprocess.run([VGA_CELLS, "blink"], check=True,
                                              capture_output=True, text=True).stdout)
                    self.assertLess(abs(measured - ours), 0.25 * ours)
            window.key("space")
        self.assertEqual(window.wait_for_exit(), 0)


if __name__ == "__main__":
    DOS_TOOLS = os.path.abspath(sys.argv.pop(1))
    VGA_CELLS = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
