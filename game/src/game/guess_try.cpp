#include "game/guess_try.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace qv {
namespace {

constexpr std::array<std::string_view, 4> Labels = {"the first number", "the second number",
                                                    "the third number", "the last number"};
constexpr std::string_view WrongNumber = "You'd typed in a wrong number!";
constexpr std::string_view NotDifferent =
    "The numbers you'd typed in aren't different! Please Retype the numbers";
constexpr std::string_view NotCorrect = "The numbers aren't correct";

// A digit of the game: from 0 to 9 and whole. Entries outside 0 to 9 are
// refused before the whole-number test, so a player who types 10 learns at
// once that it can never be right.
bool isAcceptedEntry(float entry) {
  const bool inRange = entry >= 0.0F && entry <= 9.0F;
  // Within 0 to 9 the whole part is the value cast through a whole number.
  return inRange && entry == static_cast<float>(static_cast<std::int32_t>(entry));
}

// The pairs in the order they are compared.
constexpr std::array<std::pair<std::size_t, std::size_t>, 6> Pairs = {
    {{1, 0}, {2, 0}, {3, 0}, {2, 1}, {3, 1}, {3, 2}}};

bool hasRepeat(const std::array<float, 4>& guess) {
  for (const auto& [later, earlier] : Pairs) {
    if (guess[later] == guess[earlier]) return true;
  }
  return false;
}

}  // namespace

void enterGuess(ConsoleOperations& console, GuessGame& game) {
  for (;;) {
    for (std::size_t k = 0; k < game.Guess.size(); ++k) {
      for (;;) {
        console.printText(Labels[k], PrintEnd::EndLine);
        game.Guess[k] = console.inputNumber();
        if (isAcceptedEntry(game.Guess[k])) break;
        console.printText(WrongNumber, PrintEnd::EndLine);
      }
    }
    if (!hasRepeat(game.Guess)) return;
    console.printText(NotDifferent, PrintEnd::EndLine);
  }
}

TryResult scoreTry(ConsoleOperations& console, GuessGame& game) {
  game.CountA = 0.0F;
  for (std::size_t i = 0; i < game.Secret.size(); ++i) {
    if (game.Secret[i] == game.Guess[i]) game.CountA += 1.0F;
  }
  if (game.CountA == 4.0F) return TryResult::Won;

  game.CountB = 0.0F;
  for (std::size_t g = 0; g < game.Guess.size(); ++g) {
    for (std::size_t s = 0; s < game.Secret.size(); ++s) {
      if (s != g && game.Guess[g] == game.Secret[s]) {
        game.CountB += 1.0F;
        break;
      }
    }
  }

  console.printNumber(game.CountA, PrintEnd::Join);
  console.printText("A", PrintEnd::Join);
  console.printNumber(game.CountB, PrintEnd::Join);
  console.printText("B", PrintEnd::NextZone);
  console.printText(NotCorrect, PrintEnd::EndLine);

  game.TriesLeft -= 1.0F;
  return game.TriesLeft == 0.0F ? TryResult::Lost : TryResult::NextTry;
}

}  // namespace qv
