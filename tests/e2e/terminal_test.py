"""The whole program on a real terminal: a detached tmux pane of 80 by 25.

    python3 tests/e2e/terminal_test.py build/quorvandelix [-k pattern]
"""

import os
import shlex
import signal
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_text import (BREAK, LABELS, LOST, NOT_CORRECT, NOTICE, REDO, RESTART,  # noqa: E402
                       RETURN_PROMPT, RETURN_PROMPT_PAUSE, SECRETS, TRY_LINE, WELCOME_HEAD,
                       WELCOME_TEXT, WON, WRONG_NUMBER, number, result_line, rows_of, try_lines,
                       welcome_lines)
from tmux_pane import RAW_FLAGS, Pane  # noqa: E402

BINARY = None


ESC = "\x1b"
CSI = ESC + "["
SS3 = ESC + "O"


class GameOnTerminal(unittest.TestCase):
    """A pane running the program; each test starts its own."""

    def start(self, command=None, width=80, height=25):
        pane = Pane(command or [BINARY], width=width, height=height)
        self.addCleanup(pane.close)
        return pane

    def start_first_game(self, command=None):
        pane = self.start(command)
        pane.wait_for_row(1, NOTICE)
        pane.type("x")
        pane.wait_for_row(7, "?")
        return pane

    def enter(self, pane, values, then_row):
        """Types one number per entry; waits for `then_row` to fill."""
        for value in values:
            pane.type_line(str(value))
        pane.wait_for(lambda rows: rows[then_row - 1] != "", f"row {then_row}")

    def type_three_wrong_tries(self, pane):
        """Types three wrong tries at the first game; the lines the game prints from its
        welcome up to the fourth try's first label."""
        guesses = [[0, 1, 4, 6], [3, 5, 7, 9], [9, 8, 6, 4]]
        lines = welcome_lines(0)
        for i, guess in enumerate(guesses):
            lines += try_lines(8 - i, guess) + [result_line(guess, SECRETS[0])]
            for value in guess:
                pane.type_line(str(value))
        return lines + [TRY_LINE + number(8 - len(guesses)), LABELS[0]]

    def win(self, pane, values=SECRETS[0]):
        """Enters `values` (a game's secret, or what is left of it) and waits for the win."""
        self.enter(pane, values, then_row=1)
        pane.wait_for_row(1, WON[0])

    def break_then_end(self, pane, keys, row, line):
        """Types `keys`, which end in a break key: row `row` reads `line` and *Break*, the
        return prompt stands below it, and a key after the prompt's pause ends the program."""
        pane.type(keys)
        pane.wait_for_row(row + 1, RETURN_PROMPT)
        self.assertEqual(pane.row(row), line + BREAK)
        self.assertFalse(pane.has_exited())
        # Keys typed during the prompt's short pause are thrown away.
        time.sleep(RETURN_PROMPT_PAUSE)
        pane.type("q")
        self.assert_ended(pane)

    def assert_ended(self, pane, status=0):
        self.assertEqual(pane.wait_for_exit(), status)
        before, after = pane.modes()
        self.assertEqual(after, before, "the terminal's modes are not back")
        self.assertTrue(pane.cursor_state()[1], "the cursor is not visible after the end")


