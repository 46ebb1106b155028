#!/usr/bin/env python3
"""The performance figures of the game, each beside a peer, in one table.

    python3 bench/figures.py BUILD_DIR [--program PATH] [--packaged PATH] [--games N]
                             [--idle-seconds S] [--starts N]

BUILD_DIR holds a release build with the target qv_bench built (see
bench/figures.sh, which makes it). --program measures another build of the
game with the same tools (an older one, for figures before and after);
--packaged adds the package preset's program to the empty runs.
Prints one Markdown table and its notes. Standard library only; strace for
the count of system calls, when it is installed.
"""

import argparse
import fcntl
import json
import os
import platform
import re
import select
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
TERMINAL_ENV = {"TERM": "xterm", "LC_ALL": "C.UTF-8"}
# The byte counts are taken in both: readline draws differently in each.
LOCALES = ("C.UTF-8", "C")


# ---------------------------------------------------------------- helpers


def child_env(workdir):
    """The environment of every measured program: a known terminal type and
    locale, and no inputrc of the user's (readline keeps its defaults)."""
    env = {
        "PATH": "/usr/bin:/bin",
        "HOME": workdir,
        "INPUTRC": os.path.join(workdir, "inputrc"),
    }
    env.update(TERMINAL_ENV)
    return env


class Pty:
    """A program on a new pseudo-terminal of 80x25 (its controlling one)."""

    def __init__(self, argv, env):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.pid = os.fork()
        if self.pid == 0:
            try:
                os.setsid()
                os.close(master)
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if slave > 2:
                    os.close(slave)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(slave)
        self.fd = master

    def _read(self, seconds, marker=None):
        """What the program writes within `seconds`, or until `marker`."""
        out = b""
        end = time.monotonic() + seconds
        while (marker is None or marker not in out) and (left := end - time.monotonic()) > 0:
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
        return out

    def read_for(self, seconds):
        """What the program writes within `seconds`."""
        return self._read(seconds)

    def read_until(self, marker, limit=5.0):
        out = self._read(limit, marker)
        if marker not in out:
            raise RuntimeError(f"no {marker!r} on the screen; saw {out[-200:]!r}")
        return out

    def key(self, data, quiet=0.03):
        """Types one key and returns every byte written in answer: up to the
        first byte (2 s at most), then until the output is quiet."""
        os.write(self.fd, data)
        out = b""
        ready, _, _ = select.select([self.fd], [], [], 2.0)
        if ready:
            out += os.read(self.fd, 65536)
            out += self.read_for_quiet(quiet)
        return out

    def read_for_quiet(self, quiet):
        out = b""
        while True:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                return out
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                return out
            if not chunk:
                return out
            out += chunk

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


# ---------------------------------------------------------------- figures


LEFT, BACKSPACE, ENTER = b"\x1b[D", b"\x7f", b"\r"


def screen_bytes(argv, env, ready, prompt):
    """Bytes per typed character, per Backspace in the middle of a line and
    per scrolled row, for one program at a line entry."""
    term = Pty(argv, env)
    try:
        if ready is not None:
            term.read_until(ready)
            os.write(term.fd, ready_key(ready))
        term.read_until(prompt)
        term.read_for_quiet(0.2)

        line = b"1234567890" * 4
        typed = sum(len(term.key(bytes([c]))) for c in line)
        for _ in range(20):
            term.key(LEFT)
        backspaced = sum(len(term.key(BACKSPACE)) for _ in range(10))
        term.key(ENTER)

        # The dialogue "x", Enter, then the answer and a new prompt moves
        # three rows down; once the screen is full each row is a scroll.
        for _ in range(9):
            term.key(b"x")
            term.key(ENTER, quiet=0.05)
        scrolled = 0
        repetitions = 20
        for _ in range(repetitions):
            scrolled += len(term.key(b"x"))
            scrolled += len(term.key(ENTER, quiet=0.05))
        return {
            "typed": typed / len(line),
            "backspace": backspaced / 10,
            "scrolled": scrolled / (3 * repetitions),
        }
    finally:
        term.close()


