#!/usr/bin/env python3
"""The window program's figures, each beside the terminal program's.

    bench/window_figures.py BUILD_DIR [--idle-seconds 5] [--keys 50] [--burst 10000]
                            [--program PATH]

Starts a private X server (Xvfb, 3000x1700, no window manager), runs
BUILD_DIR/quorvandelix-window on it (or PATH) and measures: the CPU and
the wake-ups while it waits at the opening pause, and at an entry with the
window at scale 1, 2 and 4 and while it is hidden (unmapped: what a window
manager does to a minimised window), from /proc/PID/task/*/schedstat and
the context-switch counts of every thread; at each scale the time from a
key event sent to the X server (XTest) to the echo's pixels in the window
(polled with XGetImage on the cell where it shows), and the time from the
last key of a burst (digits and Backspace at 1,000 keys a second) until
the program is idle again; and, with BUILD_DIR/bench/window_frame_bench,
the time to draw a full frame and a blink phase. The terminal program's
figures beside them come from BUILD_DIR/bench/terminal_idle_latency in the
same run.

Before those, the cost of starting (--starts times, each on a fresh
server): the time from the program's start to its window mapped (the
server's MapNotify) and to its first frame shown (the window's pixels no
longer all black), and a second after that first frame, its resident
memory (VmRSS, and the peak VmHWM) and its threads; and whether it wrote a
cache (Mesa's shader cache among others) under the fresh HOME and
XDG_CACHE_HOME that each start is given.
"""

import argparse
import ctypes
import ctypes.util
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "e2e"))
from x_window import WindowCapture, XServer, libx11  # noqa: E402


def threads_of(pid):
    return os.listdir(f"/proc/{pid}/task")


def cpu_and_switches(pid):
    """(nanoseconds on a CPU, context switches) of all the process's threads."""
    cpu = switches = 0
    for task in threads_of(pid):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                cpu += int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass
    return cpu, switches


def status_of(pid):
    """The fields of /proc/PID/status that the start figures take, in kB."""
    found = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            name, _, value = line.partition(":")
            if name in ("VmRSS", "VmHWM", "Threads"):
                found[name] = int(value.split()[0])
    return found


def files_under(directory):
    return [os.path.relpath(os.path.join(top, name), directory)
            for top, _, names in os.walk(directory) for name in names]


def start_once(binary, settle=1.0):
    """One start of the program on a server of its own, with a HOME and an
    XDG_CACHE_HOME of its own: (ms to the window mapped, ms to its first
    frame, /proc status a while after, files written under the cache
    directories)."""
    server = XServer(1280, 1024)
    scratch = tempfile.mkdtemp(prefix="qv-window-start-")
    try:
        x11 = libx11()
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        display = x11.XOpenDisplay(server.display.encode())
        x11.XSelectInput(display, x11.XDefaultRootWindow(display), 1 << 19)  # SubstructureNotify
        x11.XSync(display, 0)
        home, cache = os.path.join(scratch, "home"), os.path.join(scratch, "cache")
        os.mkdir(home)
        os.mkdir(cache)
        env = {k: v for k, v in os.environ.items() if not k.startswith("MESA_SHADER_CACHE")}
        env.update(DISPLAY=server.display, SDL_AUDIODRIVER="dummy", HOME=home,
                   XDG_CACHE_HOME=cache)
        started = time.perf_counter()
        program = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL)
        try:
            event = (ctypes.c_long * 24)()
            window = None
            end = time.monotonic() + 10
            while window is None and time.monotonic() < end:
                if x11.XPending(display) == 0:
                    time.sleep(0.0002)
                    continue
                x11.XNextEvent(display, event)
                if ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0] == 19:  # MapNotify
                    window = event[5]  # XMapEvent's window
            mapped = time.perf_counter()
            if window is None:
                raise RuntimeError("the window was not mapped")
            capture = WindowCapture(server.display)
            try:
                while time.monotonic() < end:
                    try:
                        _, _, rgb = capture.take(window)
                    except AssertionError:  # not yet drawable
                        continue
                    if rgb.count(0) != len(rgb):
                        break
            finally:
                capture.close()
            drawn = time.perf_counter()
            time.sleep(settle)
            status = status_of(program.pid)
        finally:
            program.kill()
            program.wait()
        x11.XCloseDisplay(display)
        written = files_under(cache) + [os.path.join("~", f) for f in files_under(home)]
        return ((mapped - started) * 1e3, (drawn - started) * 1e3, status, written)
    finally:
        server.close()
        shutil.rmtree(scratch, ignore_errors=True)


