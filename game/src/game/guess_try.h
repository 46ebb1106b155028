// One try: the entry of a guess and its scoring against the secret.
#pragma once

#include "console/console_operations.h"
#include "game/guess_game.h"

namespace qv {

enum class TryResult { NextTry, Won, Lost };

// Reads G1..G4; returns only when they are four whole numbers from 0 to 9,
// all different. Refusals never use up a try.
void enterGuess(ConsoleOperations& console, GuessGame& game);

// Counts A and B, prints the result line of a wrong try and uses the try up.
TryResult scoreTry(ConsoleOperations& console, GuessGame& game);

}  // namespace qv
