/*
 * Draws the game's secret digits, one slot after another.
 */
#include "game/secret.h"

#include <algorithm>
#include <cstddef>

namespace qv {

void drawSecret(GuessGame& game, RandomSource& random) {
  for (std::size_t k = 0; k < game.Secret.size(); ++k) {
    const auto drawn = game.Secret.begin() + static_cast<std::ptrdiff_t>(k);
    // Searches only the slots already filled, so the first digit always passes.
    do {
      *drawn = random.drawDigit();
    } while (std::find(game.Secret.begin(), drawn, *drawn) != drawn);
  }
}

}  // namespace qv
