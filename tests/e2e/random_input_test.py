"""The whole program on random bytes from a pipe (standard input and standard
output not terminals). Every run must end on its own within its deadline,
with status 0 or 255, nothing on standard error, and an output of printable
characters with CR LF line ends.

    python3 tests/e2e/random_input_test.py build/quorvandelix [-k pattern]

QV_RANDOM_RUNS (default 3000) and QV_RANDOM_SEED choose the inputs; a
failure names the seed and the run, and writes the input to a file.
"""

import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile
import unittest

BINARY = None
DEADLINE = 20
RUNS = int(os.environ.get("QV_RANDOM_RUNS", "3000"))
SEED = int(os.environ.get("QV_RANDOM_SEED", "20261231"))

# Bytes that move the game along, and bytes that try the console's corners.
GAME_BYTES = b"0123456789" * 4 + b"\n" * 12 + b"\r" * 4 + b" " * 4 + b"1"
ODD_BYTES = b"-+.,\"&HhOoEeDd!#%@abcxyz\t\x03\x08\x7f\x1b\x00\xe9\xff" + bytes(range(1, 32))


def random_input(rng):
    kind = rng.random()
    length = rng.choice([0, 1, 2, 5, 20, 80, 200, 400, 1000])
    if kind < 0.15:
        return bytes(rng.randrange(256) for _ in range(length))
    if kind < 0.3:
        # A line that runs past the limit of 255.
        return b"x" + bytes([rng.choice(GAME_BYTES + ODD_BYTES)]) * rng.randrange(250, 600)
    alphabet = GAME_BYTES * 3 + ODD_BYTES
    return bytes(rng.choice(alphabet) for _ in range(length))


def output_is_clean(out):
    i = 0
    while i < len(out):
        c = out[i]
        if c == 13:
            if out[i + 1:i + 2] != b"\n":
                return False
            i += 2
            continue
        if c < 32:
            return False
        i += 1
    return True


def play(data):
    try:
        done = subprocess.run([BINARY], input=data, capture_output=True, timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        return "did not end within its deadline"
    if done.returncode not in (0, 255):
        return f"exit status {done.returncode}"
    if done.stderr:
        return "standard error: " + done.stderr.decode(errors="replace")[:2000]
    if not output_is_clean(done.stdout):
        return "a control byte other than a CR LF line end in the output"
    return None


class RandomInput(unittest.TestCase):
    def test_random_bytes_from_a_pipe(self):
        rng = random.Random(SEED)
        inputs = [random_input(rng) for _ in range(RUNS)]
        workers = min(16, (os.cpu_count() or 2))
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            results = list(pool.map(play, inputs))
        failures = [(i, r) for i, r in enumerate(results) if r]
        for i, reason in failures[:5]:
            with tempfile.NamedTemporaryFile(prefix=f"qv-random-{SEED}-{i}-", delete=False) as f:
                f.write(inputs[i])
            print(f"run {i} of seed {SEED}: {reason}; input in {f.name}", file=sys.stderr)
        self.assertEqual(failures, [], f"{len(failures)} of {RUNS} runs failed")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
