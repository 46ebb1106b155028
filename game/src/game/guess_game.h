// The whole state of a run of the game.
#pragma once

#include <array>

#include "console/console_operations.h"

namespace qv {

inline constexpr float TriesPerGame = 8.0F;

struct GuessGame {
  float Score = 0.0F;             // points over the whole run; never reset
  Text KeyText;                   // the key that ended the opening pause; never cleared
  float TriesLeft = 0.0F;         // tries left in the current game
  std::array<float, 4> Secret{};  // S1..S4
  std::array<float, 4> Guess{};   // G1..G4 of the current try
  float CountA = 0.0F;            // positions where guess and secret agree
  float CountB = 0.0F;            // entries equal to a secret digit elsewhere
  Text RestartAnswer;             // what the player typed at the restart question
};

}  // namespace qv
