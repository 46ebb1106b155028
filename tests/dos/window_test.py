"""The MS-DOS program in DOSBox's window on an X server of its own (Xvfb):
keys typed with xdotool, the screen read back cell by cell from the
pixels, the speaker's samples from SDL's disk audio driver.

    python3 tests/dos/window_test.py build-dos/QUORVAND.COM build-dos/tests \\
        build/tests/glyph_dump [-k pattern]

The front ends' comparison (tests/e2e/front_ends_test.py) plays a whole
game; these are what it does not: Ctrl+Break at an entry (it ends the
opening pause there) and the bell.
"""

import os
import sys
import time
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]
from dosbox import DOSBOX_CURSOR_DOTS, Batch, DosWindow, Dump, Session  # noqa: E402
from game_text import BREAK, NOTICE, RETURN_PROMPT, RETURN_PROMPT_PAUSE  # noqa: E402
from x_window import GlyphReader, XServer, load_atlas  # noqa: E402

DOS_PROGRAM = None
DOS_TOOLS = None
READER = None
DEADLINE = 20.0

# The mixer's rate and block, and the disk driver's delay between blocks:
# SDL 1.2's disk driver writes a block every SDL_DISKAUDIODELAY ms (150 by
# default), and DOSBox's mixer squeezes its samples into what is taken, so
# the delay must be the block's own length for the file to play at its rate.
RATE = 44100
BLOCK = 1024
BLOCK_MS = BLOCK * 1000 // RATE
# The bell's pitch, as the window's and the page's.
BELL_HZ = 800


def speaker_tone(data, rate=RATE):
    """(periods, Hz) of the longest run of like periods in 16-bit stereo
    samples, from the rises of the left channel through zero; (0, 0) when
    there is none. DOSBox's speaker leaves a level, not silence, when it
    stops: only a wave crosses zero."""
    left = memoryview(data[:len(data) // 4 * 4]).cast("h")[0::2]
    rises = [i for i in range(1, len(left)) if left[i - 1] < 0 <= left[i]]
    best, run = (0, 0.0), []
    for gap in (b - a for a, b in zip(rises, rises[1:])):
        if run and abs(gap - run[0]) > max(2, run[0] // 10):
            run = []
        run.append(gap)
        if len(run) > best[0]:
            best = (len(run), rate / (sum(run) / len(run)))
    return best


class DosWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = XServer(1024, 768)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def start(self, audio=False):
        """The program at its first entry, BREAKKEY.COM before it and
        DUMPSCR.COM after it; with `audio`, the sound goes to the file
        self.audio."""
        session = Session()
        self.addCleanup(session.close)
        session.copy("QUORVAND.COM", DOS_PROGRAM)
        for tool in ("BREAKKEY.COM", "DUMPSCR.COM"):
            session.copy(tool, os.path.join(DOS_TOOLS, tool))
        settings, env = {}, {}
        if audio:
            self.audio = os.path.join(session.folder, "sound.raw")
            settings = {"mixer": {"nosound": "false", "rate": RATE, "blocksize": BLOCK},
                        "speaker": {"pcrate": RATE}}
            env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": self.audio,
                   "SDL_DISKAUDIODELAY": str(BLOCK_MS)}
        batch = Batch().add("BREAKKEY").run("GAME", "QUORVAND").add("DUMPSCR END.SCR")
        window = DosWindow(session, self.server, batch, READER, settings, env)
        self.addCleanup(window.close)
        window.find()
        window.wait_for(lambda s: s.rows[0] == NOTICE, "the opening notice")
        window.type("x")
        window.wait_for(lambda s: s.rows[6] == "?", "the first entry")
        return session, window

    def sound(self, offset=0):
        """The samples written to self.audio from `offset` on."""
        try:
            with open(self.audio, "rb") as f:
                f.seek(offset)
                return f.read()
        except FileNotFoundError:
            return b""


class Keys(DosWindowTest):
    def test_ctrl_break_at_an_entry(self):
        session, window = self.start()
        window.type("12")
        window.wait_for(lambda s: s.rows[6] == "? 12", "the typed 12")
        # Ctrl+Scroll Lock: the BIOS's Ctrl+Break, through BREAKKEY.COM.
        window.key("ctrl+Scroll_Lock")
        screen = window.wait_for(lambda s: s.rows[7] == RETURN_PROMPT, "the return prompt")
        self.assertEqual(screen.rows[6], "? 12" + BREAK)
        time.sleep(RETURN_PROMPT_PAUSE)
        window.type("k")
        self.assertEqual(window.answer_until_exit("k"), {"GAME": "0"})
        left = Dump(session.read("END.SCR"))
        self.assertEqual(left.rows[6:9], ["? 12" + BREAK, RETURN_PROMPT, ""],
                         "the key that answers the prompt shows")
        self.assertEqual(left.cursor, (9, 1, "underline"))


class Bell(DosWindowTest):
    def test_up_at_an_entry_sounds_the_speaker(self):
        session, window = self.start(audio=True)
        before = len(self.sound())
        self.assertEqual(speaker_tone(self.sound())[0], 0, "a tone before the bell")
        window.key("Up")
        # A tone of the bell's pitch, for a tenth of a second at least.
        end = time.monotonic() + DEADLINE
        periods, pitch = speaker_tone(self.sound(before))
        while periods < BELL_HZ // 10 and time.monotonic() < end:
            time.sleep(0.1)
            periods, pitch = speaker_tone(self.sound(before))
        self.assertGreaterEqual(periods, BELL_HZ // 10, f"{periods} periods at {pitch:.0f} Hz")
        self.assertTrue(0.95 * BELL_HZ <= pitch <= 1.05 * BELL_HZ, f"{pitch:.0f} Hz")
        # The entry goes on, as it was.
        window.type("7")
        window.wait_for(lambda s: s.rows[6] == "? 7", "the entry after the bell")


if __name__ == "__main__":
    DOS_PROGRAM = os.path.abspath(sys.argv.pop(1))
    DOS_TOOLS = os.path.abspath(sys.argv.pop(1))
    READER = GlyphReader(load_atlas(sys.argv.pop(1)), cursor_dots=DOSBOX_CURSOR_DOTS)
    unittest.main(verbosity=2)
