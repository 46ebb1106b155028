// One game of the run's loop (game/game_loop.h), from the opening notice
// to the restart question.
#pragma once

#include <string_view>

#include "console/console_operations.h"
#include "game/guess_game.h"
#include "game/random_source.h"

namespace qv {

// The notice that opens every game; the first game of a run waits on it
// for a key.
inline constexpr std::string_view OpeningNotice = "Press any key to start the game.";

// Plays one game from the opening notice to the restart question. Returns
// when the player typed "1" to play again; any other answer ends the
// program through the console.
void playGame(ConsoleOperations& console, GuessGame& game, RandomSource& random);

}  // namespace qv
