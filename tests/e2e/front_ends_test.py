"""One scripted game played on every front end at hand: the terminal
program in a tmux pane, the window program on Xvfb, the web page in
Chromium and the MS-DOS program in DOSBox (on an Xvfb of its own). At
every wait for a key the 25 rows and the cursor (where it is, its shape,
or that it is hidden) are read back from each, and the front ends must
agree on every one.

    python3 tests/e2e/front_ends_test.py --terminal build/quorvandelix \
        [--window build/quorvandelix-window] [--glyph-dump build/tests/glyph_dump] \
        [--web-site build-web/site] [--dos build-dos/QUORVAND.COM --dos-programs build-dos/tests]

A front end whose program or tools are missing is skipped and named; with
fewer than two there is nothing to compare, and the test is skipped (77).
They play at the same time, each its own copy of the game.
"""

import argparse
import json
import os
import re
import select
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from game_text import (BREAK, LABELS, LOST, NOTICE, RESTART, RETURN_PROMPT,  # noqa: E402
                       RETURN_PROMPT_PAUSE, SECRETS, TRY_LINE, WELCOME_HEAD, WON, WRONG_NUMBER,
                       number)

DEADLINE = 20.0
POLL = 0.03
# Longer than a whole blink (114 ms lit, 114 ms dark): a cursor not seen in
# this time is hidden.
BLINK_LOOK = 0.6

# --- the script --------------------------------------------------------

# The keys, by front end: tmux key names, xdotool key names, playwright key
# names, xdotool key names for DOSBox. A key that is not here is typed as
# characters. Ctrl+Break is Ctrl+\ on the terminal, which has none; in
# DOSBox, whose keyboard BIOS has no Ctrl+Break, it is Ctrl+Scroll Lock
# through BREAKKEY.COM, which does what the PC BIOS does for it.
ENTER, INSERT, CTRL_LEFT, BREAK_KEY = "Enter", "Insert", "Ctrl+Left", "Ctrl+C"
CTRL_BREAK = "Ctrl+Break"
KEYS = {
    ENTER: {"terminal": "Enter", "window": "Return", "page": "Enter", "dos": "Return"},
    INSERT: {"terminal": "IC", "window": "Insert", "page": "Insert", "dos": "Insert"},
    CTRL_LEFT: {"terminal": "C-Left", "window": "ctrl+Left", "page": "Control+ArrowLeft",
                "dos": "ctrl+Left"},
    BREAK_KEY: {"terminal": "C-c", "window": "ctrl+c", "page": "Control+c", "dos": "ctrl+c"},
    CTRL_BREAK: {"terminal": "C-\\", "window": "ctrl+Pause", "page": "Control+Pause",
                 "dos": "ctrl+Scroll_Lock"},
}


class Step:
    """Keys sent after `pause` seconds; then the front end is read until
    `ready(rows, cursor)` holds and the screen stays: that is its state at
    this wait for a key."""

    def __init__(self, name, keys, ready, pause=0.0):
        self.name, self.keys, self.ready, self.pause = name, keys, ready, pause


def rows_read(expected):
    """Ready when each row (counted from 1) reads as given."""
    return lambda rows, cursor: all(rows[r - 1] == text for r, text in expected.items())


def cursor_at(row, column, shape):
    return lambda rows, cursor: cursor == (row, column, shape)


def prompt_after(label):
    """Ready when the last row with text is an empty entry under `label`."""
    def ready(rows, cursor):
        filled = [i for i, r in enumerate(rows) if r]
        return len(filled) >= 2 and rows[filled[-1]] == "?" and rows[filled[-1] - 1] == label
    return ready


def ended(rows, cursor):
    return True


def entries(values, labels_after):
    return [Step(f"entry {value}", [str(value), ENTER], prompt_after(label))
            for value, label in zip(values, labels_after)]