def ready_key(_ready):
    return b"x"


def terminal_driver(tool, argv, seconds, env):
    """Idle CPU, key-to-screen latency and peak memory on a terminal, from
    the C++ driver."""
    command = [tool, argv[0], str(seconds), "--", *argv[1:]]
    out = subprocess.run(command, env=env, capture_output=True, text=True, check=True).stdout
    figures = {}
    for name, pattern in {
        "idle_pause": r"opening pause.*?: ([\d.]+) %",
        "wakeups_pause": r"opening pause.*?, ([\d.]+) wake-ups",
        "idle_entry": r"at an entry.*?: ([\d.]+) %",
        "pause_latency": r"end of the opening pause:\s+median\s+([\d.]+) us",
        "latency": r"typed at an entry:\s+median\s+([\d.]+) us",
        "latency_max": r"typed at an entry:.*max\s+([\d.]+) us",
        "rss": r"VmHWM\): (-?\d+) KiB",
    }.items():
        match = re.search(pattern, out)
        if not match:
            raise RuntimeError(f"terminal driver printed no {name}:\n{out}")
        figures[name] = float(match.group(1))
    return figures


def read_number(path):
    with open(path) as report:
        return int(report.read().strip())


def batch(tools, program, games, workdir, runs):
    """Seconds for GAMES scripted games through pipes, beside cat moving the
    same input and output bytes through the same pipes."""
    script = os.path.join(workdir, "games.txt")
    transcript = os.path.join(workdir, "transcript.txt")
    copy = os.path.join(workdir, "copy.txt")
    with open(script, "wb") as out:
        subprocess.run([tools["game_script"], str(games)], stdout=out, check=True)
    rss = os.path.join(workdir, "rss.txt")
    ours = f'cat "$1" | "$2" "$3" "$4" | cat > "$5"'
    # The floor: one process that reads every input byte from a pipe and
    # writes every output byte to a pipe, as the game does.
    floor = f'cat "$1" | "$2" "$3" sh -c \'cat > /dev/null; cat "$1"\' sh "$4" | cat > "$5"'
    times = {"ours": [], "floor": []}
    peaks = {}
    for run in range(runs):
        start = time.perf_counter()
        subprocess.run(["bash", "-c", ours, "bash", script, tools["peak_rss"], rss, program,
                        transcript], check=True)
        times["ours"].append(time.perf_counter() - start)
        peaks["ours"] = read_number(rss)
        if run == 0:
            with open(transcript, "rb") as text:
                wins = text.read().count(b"CONGRATULATIONS!")
            if wins != games:
                raise RuntimeError(f"the batch run won {wins} of {games} games")
        start = time.perf_counter()
        subprocess.run(["bash", "-c", floor, "bash", script, tools["peak_rss"], rss, transcript,
                        copy], check=True)
        times["floor"].append(time.perf_counter() - start)
        peaks["floor"] = read_number(rss)
    sizes = (os.path.getsize(script), os.path.getsize(transcript))
    return ({k: statistics.median(v) for k, v in times.items()}, peaks, sizes)