class Screens(GameOnTerminal):
    def test_opening_notice_waits_for_a_key(self):
        pane = self.start()
        pane.wait_for_row(1, NOTICE)
        time.sleep(0.3)
        self.assertEqual(pane.rows(), [NOTICE] + [""] * 24)
        self.assertFalse(pane.has_exited())

    def test_first_welcome_screen_row_by_row(self):
        pane = self.start_first_game()
        rows = pane.rows()
        self.assertEqual(rows[0], WELCOME_HEAD + " 0")
        self.assertEqual(rows[0][56:58], " 0", "the score's text stands from column 57")
        self.assertEqual(rows[1:4], rows_of([WELCOME_TEXT]))
        self.assertEqual([len(r) for r in rows_of([WELCOME_TEXT])], [80, 79, 58],
                         "80, 80 and 59 characters, trailing blanks aside")
        self.assertEqual(rows[4], TRY_LINE + " 8")
        self.assertEqual(rows[4][42:44], " 8", "the count stands from column 43")
        self.assertEqual(rows[5], "the first number")
        self.assertEqual(rows[6], "?")
        self.assertEqual(rows[7:], [""] * 18)
        self.assertEqual(pane.cursor(), (7, 3))

    def test_result_row(self):
        pane = self.start_first_game()
        self.enter(pane, [3, 5, 7, 9], then_row=17)
        rows = pane.rows()
        self.assertEqual(rows[13], " 1 A 2 B      The numbers aren't correct")
        self.assertEqual(rows[13][:14], " 1 A 2 B      ", "blanks up to column 14")
        self.assertEqual(rows[13][14:], NOT_CORRECT, "the text stands from column 15")
        self.assertEqual(rows[14], TRY_LINE + " 7")
        self.assertEqual(rows[15:17], ["the first number", "?"])

    def test_win_then_restart_carries_the_score_and_skips_the_pause(self):
        pane = self.start_first_game()
        self.win(pane)
        self.assertEqual(pane.rows()[:6], [WON[0], WON[1], "", "", RESTART, "?"])
        self.assertEqual(pane.cursor(), (6, 3))
        pane.type_line("1")
        # No key for the second game's notice: it is cleared at once.
        pane.wait_for_row(1, WELCOME_HEAD + " 1")
        pane.wait_for_row(7, "?")
        self.win(pane, SECRETS[1])

    def test_loss_then_restart_shows_the_lower_score(self):
        pane = self.start_first_game()
        for _ in range(8):
            for value in [0, 1, 4, 6]:
                pane.type_line(str(value))
        pane.wait_for_row(1, LOST[0])
        self.assertEqual(pane.rows(), [LOST[0], LOST[1], "", "", RESTART, "?"] + [""] * 19)
        pane.type_line("1")
        pane.wait_for_row(1, WELCOME_HEAD + "-1")
        self.assertEqual(pane.rows()[0][56:58], "-1")

    def test_refused_entries(self):
        cases = [
            # (name, typed, rows after it, from the entry's row on)
            ("letters", "abc", ["? abc", "", REDO, "?"]),
            ("a comma after the number", "7,", ["? 7,", "", REDO, "?"]),
            ("overflow", "1E39", ["? 1E39", "", "Overflow", REDO, "?"]),
            ("type mismatch", "1.5%", ["? 1.5%", "", "Type mismatch", REDO, "?"]),
            ("outside 0 to 9", "10", ["? 10", WRONG_NUMBER, LABELS[0], "?"]),
            ("a fraction", "2.5", ["? 2.5", WRONG_NUMBER, LABELS[0], "?"]),
            ("a letter of code page 437 after the number", "7\u00e9", ["? 7\u00e9", "", REDO, "?"]),
        ]
        for name, typed, expected in cases:
            with self.subTest(name):
                with self.start_first_game() as pane:
                    pane.type_line(typed)
                    pane.wait_for_row(6 + len(expected), "?")
                    self.assertEqual(pane.rows()[6:6 + len(expected)], expected)
                    self.assertEqual(pane.cursor(), (6 + len(expected), 3))
                    # The entry goes on: the first number is still to come.
                    self.win(pane)

    def test_text_mode_taken_from_the_terminal_at_start(self):
        cases = [
            # (name, width, height, columns of the text mode)
            ("narrower than 80: 40 columns", 60, 25, 40),
            ("wider than 80: 80 columns", 100, 25, 80),
            ("30 rows", 80, 30, 80),
        ]
        for name, width, height, columns in cases:
            with self.subTest(name), self.start(width=width, height=height) as pane:
                pane.wait_for_row(1, NOTICE)
                pane.type("x")
                if columns == 40:
                    # The score does not fit after the head, and no zone lies
                    # whole within the rest of the row.
                    lines = [" " * 20 + "WELCOME!", "NOW YOUR SCORE IS", " 0", WELCOME_TEXT,
                             "    Your turn to guess. Left time(s)", " 8", LABELS[0], "?"]
                else:
                    lines = welcome_lines(0) + [TRY_LINE + " 8", LABELS[0], "?"]
                expected = rows_of(lines, columns)
                rows = pane.wait_for(lambda r: r[:len(expected)] == expected,
                                     f"the welcome screen in {columns} columns")
                self.assertEqual(rows[len(expected):], [""] * (height - len(expected)))
                # The text area is every row but the last: it scrolls there.
                for _ in range(height):
                    pane.type_line("abc")
                pane.wait_for(lambda r: r[height - 2] == "?" and r[height - 3] == REDO,
                              "the prompt on the last row of the text area")
                self.assertEqual(pane.row(height), "")
                self.assertEqual(pane.cursor(), (height - 1, 3))

    def test_repeated_numbers_ask_again_from_the_first(self):
        pane = self.start_first_game()
        self.enter(pane, [1, 2, 1, 3], then_row=16)
        rows = pane.rows()
        self.assertEqual(rows[13:16], [
            "The numbers you'd typed in aren't different! Please Retype the numbers",
            LABELS[0], "?"])

    def test_scrolling_moves_rows_1_to_24_and_leaves_row_25(self):
        pane = self.start_first_game()
        # Something on row 25 that the program did not write: scrolling
        # the text area must leave it where it is.
        with open(pane.tty(), "w") as terminal:
            terminal.write(ESC + "7" + CSI + "25;1Hrow 25 stays" + ESC + "8")
        pane.wait_for_row(25, "row 25 stays")
        lines = self.type_three_wrong_tries(pane) + ["?"]
        expected = rows_of(lines)[-24:]
        pane.wait_for(lambda rows: rows[:24] == expected, "the scrolled text area")
        self.assertEqual(pane.row(25), "row 25 stays")
        self.assertEqual(pane.cursor(), (24, 3))