def the_game():
    """Ctrl+Break ending the opening pause, a refused entry, an edit with
    Ins and Ctrl+Left, a win, a restart, a loss, another restart, a break
    with Ctrl+C and its return prompt."""
    steps = [
        Step("the opening notice", [], rows_read({1: NOTICE})),
        Step("the welcome after Ctrl+Break", [CTRL_BREAK],
             rows_read({1: WELCOME_HEAD + number(0).rstrip(), 7: "?"})),
        Step("a refused entry", ["12", ENTER], rows_read({8: WRONG_NUMBER, 10: "?"})),
        Step("a digit typed", ["1"], rows_read({10: "? 1"})),
        Step("Ctrl+Left to its start", [CTRL_LEFT], cursor_at(10, 3, "underline")),
        Step("Ins: insert mode", [INSERT], cursor_at(10, 3, "half-block")),
        Step("two blanks inserted", ["  "], rows_read({10: "?   1"})),
        Step("the edited entry taken", [ENTER], rows_read({11: LABELS[1], 12: "?"})),
    ]
    steps += entries([2, 3], LABELS[2:])
    steps.append(Step("the first try's last entry", ["4", ENTER],
                      rows_read({18: TRY_LINE + number(7).rstrip(), 20: "?"})))
    steps += entries(SECRETS[0][:3], LABELS[1:])
    steps.append(Step("the win", [str(SECRETS[0][3]), ENTER],
                      rows_read({1: WON[0], 5: RESTART, 6: "?"})))
    steps.append(Step("a restart", ["1", ENTER],
                      rows_read({1: WELCOME_HEAD + number(1).rstrip(), 7: "?"})))
    # Eight wrong tries against the second secret.
    wrong = [0, 1, 4, 6]
    assert wrong != SECRETS[1]
    for attempt in range(8):
        last = attempt == 7
        steps += entries(wrong[:3], LABELS[1:])
        steps.append(Step("the loss" if last else f"try {attempt + 1} ends", ["6", ENTER],
                          rows_read({1: LOST[0], 5: RESTART, 6: "?"}) if last
                          else prompt_after(LABELS[0])))
    steps += [
        Step("another restart", ["1", ENTER],
             rows_read({1: WELCOME_HEAD + number(0).rstrip(), 7: "?"})),
        Step("typed before the break", ["12"], rows_read({7: "? 12"})),
        Step("the break", [BREAK_KEY], rows_read({7: "? 12" + BREAK, 8: RETURN_PROMPT})),
        Step("the end", ["k"], ended, pause=RETURN_PROMPT_PAUSE),
    ]
    return steps


# --- the front ends ----------------------------------------------------

class FrontEnd:
    """One program played through the script. `read()` gives (rows,
    cursor): 25 rows without trailing blanks, the cursor as (row, column,
    shape) or None where hidden. After the last step `finish()` gives the
    exit status and the screen left behind (None where none is left)."""

    name = ""
    blinks = False
    # How long to look for a blinking cursor before it counts as hidden.
    blink_look = BLINK_LOOK
    # Whether a frame can show the screen half changed (the cells of an
    # edit without the cursor's move).
    torn_frames = False
    # How long the screen must stay as it is to count as settled.
    steady = POLL

    def send(self, key):
        """Presses a key of KEYS by this front end's name for it; types any other text."""
        if key in KEYS:
            self.press(KEYS[key][self.name])
        else:
            self.type(key)

    def press(self, name):
        """Presses the key that this front end's driver calls `name`."""
        raise NotImplementedError

    def type(self, text):
        """Types the characters as they are."""
        raise NotImplementedError

    def read(self):
        raise NotImplementedError

    def finish(self):
        raise NotImplementedError

    def close(self):
        pass


# The cursor's shape in the terminal's last DECSCUSR: the terminal's own
# default (0) stands for the shape the program started with, the underline.
TERMINAL_SHAPES = {"0": "underline", "1": "half-block", "2": "half-block", "3": "underline",
                   "4": "underline"}
DECSCUSR = re.compile(rb"\x1b\[([0-9]*) q")


