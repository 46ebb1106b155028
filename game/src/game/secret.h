// The secret draw: four different digits.
#pragma once

#include "game/guess_game.h"
#include "game/random_source.h"

namespace qv {

// Fills S1..S4 with four different digits, each drawn afresh until it
// differs from the ones before it; rejected draws still advance `random`.
void drawSecret(GuessGame& game, RandomSource& random);

}  // namespace qv
