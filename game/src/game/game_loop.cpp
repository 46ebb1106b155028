#include "game/game_loop.h"

#include <string_view>

#include "game/guess_game.h"
#include "game/guess_try.h"
#include "game/random_source.h"
#include "game/secret.h"

namespace qv {
namespace {

// The notice that opens every game; the first game of a run waits on it
// for a key.
constexpr std::string_view OpeningNotice = "Press any key to start the game.";

void showWelcome(ConsoleOperations& console, const GuessGame& game) {
  console.clearScreen();
  console.printText("                    WELCOME!        ", PrintEnd::Join);
  console.printText("NOW YOUR SCORE IS", PrintEnd::NextZone);
  console.printNumber(game.Score, PrintEnd::EndLine);
  console.printText(
      "    Welcome to the Quorvandelix Game! In the game you type in 4 differnt "
      "numbers(from 0-9),to guess the correct answer. Read the helpfile--' Help.exe' "
      "for more information. Remember that you only have 8 times to guess! ",
      PrintEnd::EndLine);
}

void showWon(ConsoleOperations& console, GuessGame& game) {
  console.clearScreen();
  console.printText("          CONGRATULATIONS!", PrintEnd::EndLine);
  game.Score += 1.0F;
  console.printText("YOU HAVE JUST BEAT ZOK,AND YOU HAVE GOT 1 SCORE!", PrintEnd::EndLine);
}

void showLost(ConsoleOperations& console, GuessGame& game) {
  console.clearScreen();
  console.printText("YOU WERE BEATEN BY ZOK,SORRY TO SAY THAT.", PrintEnd::EndLine);
  console.printText("YOU'VE LOST 1 SCORE.", PrintEnd::EndLine);
  game.Score -= 1.0F;
}

// Plays one game from the opening notice to the restart question. Returns
// when the player typed "1" to play again; any other answer ends the
// program through the console.
void playGame(ConsoleOperations& console, GuessGame& game, RandomSource& random) {
  console.clearScreen();
  game.TriesLeft = TriesPerGame;

  // Only the first game of a run waits here: KeyText is never cleared.
  console.printText(OpeningNotice, PrintEnd::EndLine);
  while (game.KeyText.empty()) game.KeyText = console.pollKey();

  showWelcome(console, game);
  drawSecret(game, random);

  for (;;) {
    console.printText("    Your turn to guess. Left time(s)", PrintEnd::NextZone);
    console.printNumber(game.TriesLeft, PrintEnd::EndLine);
    enterGuess(console, game);
    const TryResult result = scoreTry(console, game);
    if (result == TryResult::Won) {
      showWon(console, game);
      break;
    }
    if (result == TryResult::Lost) {
      showLost(console, game);
      break;
    }
  }

  console.printText("", PrintEnd::EndLine);
  console.printText("", PrintEnd::EndLine);
  console.printText("Do you want to restart the game?", PrintEnd::Join);
  console.printText("1=restart the game, else exit", PrintEnd::EndLine);
  game.RestartAnswer = console.inputText();
  if (!console.textEquals(game.RestartAnswer, "1")) console.endProgram();
}

}  // namespace

void runGameLoop(ConsoleOperations& console) {
  GuessGame game;
  RandomSource random;
  for (;;) playGame(console, game, random);
}

}  // namespace qv