def file_batches(tools, program, games, workdir, runs):
    """Seconds for GAMES scripted games from a file to a file, for games of
    two tries and of eight, each beside `cat -v` reading the same input and
    output bytes from files and writing them to a file: the least a program
    does that reads and writes every byte in user space. Each side the
    fastest of RUNS, taken in turns."""
    figures = {}
    for tries in (2, 8):
        script = os.path.join(workdir, f"games{tries}.txt")
        transcript = os.path.join(workdir, f"transcript{tries}.txt")
        copy = os.path.join(workdir, "copy.txt")
        with open(script, "wb") as out:
            subprocess.run([tools["game_script"], str(games), "lf", str(tries - 1)], stdout=out,
                           check=True)
        best = {"ours": float("inf"), "peer": float("inf")}
        for run in range(runs):
            with open(script, "rb") as stdin, open(transcript, "wb") as stdout:
                start = time.perf_counter()
                subprocess.run([program], stdin=stdin, stdout=stdout, check=True)
                best["ours"] = min(best["ours"], time.perf_counter() - start)
            if run == 0:
                with open(transcript, "rb") as text:
                    wins = text.read().count(b"CONGRATULATIONS!")
                if wins != games:
                    raise RuntimeError(f"the file run won {wins} of {games} games")
            with open(os.devnull, "rb") as stdin, open(copy, "wb") as stdout:
                start = time.perf_counter()
                subprocess.run(["cat", "-v", script, transcript], stdin=stdin, stdout=stdout,
                               check=True)
                best["peer"] = min(best["peer"], time.perf_counter() - start)
        figures[tries] = (best, os.path.getsize(script), os.path.getsize(transcript))
    return figures


def empty_runs(programs, runs):
    """Milliseconds from the start of each program (name: path) to its end
    on an empty input (both streams /dev/null), beside /bin/true: medians,
    in turns."""
    programs = dict(programs, true="/bin/true")
    spans = {which: [] for which in programs}
    for _ in range(runs):
        for which, path in programs.items():
            argv = [path]
            null = os.open(os.devnull, os.O_RDWR)
            actions = [(os.POSIX_SPAWN_DUP2, null, fd) for fd in (0, 1)]
            start = time.perf_counter()
            pid = os.posix_spawn(argv[0], argv, {}, file_actions=actions)
            os.waitpid(pid, 0)
            spans[which].append(time.perf_counter() - start)
            os.close(null)
    return {k: 1000 * statistics.median(v) for k, v in spans.items()}


def system_calls(argv):
    """The system calls of an empty run (strace -c), or None without strace."""
    if subprocess.run(["sh", "-c", "command -v strace"], capture_output=True).returncode != 0:
        return None
    with tempfile.NamedTemporaryFile() as report:
        with open(os.devnull, "rb") as stdin, open(os.devnull, "wb") as stdout:
            subprocess.run(["strace", "-c", "-o", report.name, *argv], stdin=stdin,
                           stdout=stdout, check=True)
        text = open(report.name).read()
    match = re.search(r"^\s*100\.00\s+\S+\s+\S+\s+(\d+)", text, re.MULTILINE)
    return int(match.group(1)) if match else None


def start_to_screen(program, env, runs):
    """Milliseconds from the start of the program on a terminal to its first
    screen (the opening notice), beside /bin/true from start to its end."""
    spans = {"ours": [], "true": []}
    for _ in range(runs):
        for which, argv in (("ours", [program]), ("true", ["/bin/true"])):
            master, slave = os.openpty()
            fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
            actions = [(os.POSIX_SPAWN_DUP2, slave, fd) for fd in (0, 1, 2)]
            actions.append((os.POSIX_SPAWN_CLOSE, master))
            start = time.perf_counter()
            pid = os.posix_spawn(argv[0], argv, env, file_actions=actions, setsid=True)
            if which == "ours":
                seen = b""
                while b"Press any key" not in seen:
                    select.select([master], [], [], 5.0)
                    seen += os.read(master, 65536)
                spans[which].append(time.perf_counter() - start)
                os.kill(pid, signal.SIGTERM)
                os.waitpid(pid, 0)
            else:
                os.waitpid(pid, 0)
                spans[which].append(time.perf_counter() - start)
            os.close(slave)
            os.close(master)
    return {k: 1000 * statistics.median(v) for k, v in spans.items()}