# Editing keys as terminals send them. Each case types at the first number
# and must end with a line whose number is 7: the first game's secret then
# wins with 5, 2 and 3, which shows the value the console took.
EDITING_CASES = [
    # (name, keys, the entry's row after Enter)
    ("overwrite after Left", "17" + CSI + "D" + CSI + "D" + "0", "? 07"),
    ("Home (CSI H), Del (CSI 3~)", "17" + CSI + "H" + CSI + "3~", "? 7"),
    ("Home (CSI 1~) as tmux and VT220 send it", "x7" + CSI + "1~" + CSI + "3~", "? 7"),
    ("Home and End of rxvt (CSI 7~, CSI 8~)", "97" + CSI + "7~" + CSI + "3~" + CSI + "8~.",
     "? 7."),
    ("Home and End in cursor-key mode (SS3 H, SS3 F)",
     "x7" + SS3 + "H" + CSI + "3~" + SS3 + "F.", "? 7."),
    ("End (CSI F) and End (CSI 4~)", "7" + CSI + "H" + CSI + "F." + CSI + "1~" + CSI + "4~ ",
     "? 7."),
    ("Ins (CSI 2~) inserts", "7" + CSI + "H" + CSI + "2~" + "  ", "?   7"),
    ("Left switches insert off", "x7" + CSI + "H" + CSI + "2~" + CSI + "C" + CSI + "D" + " ",
     "?  7"),
    ("Backspace (DEL)", "78\x7f", "? 7"),
    ("Backspace (^H)", "79\x08", "? 7"),
    ("Backspace at the line's start deletes under the cursor", "x7" + CSI + "H\x7f", "? 7"),
    ("Del in the middle, Del at the end", "7xy" + CSI + "D" + CSI + "D" + CSI + "3~" + CSI +
     "3~" + CSI + "3~", "? 7"),
    ("Ctrl+Left (CSI 1;5D) and Ctrl+End (CSI 1;5F)", "7 12" + CSI + "1;5D" + CSI + "1;5F",
     "? 7"),
    ("Ctrl+Right (CSI 1;5C) from the start", "7 x" + CSI + "H" + CSI + "1;5C" + CSI + "1;5F",
     "? 7"),
    ("Ctrl+Left and Ctrl+End of rxvt (SS3 d, CSI 8^)", "7 12" + SS3 + "d" + CSI + "8^", "? 7"),
    ("Right at the end adds a blank", "7" + CSI + "C" + CSI + "C.", "? 7  ."),
    ("Tab to the next multiple of 8", "7\t.", "? 7       ."),
    ("keys without a meaning type nothing",
     "7" + CSI + "A" + CSI + "B" + SS3 + "P" + CSI + "15~" + CSI + "24~" + CSI + "5~" + CSI +
     "99~" + CSI + "1;2Q" + CSI + "[A", "? 7"),
    ("Ctrl+A and Ctrl+D", "x7\x01\x04", "? 7"),
    ("Ctrl+A, Ctrl+F and Ctrl+K", "7 x\x01\x06\x06\x0b", "? 7"),
    ("Ctrl+U, Ctrl+B and Ctrl+E", "123\x157\x02\x05.", "? 7."),
    ("a character that code page 437 lacks types nothing", "7\u20ac\u4e00", "? 7"),
]