def start_figures(binary, starts):
    runs = [start_once(binary) for _ in range(starts)]
    mapped = sorted(r[0] for r in runs)
    drawn = sorted(r[1] for r in runs)
    status = [r[2] for r in runs]
    written = sorted({f for r in runs for f in r[3]})
    return {
        "mapped": (statistics.median(mapped), mapped[0], mapped[-1]),
        "drawn": (statistics.median(drawn), drawn[0], drawn[-1]),
        "rss": statistics.median(s["VmRSS"] for s in status) / 1024,
        "peak": statistics.median(s["VmHWM"] for s in status) / 1024,
        "threads": max(s["Threads"] for s in status),
        "written": written,
    }


def idle(pid, seconds):
    """(% of a core, wake-ups a second) over `seconds`."""
    cpu0, sw0 = cpu_and_switches(pid)
    time.sleep(seconds)
    cpu1, sw1 = cpu_and_switches(pid)
    return 100 * (cpu1 - cpu0) / 1e9 / seconds, (sw1 - sw0) / seconds


class X:
    """The few Xlib and XTest calls that the latency needs: libX11 as
    x_window.py declares it, with the keysym calls and XTest added."""

    def __init__(self, display_name):
        self.x11 = libx11()
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x11, xtst = self.x11, self.xtst
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                           ctypes.c_ulong]
        self.display = x11.XOpenDisplay(display_name.encode())

    def keycode(self, name):
        return self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))

    def key(self, code, down):
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x11.XFlush(self.display)

    def cell(self, window, row, column, scale=1):
        """The pixels of one 9x16 cell of a window whose screen fills it at
        `scale`, as bytes."""
        image = self.x11.XGetImage(self.display, window, (column - 1) * 9 * scale,
                                   (row - 1) * 16 * scale, 9 * scale, 16 * scale,
                                   0xFFFFFFFF, 2)  # ZPixmap
        data = image.contents.data
        pixels = ctypes.string_at(data, 9 * 16 * 4 * scale * scale)
        self.x11.XFree(data)
        self.x11.XFree(image)
        return pixels


def latency(x, window, keys, scale=1):
    """Microseconds from each key's press to its echo on the screen: a digit
    typed at column 3 of row 7, then erased with Backspace."""
    digit, backspace = x.keycode("5"), x.keycode("BackSpace")
    blank = x.cell(window, 7, 3, scale)
    samples = []

    def until_changed(before, limit=2.0):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            now = x.cell(window, 7, 3, scale)
            if now != before:
                return now
        raise RuntimeError("no echo")

    for _ in range(keys):
        # The cursor blinks on the same cell: wait for a settled look.
        time.sleep(0.05)
        before = x.cell(window, 7, 3, scale)
        start = time.perf_counter()
        x.key(digit, True)
        shown = until_changed(before)
        samples.append((time.perf_counter() - start) * 1e6)
        x.key(digit, False)
        del shown
        time.sleep(0.05)
        x.key(backspace, True)
        x.key(backspace, False)
        time.sleep(0.1)
    del blank
    return samples


def burst(x, pid, keys, rate=1000.0):
    """Seconds from the last key of a burst (a digit and Backspace by
    turns, `rate` keys a second) until the program is idle: the first
    0.1 s after it in which it used under 2 ms of CPU. Gives up after 60 s."""
    codes = [x.keycode("5"), x.keycode("BackSpace")]
    start = time.perf_counter()
    for i in range(keys):
        due = start + i / rate
        while time.perf_counter() < due:
            pass
        x.key(codes[i % 2], True)
        x.key(codes[i % 2], False)
    last = time.perf_counter()
    cpu, _ = cpu_and_switches(pid)
    while time.perf_counter() - last < 60:
        time.sleep(0.1)
        now, _ = cpu_and_switches(pid)
        if now - cpu < 2e6:
            return time.perf_counter() - 0.1 - last
        cpu = now
    return float("inf")


