#!/usr/bin/env python3
"""The MS-DOS program's figures: its size, and the time from its start to
the opening notice in DOSBox at a fixed speed.

    python3 bench/dos_figures.py [BUILD_DIR] [--cycles N] [--starts N] [--runs N]

BUILD_DIR is the dos preset's build (default build-dos, after
`cmake --preset dos && cmake --build --preset dos`). Needs DOSBox.

The size is QUORVAND.COM's, with the share of the 64 KB segment that each
part takes, from the linker's map. The time is taken from outside: DOSBox,
at `cycles=fixed N` (N instructions each emulated millisecond, which it
keeps to the host's clock), runs a batch of --starts lines
`QUORVAND < EMPTY.TXT`. Each start clears the screen, shows the opening
notice and, at the opening pause, finds the end of its input and ends
(exit status 0): a start to the notice and a quiet end. The same batch
with an empty program in its place (INT 20h alone) is DOSBox's own start,
its shell and its loading of a program; the difference of the two wall
times, divided by the starts, is the game's own time from its start to
the notice, its end included. Both batches run --runs times, taking turns;
the medians are compared.
"""

import argparse
import re
import statistics
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / 'tests' / 'dos'))
from dosbox import Batch, Session  # noqa: E402

EMPTY_PROGRAM = b'\xcd\x20'  # INT 20h: the end of a .COM program
SEGMENT = 0x10000
SIZE_GOAL = 40 * 1024


def map_symbols(map_file):
    symbols = {}
    for line in map_file.read_text().splitlines():
        found = re.match(r'\s+0x([0-9a-f]+)\s+(__\w+) = ', line)
        if found:
            symbols[found.group(2)] = int(found.group(1), 16)
    return symbols


def size_figures(build):
    program = build / 'QUORVAND.COM'
    size = program.stat().st_size
    symbols = map_symbols(build / 'QUORVAND.MAP')
    zeroed = symbols['__bss_end'] - symbols['__bss_start']
    heap = symbols['__heap_limit'] - symbols['__heap_start']
    stack = SEGMENT - symbols['__heap_limit']
    return size, [
        ('the PSP (DOS\'s, before the program)', 0x100),
        ('code, constant data and data (the file)', size),
        ('zeroed data', zeroed),
        ('heap', heap),
        ('stack', stack),
    ]


def timed_batch(build, cycles, program, starts):
    """Wall seconds of one DOSBox run of `starts` lines of `program`."""
    with Session() as session:
        if program == 'QUORVAND':
            session.copy('QUORVAND.COM', build / 'QUORVAND.COM')
        else:
            session.put('EMPTY.COM', EMPTY_PROGRAM)
        session.put('EMPTY.TXT', b'')
        batch = Batch().add(*[f'{program} < EMPTY.TXT'] * starts)
        begun = time.perf_counter()
        session.run(batch, settings={'cpu': {'cycles': f'fixed {cycles}'}}, deadline=600)
        return time.perf_counter() - begun


def check_the_run(build, cycles):
    """One start with its output in a file: the notice, and status 0."""
    with Session() as session:
        session.copy('QUORVAND.COM', build / 'QUORVAND.COM')
        session.put('EMPTY.TXT', b'')
        batch = Batch().run('notice', 'QUORVAND < EMPTY.TXT > NOTICE.TXT')
        statuses = session.run(batch, settings={'cpu': {'cycles': f'fixed {cycles}'}})
        notice = session.read('NOTICE.TXT')
        if b'Press any key' not in notice or statuses.get('notice') != '0':
            sys.exit(f'QUORVAND.COM did not show its notice and end with status 0: {notice!r}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('build', nargs='?', default=str(ROOT / 'build-dos'))
    parser.add_argument('--cycles', type=int, default=20000)
    parser.add_argument('--starts', type=int, default=1000)
    parser.add_argument('--runs', type=int, default=7)
    options = parser.parse_args()
    build = Path(options.build)
    if not (build / 'QUORVAND.COM').exists():
        sys.exit(f'no {build / "QUORVAND.COM"}: cmake --preset dos && cmake --build --preset dos')

    size, parts = size_figures(build)
    check_the_run(build, options.cycles)
    game, empty = [], []
    for _ in range(options.runs):
        game.append(timed_batch(build, options.cycles, 'QUORVAND', options.starts))
        empty.append(timed_batch(build, options.cycles, 'EMPTY', options.starts))
    per_start = [(g - e) / options.starts for g, e in zip(game, empty)]
    median = (statistics.median(game) - statistics.median(empty)) / options.starts

    met = 'met' if size <= SIZE_GOAL else 'not met'
    print(f'| Figure (MS-DOS program) | Quorvandelix | Target |')
    print(f'|---|---|---|')
    print(f'| size of QUORVAND.COM | {size:,} bytes ({size / 1024:.1f} KB) '
          f'| <= 40 KB: {met} |')
    print(f'| start to the opening notice, DOSBox at cycles=fixed {options.cycles} '
          f'(median of {options.runs} runs of {options.starts} starts) '
          f'| {median * 1000:.2f} ms | - |')
    print()
    print('The 64 KB segment:')
    for name, length in parts:
        print(f'  {name}: {length:,} bytes')
    print(f'Each run of {options.starts} starts took {statistics.median(game):.2f} s '
          f'(from {min(game):.2f} to {max(game):.2f}); with the empty program '
          f'{statistics.median(empty):.2f} s (from {min(empty):.2f} to {max(empty):.2f}).')
    print('A start, run by run: ' + ', '.join(f'{t * 1000:.2f}' for t in per_start) + ' ms, '
          f'about {round(median * 1000 * options.cycles, -2):,.0f} of DOSBox\'s cycles (instructions). '
          'DOSBox runs the BIOS\'s and DOS\'s services as its own code, outside the cycles: '
          'on a PC the loading of the file and the BIOS\'s scrolling take time of their own.')


if __name__ == '__main__':
    main()
