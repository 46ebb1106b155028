// The game's own texts as its screen shows them, for the page's tests.

export const NOTICE = 'Press any key to start the game.';
// The four entries' labels, the first number's first.
export const LABELS = ['the first number', 'the second number', 'the third number', 'the last number'];
export const FIRST_LABEL = LABELS[0];
// The welcome text, 219 characters over three rows, its trailing blank included.
export const WELCOME_TEXT =
  "    Welcome to the Quorvandelix Game! In the game you type in 4 differnt numbers(from 0-9),"
  + "to guess the correct answer. Read the helpfile--' Help.exe' for more information. Remember "
  + 'that you only have 8 times to guess! ';
export const NOT_CORRECT = "The numbers aren't correct";
// The counts row of the try 1 2 3 4 against the run's first secret, 7 5 2 3.
export const FIRST_COUNTS = ` 0 A 2 B      ${NOT_CORRECT}`;
export const RETURN_PROMPT = 'Hit any key to return to system';