def terminal_figures(build, seconds):
    tool = os.path.join(build, "bench", "terminal_idle_latency")
    program = os.path.join(build, "quorvandelix")
    env = dict(os.environ, TERM="xterm", LC_ALL="C.UTF-8")
    out = subprocess.run([tool, program, str(seconds), "--"], env=env, capture_output=True,
                         text=True, check=True).stdout
    figures = {}
    for name, pattern in {"idle_pause": r"opening pause.*?: ([\d.]+) %",
                          "wakes_pause": r"opening pause.*?([\d.]+) wake-ups a second",
                          "idle_entry": r"at an entry.*?: ([\d.]+) %",
                          "wakes_entry": r"at an entry.*?([\d.]+) wake-ups a second",
                          "latency": r"typed at an entry:\s+median\s+([\d.]+) us"}.items():
        match = re.search(pattern, out)
        figures[name] = float(match.group(1)) if match else float("nan")
    return figures


def frame_figures(build, display):
    out = subprocess.run([os.path.join(build, "bench", "window_frame_bench"), "300"],
                         env=dict(os.environ, DISPLAY=display), capture_output=True, text=True,
                         check=True).stdout
    found = {}
    for line in out.splitlines():
        match = re.match(r"(.*): median ([\d.]+) us, p90 ([\d.]+) us", line)
        if match:
            found[match.group(1)] = (float(match.group(2)), float(match.group(3)))
        elif line.startswith("renderer:"):
            found["renderer"] = line.split(":", 1)[1].strip()
    return found


def resize(server, window, scale):
    server.run("xdotool", "windowmove", str(window), "0", "0")
    server.run("xdotool", "windowsize", str(window), str(720 * scale), str(400 * scale))
    time.sleep(1)


def verdict(met, target):
    return f"{target}: {'met' if met else 'MISSED'}"


def shorten(files):
    """The directories written, each once (a cache holds many files)."""
    tops = set()
    for f in files:
        parts = f.split(os.sep)
        keep = 2 if parts[0] == "~" else 1
        tops.add(os.sep.join(parts[:keep]) + (os.sep if len(parts) > keep else ""))
    return sorted(tops)