class TerminalFrontEnd(FrontEnd):
    name = "terminal"
    # The shapes reach their file a moment after the screen changes.
    steady = 0.1

    def __init__(self, binary, width=80, height=25, stdin=None):
        """The program in a pane of `width` by `height`; its standard input
        the file `stdin` where given, the pane's keyboard otherwise."""
        from tmux_pane import Pane
        # The program starts once the pane's output is piped to a file: its
        # cursor shapes are read from there (tmux shows no shape).
        self.scratch = tempfile.mkdtemp(prefix="qv-three-")
        go = os.path.join(self.scratch, "go")
        self.output = os.path.join(self.scratch, "output")
        redirect = f" < {shlex.quote(stdin)}" if stdin else ""
        self.pane = Pane(f"while [ ! -e {shlex.quote(go)} ]; do sleep 0.01; done; "
                         f"exec {shlex.quote(binary)}{redirect}", width=width, height=height)
        self.pane._tmux("pipe-pane", "-O", "-t", "e2e", f"cat >> {shlex.quote(self.output)}")
        open(go, "w").close()
        # How far the output has been read, the bytes from its last escape
        # on (a sequence that may be cut short), and the last shape seen.
        self.read_to, self.pending, self.last_shape = 0, b"", "underline"

    def press(self, name):
        self.pane.send(name)

    def type(self, text):
        self.pane.type(text)

    def shape(self):
        try:
            with open(self.output, "rb") as f:
                f.seek(self.read_to)
                new = f.read()
        except FileNotFoundError:
            new = b""
        self.read_to += len(new)
        data = self.pending + new
        codes = DECSCUSR.findall(data)
        if codes:
            self.last_shape = TERMINAL_SHAPES.get(codes[-1].decode() or "0")
        escape = data.rfind(b"\x1b")
        self.pending = data[escape:] if escape >= 0 and len(data) - escape < 8 else b""
        return self.last_shape

    def read(self):
        # Characters outside printable ASCII read as "?", as on the window.
        rows = ["".join(c if " " <= c <= "~" else "?" for c in r) for r in self.pane.rows()]
        cursor, shows = self.pane.cursor_state()
        if not shows:
            return rows, None
        return rows, cursor + (self.shape(),)

    def finish(self):
        status = self.pane.wait_for_exit()
        return status, self.read()

    def close(self):
        self.pane.close()
        shutil.rmtree(self.scratch, ignore_errors=True)


class WindowFrontEnd(FrontEnd):
    name = "window"
    blinks = True

    def __init__(self, server, binary, reader):
        from x_window import Window
        self.window = Window(server, binary, reader)
        self.window.find()

    def press(self, name):
        self.window.key(name)

    def type(self, text):
        self.window.type(text)

    def read(self):
        screen = self.window.screen()
        cursor = screen.cursor
        if cursor is not None:
            cursor = cursor[:2] + ({"block": "half-block"}.get(cursor[2], cursor[2]),)
        return list(screen.rows), cursor

    def finish(self):
        # The window goes with the program: no screen is left.
        return self.window.wait_for_exit(), None

    def close(self):
        self.window.close()