def number_text(tool):
    """Nanoseconds per item of each conversion pair: medians of 10 runs of
    each, the runs of all of them interleaved at random, so that a
    disturbance of the machine falls on both sides of a pair alike."""
    out = subprocess.run(
        [tool, "--benchmark_format=json", "--benchmark_repetitions=10",
         "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.1",
         "--benchmark_report_aggregates_only=true"],
        capture_output=True, text=True, check=True).stdout
    medians = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            medians[entry["run_name"]] = 1e9 / entry["items_per_second"]
    pairs = [
        ("formatNumber", "toCharsFloat", "std::to_chars(float)", "number to text"),
        ("parseNumber/typical", "fromCharsFloat/typical", "std::from_chars(float)",
         "text to number, typical entries"),
        ("parseNumber/long", "fromCharsFloat/long", "std::from_chars(float)",
         "text to number, long entries"),
    ]
    return [(what, medians[ours], peer, medians[theirs]) for ours, theirs, peer, what in pairs]


def machine():
    model = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{model}, {os.cpu_count()} cores, Linux {platform.release()}"


# ---------------------------------------------------------------- the table


def table(rows):
    header = ("Figure", "Quorvandelix", "Peer", "Peer's figure", "Ours / peer", "Target")
    cells = [header] + rows
    widths = [max(len(row[i]) for row in cells) for i in range(len(header))]
    lines = []
    for n, row in enumerate(cells):
        lines.append("| " + " | ".join(c.ljust(w) for c, w in zip(row, widths)) + " |")
        if n == 0:
            lines.append("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    return "\n".join(lines)


def ratio(ours, peer):
    return f"{ours / peer:.2f}" if peer else "—"


def verdict(met, target):
    return f"{target}: {'met' if met else 'MISSED'}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--program", help="the game to measure (default: BUILD_DIR's)")
    parser.add_argument("--packaged", help="the package preset's program, as its package installs "
                        "it: its empty run beside the others (bench/figures.sh gives it)")
    parser.add_argument("--games", type=int, default=10000)
    parser.add_argument("--idle-seconds", type=int, default=5)
    parser.add_argument("--starts", type=int, default=200)
    parser.add_argument("--batch-runs", type=int, default=3)
    parser.add_argument("--file-runs", type=int, default=11)
    args = parser.parse_args()

    build = os.path.abspath(args.build_dir)
    program = os.path.abspath(args.program or os.path.join(build, "quorvandelix"))
    tools = {name: os.path.join(build, "bench", name) for name in
             ("terminal_idle_latency", "game_script", "peak_rss", "number_text_bench")}
    bash = "/bin/bash"
    peer_argv = [bash, "--norc", "--noprofile", "-c", "read -e x"]
    # The same dialogue as the game's refused entry: a prompt, the typed
    # line, a blank line and "Redo from start".
    dialogue = "while IFS= read -e -r -p '? ' x; do echo; echo 'Redo from start'; done"
    dialogue_argv = [bash, "--norc", "--noprofile", "-c", dialogue]

    with tempfile.TemporaryDirectory(prefix="qv-figures-") as workdir:
        open(os.path.join(workdir, "inputrc"), "w").close()
        env = child_env(workdir)
        step = lambda what: print(f"measuring: {what}", file=sys.stderr, flush=True)

        step("idle CPU, latency and memory on a terminal")
        ours_term = terminal_driver(tools["terminal_idle_latency"], [program], args.idle_seconds,
                                    env)
        peer_term = terminal_driver(tools["terminal_idle_latency"], peer_argv, args.idle_seconds,
                                    env)
        step("bytes on a terminal")
        ours_bytes, peer_bytes = {}, {}
        for locale in LOCALES:
            localised = dict(env, LC_ALL=locale)
            ours_bytes[locale] = screen_bytes([program], localised, b"Press any key", b"? ")
            peer_bytes[locale] = screen_bytes(dialogue_argv, localised, None, b"? ")
        step(f"{args.games} games from a file to a file")
        files = file_batches(tools, program, args.games, workdir, args.file_runs)
        step(f"{args.games} games through pipes")
        times, peaks, sizes = batch(tools, program, args.games, workdir, args.batch_runs)
        step("start to first screen")
        starts = start_to_screen(program, env, args.starts)
        packaged = {"packaged": os.path.abspath(args.packaged)} if args.packaged else {}
        empties = empty_runs({"ours": program, **packaged}, args.starts)
        calls = {"ours": system_calls([program]), "true": system_calls(["/bin/true"])}
        step("number text micro benchmarks")
        conversions = number_text(tools["number_text_bench"])
        bash_version = subprocess.run([bash, "--version"], capture_output=True,
                                      text=True).stdout.splitlines()[0]

    per_game = lambda seconds: 1e6 * seconds / args.games
    readline = "bash `read -e`"
    rows = []
    for key, what in (("idle_pause", "the opening pause"), ("idle_entry", "an entry")):
        rows.append((f"idle CPU at {what}, {args.idle_seconds} s (% of a core)",
                     f"{ours_term[key]:.2f} %", readline + " waiting",
                     f"{peer_term[key]:.2f} %", "—", verdict(ours_term[key] < 1.0, "< 1 %")))
    rows.append(("wake-ups a second at the opening pause", f"{ours_term['wakeups_pause']:.1f}",
                 readline + " waiting", f"{peer_term['wakeups_pause']:.1f}", "—",
                 verdict(ours_term["wakeups_pause"] <= 5.0, "≤ 5")))
    rows.append(("key-to-screen latency at the opening pause",
                 f"{ours_term['pause_latency']:.0f} µs", "—", "—", "—",
                 verdict(ours_term["pause_latency"] < 1000, "< 1 ms")))
    for key, what in (("typed", "typed character"),
                      ("backspace", "Backspace in the middle of a line"),
                      ("scrolled", "scrolled row")):
        ours = [ours_bytes[locale][key] for locale in LOCALES]
        peer = [peer_bytes[locale][key] for locale in LOCALES]
        rows.append((f"bytes per {what} (UTF-8 / C locale)",
                     " / ".join(f"{b:.1f}" for b in ours), readline,
                     " / ".join(f"{b:.1f}" for b in peer),
                     " / ".join(ratio(o, p) for o, p in zip(ours, peer)),
                     verdict(all(o <= p for o, p in zip(ours, peer)), "≤ peer")))
    rows.append(("key-to-screen latency at an entry (median)",
                 f"{ours_term['latency']:.0f} µs", readline, f"{peer_term['latency']:.0f} µs",
                 ratio(ours_term["latency"], peer_term["latency"]),
                 verdict(ours_term["latency"] < 1000, "< 1 ms")))
    for tries, (best, _, _) in files.items():
        rows.append((f"{args.games:,} games of {tries} tries, file to file (µs per game)",
                     f"{per_game(best['ours']):.1f}", "`cat -v` of the same bytes",
                     f"{per_game(best['peer']):.1f}", ratio(best["ours"], best["peer"]),
                     verdict(best["ours"] <= 3 * best["peer"], "≤ 3")))
    rows.append((f"{args.games:,} scripted games through pipes (µs per game)",
                 f"{per_game(times['ours']):.1f}", "`cat` of the same bytes (floor)",
                 f"{per_game(times['floor']):.1f}", ratio(times["ours"], times["floor"]), "—"))
    rows.append(("start to the end of an empty run (median)", f"{empties['ours']:.2f} ms",
                 "`/bin/true`, start to end", f"{empties['true']:.2f} ms",
                 ratio(empties["ours"], empties["true"]),
                 verdict(empties["ours"] <= 1.5 * empties["true"], "≤ 1.5")))
    if "packaged" in empties:
        rows.append(("start to the end of an empty run, the package's program (median)",
                     f"{empties['packaged']:.2f} ms", "`/bin/true`, start to end",
                     f"{empties['true']:.2f} ms", ratio(empties["packaged"], empties["true"]),
                     verdict(empties["packaged"] <= 1.3 * empties["true"], "≤ 1.3")))
    if calls["ours"] is not None and calls["true"] is not None:
        rows.append(("system calls of an empty run", str(calls["ours"]), "`/bin/true`",
                     str(calls["true"]), ratio(calls["ours"], calls["true"]), "—"))
    rows.append(("start to first screen on a terminal (median)", f"{starts['ours']:.2f} ms",
                 "`/bin/true`, start to end", f"{starts['true']:.2f} ms",
                 ratio(starts["ours"], starts["true"]), "—"))
    rows.append(("peak resident memory on a terminal", f"{ours_term['rss'] / 1024:.2f} MiB",
                 readline, f"{peer_term['rss'] / 1024:.2f} MiB",
                 ratio(ours_term["rss"], peer_term["rss"]),
                 verdict(ours_term["rss"] < 4096, "< 4 MiB")))
    rows.append((f"peak resident memory, {args.games:,} games through pipes",
                 f"{peaks['ours'] / 1024:.2f} MiB", "`cat` (floor)",
                 f"{peaks['floor'] / 1024:.2f} MiB", ratio(peaks["ours"], peaks["floor"]),
                 verdict(peaks["ours"] < 4096, "< 4 MiB")))
    for what, ours_ns, peer, peer_ns in conversions:
        rows.append((f"{what} (ns per item)", f"{ours_ns:.1f}", f"`{peer}`", f"{peer_ns:.1f}",
                     ratio(ours_ns, peer_ns), "—"))

    print(table(rows))
    print()
    print(f"Machine: {machine()}; {time.strftime('%Y-%m-%d')}.")
    print(f"Peer line reader: {bash_version}, readline's defaults (an empty inputrc).")
    print("How: every terminal figure on a pseudo-terminal of 80x25 with TERM=xterm and "
          "LC_ALL=C.UTF-8 (the bytes in LC_ALL=C too). Idle CPU from /proc/PID/schedstat; latency from a key's write to the "
          "first byte back, 100 keys; peak memory from VmHWM on the terminal and from the "
          "child's ru_maxrss through pipes.")
    print("Bytes: 40 characters typed one by one at the end of an entry; then, 20 places "
          "to the left, 10 Backspaces (each with 20 characters after the cursor); then the "
          "dialogue \"x\", Enter, refusal with a blank line and \"Redo from start\", and a new "
          "prompt, 20 times at the bottom of the full screen: three scrolled rows each, their "
          "text included. The peer runs the same keys in "
          f"`{dialogue}`.")
    print(f"Batch: {args.games:,} games, each 7 wrong tries and the right one (input "
          f"{sizes[0]:,} bytes, output {sizes[1]:,} bytes), `cat input | game | cat`, median "
          f"of {args.batch_runs}; the floor is `cat input | (cat >/dev/null; cat output) | cat`. "
          f"Start: median of {args.starts} runs each, taken in turns.")
    sizes2, sizes8 = files[2][1:], files[8][1:]
    print(f"Files: {args.games:,} games from a file to a file, of 2 tries (a wrong one and the "
          f"right one; input {sizes2[0]:,}, output {sizes2[1]:,} bytes) and of 8 (input "
          f"{sizes8[0]:,}, output {sizes8[1]:,} bytes); the peer is `cat -v input transcript "
          f"> copy`; each side the fastest of {args.file_runs} runs, taken in turns. Empty run: "
          f"both streams /dev/null, median of {args.starts} runs each, in turns (the package's "
          f"program, the package preset's build stripped as its package has it, in the "
          f"same turns); system calls "
          f"from `strace -c`. Wake-ups: the program's runs in /proc/PID/schedstat.")
    print("Number text: Google Benchmark, median of 10 repetitions in random order.")


if __name__ == "__main__":
    main()