def table(header, rows):
    cells = [header] + rows
    widths = [max(len(r[i]) for r in cells) for i in range(len(header))]
    for n, row in enumerate(cells):
        print("| " + " | ".join(c.ljust(w) for c, w in zip(row, widths)) + " |")
        if n == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--idle-seconds", type=float, default=5)
    parser.add_argument("--keys", type=int, default=50)
    parser.add_argument("--burst", type=int, default=10000)
    parser.add_argument("--starts", type=int, default=5)
    parser.add_argument("--program", help="the window program to measure (default: the build's)")
    parser.add_argument("--start-only", action="store_true",
                        help="only the cost of starting: no idle, latency or frame figures")
    args = parser.parse_args()
    build = os.path.abspath(args.build_dir)
    binary = args.program or os.path.join(build, "quorvandelix-window")
    scales = (1, 2, 4)

    start = start_figures(binary, args.starts)
    start_rows = [
        (f"resident memory a second after the first frame (VmRSS; median of {args.starts})",
         f"{start['rss']:.1f} MB", verdict(start["rss"] <= 30, "≤ 30 MB")),
        ("peak resident memory by then (VmHWM)", f"{start['peak']:.1f} MB", "—"),
        ("threads", f"{start['threads']}", verdict(start["threads"] <= 3, "≤ 3")),
        ("start to window mapped (median, min–max)",
         "{:.0f} ms ({:.0f}–{:.0f})".format(*start["mapped"]), "—"),
        ("start to first frame shown (median, min–max)",
         "{:.0f} ms ({:.0f}–{:.0f})".format(*start["drawn"]), "—"),
        ("files written under a fresh HOME and XDG_CACHE_HOME",
         ", ".join(shorten(start["written"])) or "none", verdict(not start["written"], "none")),
    ]
    if args.start_only:
        table(("Start", "Window program", "Target"), start_rows)
        return

    server = XServer(3000, 1700)
    try:
        env = dict(os.environ, DISPLAY=server.display, SDL_AUDIODRIVER="dummy")
        program = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL)
        try:
            window = None
            end = time.monotonic() + 10
            while window is None and time.monotonic() < end:
                found = server.run("xdotool", "search", "--onlyvisible", "--name",
                                   "^Quorvandelix$", check=False).stdout.split()
                window = int(found[0]) if found else None
                time.sleep(0.05)
            server.run("xdotool", "windowfocus", "--sync", str(window))
            resize(server, window, 1)
            pause = idle(program.pid, args.idle_seconds)
            server.run("xdotool", "key", "x")
            time.sleep(1)
            x = X(server.display)
            at = {}
            for scale in scales:
                resize(server, window, scale)
                entry = idle(program.pid, args.idle_seconds)
                keys = latency(x, window, args.keys, scale)
                absorbed = burst(x, program.pid, args.burst)
                at[scale] = (entry, keys, absorbed)
            resize(server, window, 1)
            server.run("xdotool", "windowunmap", "--sync", str(window))
            time.sleep(1)
            hidden = idle(program.pid, args.idle_seconds)
            server.run("xdotool", "windowmap", "--sync", str(window))
            threads = len(threads_of(program.pid))
        finally:
            program.kill()
            program.wait()
        frames = frame_figures(build, server.display)
    finally:
        server.close()
    terminal = terminal_figures(build, args.idle_seconds)

    def median(samples):
        return statistics.median(samples)

    cpu1, lat1 = at[1][0][0], median(at[1][1])
    rows = [
        ("idle CPU at the opening pause (% of a core)", f"{pause[0]:.2f} %",
         f"{terminal['idle_pause']:.2f} %", verdict(pause[0] < 1, "< 1 %")),
        ("wake-ups a second at the opening pause", f"{pause[1]:.1f}",
         f"{terminal['wakes_pause']:.1f}", verdict(pause[1] <= 10.5, "≤ about 10")),
    ]
    for scale in scales:
        (cpu, wakes), keys, absorbed = at[scale]
        lat = median(keys)
        rows += [
            (f"scale {scale}: idle CPU at an entry, cursor blinking", f"{cpu:.2f} %",
             f"{terminal['idle_entry']:.2f} %" if scale == 1 else "—",
             verdict(cpu <= 1.5 * cpu1, "≤ 1.5 × scale 1") if scale > 1 else "< 1 %: "
             + ("met" if cpu < 1 else "MISSED")),
            (f"scale {scale}: wake-ups a second at an entry", f"{wakes:.1f}",
             f"{terminal['wakes_entry']:.1f}" if scale == 1 else "—", "—"),
            (f"scale {scale}: key-to-frame latency (median of {len(keys)} / p90)",
             f"{lat:.0f} / {sorted(keys)[len(keys) * 9 // 10]:.0f} µs",
             f"{terminal['latency']:.0f} µs (key to screen)" if scale == 1 else "—",
             verdict(lat <= 1.5 * lat1, "≤ 1.5 × scale 1") if scale > 1 else "—"),
            (f"scale {scale}: {args.burst} keys at 1,000 a second, idle again after",
             f"{absorbed:.2f} s" if absorbed >= 0.1 else "< 0.1 s", "—",
             verdict(absorbed <= 2, "≤ 2 s")),
        ]
    rows += [
        ("hidden (unmapped): idle CPU at an entry", f"{hidden[0]:.2f} %", "—", "—"),
        ("hidden (unmapped): wake-ups a second at an entry", f"{hidden[1]:.1f}", "—",
         verdict(hidden[1] < 0.5, "none")),
    ]
    for what, med_p90 in frames.items():
        if what != "renderer":
            med, p90 = med_p90
            rows.append((f"{what} (median / p90)", f"{med:.0f} / {p90:.0f} µs", "—", "—"))

    table(("Start", "Window program", "Target"), start_rows)
    print()
    table(("Figure", "Window program", "Terminal program", "Target"), rows)
    print()
    print(f"Xvfb 3000x1700, SDL renderer {frames.get('renderer', '?')}, {threads} threads in the "
          "window program; the terminal program on a pseudo-terminal of 80x25, TERM=xterm.")


if __name__ == "__main__":
    main()
