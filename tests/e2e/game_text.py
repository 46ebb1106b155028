"""The game's texts and the rows they make, and the scripted session's
files, for the whole-program tests."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

NOTICE = "Press any key to start the game."
# The welcome row up to the score, which stands from column 57.
WELCOME_HEAD = " " * 20 + "WELCOME!" + " " * 8 + "NOW YOUR SCORE IS" + " " * 3
WELCOME_TEXT = (
    "    Welcome to the Quorvandelix Game! In the game you type in 4 differnt "
    "numbers(from 0-9),to guess the correct answer. Read the helpfile--' Help.exe' "
    "for more information. Remember that you only have 8 times to guess! "
)
# The try line up to the count, which stands from column 43.
TRY_LINE = "    Your turn to guess. Left time(s)" + " " * 6
LABELS = ["the first number", "the second number", "the third number", "the last number"]
NOT_CORRECT = "The numbers aren't correct"
WRONG_NUMBER = "You'd typed in a wrong number!"
NOT_DIFFERENT = "The numbers you'd typed in aren't different! Please Retype the numbers"
WON = ["          CONGRATULATIONS!", "YOU HAVE JUST BEAT ZOK,AND YOU HAVE GOT 1 SCORE!"]
LOST = ["YOU WERE BEATEN BY ZOK,SORRY TO SAY THAT.", "YOU'VE LOST 1 SCORE."]
RESTART = "Do you want to restart the game?1=restart the game, else exit"
REDO = "Redo from start"
BREAK = "*Break*"
RETURN_PROMPT = "Hit any key to return to system"
# How long the return prompt lets keys go by before one ends the program,
# with room to spare.
RETURN_PROMPT_PAUSE = 1.0

# The secrets of the first five games of a run.
SECRETS = [[7, 5, 2, 3], [7, 0, 8, 4], [8, 7, 3, 9], [8, 0, 9, 3], [5, 7, 0, 4]]


# Bytes after a session's input: what a reader after the game must get.
REST = b"what the game leaves\nfor the next reader\n"


def fixture(name):
    """The bytes of a file kept beside these tests (session.in, session.expected)."""
    with open(os.path.join(HERE, name), "rb") as f:
        return f.read()


def refused_then_session(entries):
    """session.in with `entries` refused entries ("abc") before its game:
    the same transcript's game after a long run of input."""
    session = fixture("session.in")
    return b"x" + b"abc\n" * entries + session[1:]


def game_then_cat(program='"$QV"'):
    """A shell line: `program` (the game), then `cat` for the rest, on one
    standard input; the game's status goes to the file named by $STATUS,
    what `cat` gets to the one named by $REST."""
    return f'{program}; echo $? > "$STATUS"; cat > "$REST"'


def piped_in(line):
    """A shell line: `line` with its standard input a pipe that `cat` fills
    from the file named by $INPUT."""
    return f'cat "$INPUT" | {{ {line}; }}'


def parting(a, b):
    """Where two byte strings part: the first index at which they differ,
    or the length of the shorter."""
    return next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))


def number(value):
    """The text of a whole number as the game prints it, with its blank."""
    return (f"-{-value}" if value < 0 else f" {value}") + " "


def welcome_lines(score):
    return [WELCOME_HEAD + number(score), WELCOME_TEXT]


def counts(guess, secret):
    a = sum(g == s for g, s in zip(guess, secret))
    b = sum(g in secret and secret.index(g) != i for i, g in enumerate(guess))
    return a, b


def result_line(guess, secret):
    a, b = counts(guess, secret)
    head = f"{number(a)}A{number(b)}B"
    return head.ljust(14) + NOT_CORRECT


def try_lines(tries_left, guess):
    """The rows of one try as typed, without its result."""
    lines = [TRY_LINE + number(tries_left)]
    for label, value in zip(LABELS, guess):
        lines += [label, f"? {value}"]
    return lines


def rows_of(lines, width=80):
    """The screen rows that printed lines take: a line longer than the row
    wraps, and a line of exactly the row's width takes one row."""
    rows = []
    for line in lines:
        if not line:
            rows.append("")
            continue
        for start in range(0, len(line), width):
            rows.append(line[start:start + width])
    return [r.rstrip() for r in rows]