class EditingKeys(GameOnTerminal):
    def test_editing_keys_seen_through_the_accepted_entry(self):
        for name, keys, row in EDITING_CASES:
            with self.subTest(name), self.start_first_game() as pane:
                pane.type(keys)
                pane.type_line("")
                pane.wait_for_row(8, LABELS[1])
                self.assertEqual(pane.row(7), row)
                self.win(pane, SECRETS[0][1:])

    def test_bare_escape_empties_the_line(self):
        pane = self.start_first_game()
        pane.type("123")
        pane.wait_for_row(7, "? 123")
        pane.type(ESC)
        pane.wait_for_row(7, "?")
        pane.type_line("7")
        pane.wait_for_row(8, LABELS[1])
        self.assertEqual(pane.row(7), "? 7")

    def test_tmux_own_key_names(self):
        pane = self.start_first_game()
        pane.type("x9")
        pane.send("Home", "DC", "End", "BSpace", "IC", "Left", "C-Left", "C-Right")
        pane.type("7")
        pane.wait_for_row(7, "? 7")
        pane.type_line("")
        pane.wait_for_row(8, LABELS[1])

    def test_a_line_longer_than_its_row_wraps_and_stays_editable(self):
        # The line ends below the row of the editing cursor at Enter.
        for name, key, label_row in [("Enter on the first row", CSI + "H", 8),
                                     ("Enter on the second row", CSI + "F", 9)]:
            with self.subTest(name), self.start_first_game() as pane:
                pane.type("7" + " " * 80 + "x")
                pane.wait_for_row(8, " " * 3 + "x")
                self.assertEqual(pane.cursor(), (8, 5))
                pane.type("\x7f" + key)
                pane.wait_for_row(8, "")
                pane.type_line("")
                pane.wait_for_row(label_row, LABELS[1])
                self.assertEqual(pane.row(7), "? 7")
                self.win(pane, SECRETS[0][1:])

    def test_a_line_that_fills_its_rows_exactly_keeps_the_wrap_pending(self):
        # "7", blanks and a point read as 7: the first game's secret then wins.
        for name, length in [("one row", 78), ("two rows", 158)]:
            with self.subTest(name), self.start_first_game() as pane:
                line = "7" + " " * (length - 2) + "."
                pane.type(line)
                end_row = 7 + (length + 2) // 80 - 1
                pane.wait_for_cursor(end_row, 80)
                rows = pane.rows()
                self.assertEqual(rows[6:end_row], rows_of(["? " + line]))
                self.assertEqual(rows[end_row], "")
                pane.type_line("")
                pane.wait_for_row(end_row + 1, LABELS[1])
                self.win(pane, SECRETS[0][1:])

    def test_a_line_that_fills_row_24_scrolls_only_at_enter(self):
        pane = self.start_first_game()
        lines = self.type_three_wrong_tries(pane)
        pane.wait_for_cursor(24, 3)
        line = "7" + " " * 76 + "."
        pane.type(line)
        pane.wait_for_cursor(24, 80)
        self.assertEqual(pane.rows()[:24], rows_of(lines + ["? " + line])[-24:])
        pane.type_line("")
        expected = rows_of(lines + ["? " + line, LABELS[1], "?"])[-24:]
        pane.wait_for(lambda rows: rows[:24] == expected, "the next entry right below")
        self.win(pane, SECRETS[0][1:])