class PageFrontEnd(FrontEnd):
    name = "page"
    blinks = True

    def __init__(self, site):
        self.process = subprocess.Popen(
            ["node", os.path.join(ROOT, "tests", "web", "page_driver.js"), site],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self._answer("start")

    def _answer(self, what):
        ready, _, _ = select.select([self.process.stdout], [], [], DEADLINE)
        line = self.process.stdout.readline() if ready else ""
        if not line:
            raise AssertionError(f"the page driver gave no answer to {what}")
        reply = json.loads(line)
        if not reply["ok"]:
            raise AssertionError(f"the page driver, at {what}: {reply['error']}")
        return reply

    def _ask(self, **request):
        self.process.stdin.write(json.dumps(request) + "\n")
        self.process.stdin.flush()
        return self._answer(request["op"])

    def press(self, name):
        self._ask(op="press", key=name)

    def type(self, text):
        self._ask(op="type", text=text)

    def _screen(self):
        reply = self._ask(op="read")
        if reply["errors"]:
            raise AssertionError(f"errors on the page: {reply['errors']}")
        # Codes outside printable ASCII come as U+E000 + code: as the
        # window reads them, "?".
        rows = ["".join(c if c < "\ue000" else "?" for c in r).rstrip() for r in reply["rows"]]
        cursor = reply["cursor"]
        if cursor is not None:
            shape = {"halfBlock": "half-block"}.get(cursor["shape"], cursor["shape"])
            cursor = (cursor["row"], cursor["column"], shape)
        return rows, cursor, reply["ended"]

    def read(self):
        return self._screen()[:2]

    def finish(self):
        end = time.monotonic() + DEADLINE
        while True:
            rows, cursor, done = self._screen()
            if done:
                # The page has no exit status: an end is an end with 0.
                return 0, (rows, cursor)
            if time.monotonic() > end:
                raise AssertionError("the page did not end")
            time.sleep(POLL)

    def close(self):
        if self.process.poll() is None:
            try:
                self._ask(op="close")
            except (AssertionError, BrokenPipeError, ValueError):
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class DosFrontEnd(FrontEnd):
    """The MS-DOS program in DOSBox, on an X server of its own (keys go to
    the window with the focus, and the window program has its own);
    BREAKKEY.COM runs before it, DUMPSCR.COM after it, for the screen left
    behind."""

    name = "dos"
    # DOSBox blinks the cursor 8 frames lit, 8 dark (about 228 ms a blink),
    # counting the frames it draws: on a loaded machine it draws fewer, and
    # a blink takes longer. A cursor not seen in 3 s is hidden.
    blinks = True
    blink_look = 3.0
    # DOSBox draws its frames from text memory while the program writes
    # it, and places the cursor after the cells.
    torn_frames = True
    steady = 0.1

    def __init__(self, program, tools, reader):
        from dosbox import Batch, DosWindow, Session
        from x_window import XServer
        self.server = XServer(1024, 768)
        self.session = Session()
        self.window = None
        self.typed = ""
        self.session.copy("QUORVAND.COM", program)
        for tool in ("BREAKKEY.COM", "DUMPSCR.COM"):
            self.session.copy(tool, os.path.join(tools, tool))
        batch = Batch().add("BREAKKEY").run("GAME", "QUORVAND").add("DUMPSCR END.SCR")
        self.window = DosWindow(self.session, self.server, batch, reader)
        self.window.find()

    def press(self, name):
        self.window.key(name)

    def type(self, text):
        self.window.type(text)
        self.typed = text

    def read(self):
        from dosbox import NotTextMode
        try:
            screen = self.window.screen()
        except NotTextMode:
            return [""] * 25, None
        cursor = screen.cursor
        if cursor is not None:
            cursor = cursor[:2] + ({"block": "half-block"}.get(cursor[2], cursor[2]),)
        return list(screen.rows), cursor

    def finish(self):
        from dosbox import Dump
        # The last key again until the end, should the emulated clock have
        # let the return prompt's pause outlast the step's.
        status = self.window.answer_until_exit(self.typed)["GAME"]
        dump = Dump(self.session.read("END.SCR"))
        return int(status) if status.isdigit() else status, (dump.rows, dump.cursor)

    def close(self):
        if self.window is not None:
            self.window.close()
        self.session.close()
        self.server.close()


# --- playing -----------------------------------------------------------

def describe(state):
    rows, cursor = state
    lines = [f"{i + 1:2}|{r}" for i, r in enumerate(rows)]
    return "\n".join(lines) + f"\ncursor: {cursor}"


def settle(front, step):
    """The front end's state at this step: read until ready and steady."""
    end = time.monotonic() + DEADLINE
    state = front.read()
    while True:
        while not step.ready(*state):
            if time.monotonic() > end:
                raise AssertionError(f"{front.name}, at {step.name!r}: timed out; the screen:\n"
                                     + describe(state))
            time.sleep(POLL)
            state = front.read()
        time.sleep(front.steady)
        again = front.read()
        if again[0] != state[0] or (again[1] != state[1] and not front.blinks):
            state = again
            continue
        if front.blinks:
            # A blinking cursor shows in half of the reads: look for it for
            # a whole blink; the rows must stay as they are meanwhile. Where
            # a frame may show an edit half drawn, only a cursor lit after a
            # dark read counts (a frame drawn since); one never seen dark
            # stands as last seen.
            look = time.monotonic() + front.blink_look
            dark = again[1] is None
            cursor = None if front.torn_frames else state[1] or again[1]
            lit = again[1]
            while cursor is None and time.monotonic() < look:
                time.sleep(POLL)
                again = front.read()
                if again[0] != state[0]:
                    break
                if again[1] is None:
                    dark = True
                else:
                    lit = again[1]
                    cursor = lit if dark or not front.torn_frames else None
            if again[0] != state[0]:
                state = again
                continue
            state = (state[0], cursor or lit)
        return state


def play(front, steps, record):
    """Plays every step; records (step name, state) as it goes, and at the
    end the exit status and the screen left."""
    try:
        for step in steps:
            if step.pause:
                time.sleep(step.pause)
            for key in step.keys:
                front.send(key)
            if step.ready is ended:
                status, state = front.finish()
                record["status"] = status
                record["states"].append((step.name, state))
            else:
                record["states"].append((step.name, settle(front, step)))
    except Exception as error:  # noqa: BLE001 - reported with the front end's name
        record["error"] = f"{type(error).__name__}: {error}"


def row_differences(first, second):
    lines = []
    for i, (a, b) in enumerate(zip(first[0], second[0])):
        if a != b:
            lines.append(f"  row {i + 1:2}: {a!r}\n      vs: {b!r}")
    if first[1] != second[1]:
        lines.append(f"  cursor: {first[1]} vs {second[1]}")
    return "\n".join(lines)


def compare(steps, records):
    """The failures: a front end that did not play through, or a step at
    which two front ends disagree."""
    failures = []
    for name, record in records.items():
        if "error" in record:
            failures.append(f"{name} stopped: {record['error']}")
        elif record.get("status") != 0:
            failures.append(f"{name} ended with status {record.get('status')}")
    names = list(records)
    reference = names[0]
    for index, step in enumerate(steps):
        states = {n: records[n]["states"][index][1] for n in names
                  if len(records[n]["states"]) > index and records[n]["states"][index][1]}
        if reference not in states:
            continue
        for other, state in states.items():
            if other != reference and state != states[reference]:
                failures.append(f"at {step.name!r} (step {index + 1}), {reference} and {other} "
                                f"differ:\n{row_differences(states[reference], state)}\n"
                                f"{reference}:\n{describe(states[reference])}")
    return failures


# --- what is at hand -----------------------------------------------------

def page_site(site):
    """The page's site as the web preset built it (the test e2e_web_site
    builds it first); or the reason there is none."""
    missing = [tool for tool in ("node", "chromium") if not shutil.which(tool)]
    if not os.path.isdir(os.path.join(ROOT, "tests", "web", "node_modules", "playwright-core")):
        missing.append("playwright-core (npm ci --prefix tests/web)")
    if missing:
        return None, "no " + ", ".join(missing)
    if not os.path.exists(os.path.join(site, "quorvandelix.wasm")):
        return None, f"no page built in {site} (the web preset: e2e_web_site)"
    return site, None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--terminal")
    parser.add_argument("--window")
    parser.add_argument("--glyph-dump")
    parser.add_argument("--web-site", help="the site that the web preset built")
    parser.add_argument("--font", help="the PC font that the window and the page draw with")
    parser.add_argument("--dos", help="the MS-DOS program (the dos preset's QUORVAND.COM)")
    parser.add_argument("--dos-programs",
                        help="the folder of the tests' DOS programs (BREAKKEY.COM, DUMPSCR.COM)")
    parser.add_argument("--verbose", action="store_true",
                        help="print each step's cursor on each front end")
    args = parser.parse_args()

    makers, skipped = {}, {}
    if not args.terminal:
        skipped["terminal"] = "no terminal program"
    elif not shutil.which("tmux"):
        skipped["terminal"] = "no tmux (apt-get install tmux)"
    else:
        makers["terminal"] = lambda: TerminalFrontEnd(args.terminal)
    server = None
    if not args.window:
        skipped["window"] = "no window program (it needs SDL2 and SDL2_ttf)"
    elif not (shutil.which("Xvfb") and shutil.which("xdotool")):
        skipped["window"] = "no Xvfb or xdotool (apt-get install xvfb xdotool)"
    elif args.font and not os.path.exists(args.font):
        skipped["window"] = f"no font {args.font} (apt-get install fonts-pc)"
    else:
        from x_window import GlyphReader, XServer, load_atlas
        reader = GlyphReader(load_atlas(args.glyph_dump))

        def make_window():
            return WindowFrontEnd(server, args.window, reader)
        makers["window"] = make_window
    if not args.dos:
        skipped["dos"] = "no DOS program given (it needs g++-multilib and DOSBox)"
    elif not all(shutil.which(tool) for tool in ("dosbox", "Xvfb", "xdotool")):
        skipped["dos"] = "no DOSBox, Xvfb or xdotool (apt-get install dosbox xvfb xdotool)"
    elif not args.glyph_dump:
        skipped["dos"] = "no glyph dump to read its screen with (it needs SDL2_ttf)"
    elif args.font and not os.path.exists(args.font):
        skipped["dos"] = f"no font {args.font} (apt-get install fonts-pc)"
    else:
        from x_window import GlyphReader, load_atlas
        sys.path.insert(0, os.path.join(ROOT, "tests", "dos"))
        from dosbox import DOSBOX_CURSOR_DOTS
        dos_reader = GlyphReader(load_atlas(args.glyph_dump), cursor_dots=DOSBOX_CURSOR_DOTS)
        makers["dos"] = lambda: DosFrontEnd(args.dos, args.dos_programs, dos_reader)
    if not args.web_site:
        site, reason = None, "no site given"
    elif args.font and not os.path.exists(args.font):
        site, reason = None, f"no font {args.font} (apt-get install fonts-pc)"
    else:
        site, reason = page_site(args.web_site)
    if site:
        makers["page"] = lambda: PageFrontEnd(site)
    else:
        skipped["page"] = reason
    for name, why in skipped.items():
        print(f"skipped: the {name} ({why})")
    if len(makers) < 2:
        print("skipped: fewer than two front ends, nothing to compare")
        return 77

    steps = the_game()
    started = time.monotonic()
    if "window" in makers:
        # 1600x880: room for a window of scale 1.
        server = XServer(1600, 880)
    fronts, records = {}, {}
    try:
        threads = []
        for name, make in makers.items():
            records[name] = {"states": []}

            def run(name=name, make=make):
                try:
                    fronts[name] = make()
                except Exception as error:  # noqa: BLE001
                    records[name]["error"] = f"could not start: {error}"
                    return
                play(fronts[name], steps, records[name])
            threads.append(threading.Thread(target=run))
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        for front in fronts.values():
            front.close()
        if server:
            server.close()
    failures = compare(steps, records)
    if args.verbose:
        for index, step in enumerate(steps):
            seen = {n: r["states"][index][1] for n, r in records.items()
                    if len(r["states"]) > index}
            print(f"{index + 1:2} {step.name}: "
                  + "; ".join(f"{n} {s[1] if s else 'no screen'}" for n, s in seen.items()))
    seconds = time.monotonic() - started
    print(f"played {len(steps)} steps on {', '.join(makers)} in {seconds:.1f} s")
    for failure in failures:
        print(f"FAIL: {failure}\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