class Ends(GameOnTerminal):
    def test_break_key_at_an_entry(self):
        cases = [
            # (name, the break key, at which entry)
            ("Ctrl+C at the first number", "\x03", 0),
            ("Ctrl+C at the third number", "\x03", 2),
            ("Ctrl+\\ at the second number", "\x1c", 1),
        ]
        for name, key, entry in cases:
            with self.subTest(name), self.start_first_game() as pane:
                for value in SECRETS[0][:entry]:
                    pane.type_line(str(value))
                row = 7 + 2 * entry
                pane.wait_for_row(row, "?")
                self.break_then_end(pane, "12" + key, row, "? 12")
                self.assertEqual(pane.rows()[row:row + 2], [RETURN_PROMPT, ""],
                                 "the key that answers the prompt is shown")
                self.assertEqual(pane.cursor(), (row + 2, 1))

    def test_break_key_on_a_terminal_shorter_than_the_entry_line(self):
        # Three rows: a text area of two. The blanks push the line's start
        # off the top; Esc empties it; *Break* still lands on the screen.
        pane = self.start(width=40, height=3)
        pane.wait_for_row(1, NOTICE)
        pane.type("x")
        pane.wait_for_row(2, "?")
        pane.type("\t" * 10)
        pane.wait_for(lambda rows: rows[:2] == ["", ""], "the line's blanks")
        pane.type(ESC)
        time.sleep(0.2)
        self.break_then_end(pane, "\x03", 1, "  ")

    def test_break_key_at_the_restart_question(self):
        pane = self.start_first_game()
        self.enter(pane, SECRETS[0], then_row=1)
        pane.wait_for_row(6, "?")
        self.break_then_end(pane, "\x03", 6, "? ")

    def test_break_key_in_the_opening_pause_starts_the_game(self):
        pane = self.start()
        pane.wait_for_row(1, NOTICE)
        pane.type("\x03")
        pane.wait_for_row(7, "?")
        self.assertFalse(pane.has_exited())

    def test_keys_typed_before_the_start_end_the_pause(self):
        pane = self.start(f"sleep 0.5; exec {BINARY}")
        pane.type("x")
        pane.wait_for_row(7, "?")

    def test_declined_restart_leaves_the_screen_as_it_was(self):
        for answer in ["2", "", "11", "y", "1 1"]:
            with self.subTest(answer=answer), self.start_first_game() as pane:
                self.enter(pane, SECRETS[0], then_row=1)
                pane.wait_for_row(6, "?")
                pane.type(answer)
                typed = pane.wait_for_row(6, f"? {answer}")
                pane.type("\r")
                self.assert_ended(pane)
                self.assertEqual(pane.rows(), typed)
                self.assertEqual(pane.cursor(), (7, 1))

    def test_restart_answer_with_blanks_around_the_1(self):
        pane = self.start_first_game()
        self.enter(pane, SECRETS[0], then_row=1)
        pane.wait_for_row(6, "?")
        pane.type_line(" 1 ")
        pane.wait_for_row(1, WELCOME_HEAD + " 1")

    def test_modes_back_after_a_signal(self):
        signals = [("SIGTERM", signal.SIGTERM), ("SIGHUP", signal.SIGHUP),
                   ("SIGQUIT", signal.SIGQUIT)]
        for name, number_ in signals:
            # No core file from SIGQUIT.
            command = f"ulimit -c 0; exec {shlex.quote(BINARY)}"
            with self.subTest(name), self.start_first_game(command) as pane:
                pane.type("12")
                pane.wait_for_row(7, "? 12")
                pane.signal(number_)
                status = pane.wait_for_exit()
                self.assertEqual(status, 128 + number_, "the program did not end by the signal")
                self.assert_ended(pane, status)

    def test_input_from_a_file_that_ends_during_an_entry(self):
        # The display is the terminal on standard output; the keys come from
        # the file, so the report has no return prompt.
        with tempfile.NamedTemporaryFile("wb", suffix=".in", delete=False) as f:
            f.write(b"x3\n5\n")
        self.addCleanup(os.unlink, f.name)
        pane = self.start(f"exec {shlex.quote(BINARY)} < {shlex.quote(f.name)}")
        self.assertEqual(pane.wait_for_exit(), 255)
        rows = pane.rows()
        self.assertEqual(rows[6:10], ["? 3", LABELS[1], "? 5", LABELS[2]])
        self.assertEqual(rows[10], "?")
        self.assertRegex(rows[11],
                         r"^Unprintable error in module .{8} at address [0-9A-F]{4}:[0-9A-F]{4}$")
        self.assertEqual(rows[12:], [""] * 13)
        self.assertEqual(pane.cursor(), (13, 1))
        self.assert_ended(pane, 255)

    def test_output_to_a_file_and_the_break_key(self):
        # No display: "*Break*" goes to the file, and no return prompt waits.
        out = tempfile.NamedTemporaryFile(suffix=".out", delete=False)
        out.close()
        self.addCleanup(os.unlink, out.name)
        pane = self.start(f"exec {shlex.quote(BINARY)} > {shlex.quote(out.name)}")
        pane.wait_for_raw_mode()
        pane.type("x")
        pane.type("7\r5\r12\x03")
        self.assert_ended(pane)
        with open(out.name, "rb") as f:
            transcript = f.read()
        self.assertTrue(transcript.endswith(b"\r\n? 7\r\nthe second number\r\n? 5\r\n"
                                            b"the third number\r\n? 12*Break*"), transcript[-120:])
        self.assertNotIn(RETURN_PROMPT.encode(), transcript)

    def test_ctrl_z_suspends_and_fg_repaints(self):
        # A shell with job control, so that the stop really stops.
        pane = self.start("PS1='$ ' exec bash --norc --noprofile -i")
        pane.wait_for_text("$")
        pane.type_line(f"clear; {shlex.quote(BINARY)}")
        pane.wait_for_row(1, NOTICE)
        pane.type("x")
        pane.wait_for_row(7, "?")
        pane.type("7")
        before = pane.wait_for_row(7, "? 7")
        pane.type("\x1a")
        pane.wait_for_text("Stopped")
        pane.type_line("fg")
        pane.wait_for(lambda rows: rows == before, "the screen repainted after fg")
        self.assertEqual(pane.cursor(), (7, 4))
        pane.type_line("")
        pane.wait_for_row(8, LABELS[1])
        self.win(pane, SECRETS[0][1:])
        pane.type_line("2")
        pane.wait_for_row(7, "$")

    def test_ctrl_z_stops_the_whole_pipeline_and_fg_resumes_it(self):
        # The dialogue goes through `cat`, the keys come from the terminal.
        # The shell reports a job stopped, and prompts, only once all of
        # its processes have stopped.
        # The program by a name of fixed length: the shell's job line names
        # the command as typed, and a long checkout path would wrap it.
        pane = self.start(f"QV={shlex.quote(BINARY)} PS1='$ ' exec bash --norc --noprofile -i")
        pane.wait_for_text("$")
        pane.type_line('clear; "$QV" | cat')
        pane.wait_for_text(NOTICE)
        pane.wait_for_flags(RAW_FLAGS)
        pane.type("x")
        pane.wait_for_text(LABELS[0])
        pane.type("7\x1a")
        # The shell writes over what the game left on the screen.
        pane.wait_for(lambda rows: any(r.startswith("[1]+  Stopped") and n.startswith("$")
                                       for r, n in zip(rows, rows[1:])),
                      "the job stopped and the prompt")
        pane.type_line("fg")
        pane.wait_for_flags(RAW_FLAGS)
        # The entry goes on where it stopped, and `cat` passes it on.
        pane.type_line("")
        pane.wait_for_text(LABELS[1])
        pane.type("\x03")
        pane.wait_for_text(BREAK)
        # The shell has the terminal again once the whole job has ended.
        pane.type_line("echo $((6 * 7))")
        pane.wait_for(lambda rows: any(r.startswith("42") for r in rows),
                      "the shell's answer after the end")

    def test_sigint_from_outside_is_the_break_key(self):
        # kill -INT acts as the break key would: at the opening pause it is
        # the key that ends it, at an entry the break.
        pane = self.start()
        pane.wait_for_row(1, NOTICE)
        pane.wait_for_flags(RAW_FLAGS)
        pane.signal(signal.SIGINT)
        pane.wait_for_row(7, "?")
        pane.type("12")
        pane.wait_for_row(7, "? 12")
        pane.signal(signal.SIGINT)
        pane.wait_for_row(8, RETURN_PROMPT)
        self.assertEqual(pane.row(7), "? 12" + BREAK)
        time.sleep(RETURN_PROMPT_PAUSE)
        pane.type("q")
        self.assert_ended(pane)

    def test_outside_stop_without_a_shell_to_resume_keeps_raw_mode(self):
        # Started without a job-control shell: its process group is
        # orphaned, and the kernel discards the stop. The game goes on with
        # its modes, and Ctrl+C is still its break key.
        pane = self.start_first_game()
        pane.type("12")
        pane.wait_for_row(7, "? 12")
        pane.signal(signal.SIGTSTP)
        time.sleep(0.3)
        pane.wait_for_flags(RAW_FLAGS)
        pane.wait_for_row(7, "? 12")
        self.break_then_end(pane, "3\x03", 7, "? 123")

    def test_resize_during_an_entry_repaints_and_loses_nothing(self):
        pane = self.start_first_game()
        pane.type("7")
        before = pane.wait_for_row(7, "? 7")
        pane.resize(60, 20)
        time.sleep(0.3)
        pane.resize(100, 30)
        pane.wait_for(lambda rows: rows[:25] == before, "the screen repainted after a resize")
        self.assertEqual(pane.rows()[25:], [""] * 5)
        self.assertEqual(pane.cursor(), (7, 4))
        pane.resize(80, 25)
        pane.wait_for(lambda rows: rows == before, "the screen repainted at 80 by 25")
        pane.type_line("")
        self.win(pane, SECRETS[0][1:])


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
