// Writes the keyboard input of a scripted run of GAMES games to standard
// output, for the batch benchmark of the game through pipes.
//
//   game_script GAMES [lf|crlf] [WRONG_TRIES] > input.txt
//
// The first line (empty) ends the opening pause. Each game then has
// WRONG_TRIES (0 to 7, default 7) wrong tries (the secret turned by one
// place: four different digits, none where it belongs, so 0A 4B) and the
// right one, and the restart answer:
// "1" after every game but the last, "2" after it. The secrets come from
// the game's own generator and draw, so every game is won on its eighth try
// and the run ends with exit status 0 after GAMES wins.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/guess_game.h"
#include "game/random_source.h"
#include "game/secret.h"

namespace {

void appendTry(std::string& out, const std::array<float, 4>& digits, std::string_view lineEnd) {
  for (const float digit : digits) {
    out += static_cast<char>('0' + static_cast<int>(digit));
    out += lineEnd;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long games = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  const std::string_view lineEnd = argc > 2 && std::string_view(argv[2]) == "crlf" ? "\r\n" : "\n";
  const long wrongTries = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 7;
  if (games < 1 || wrongTries < 0 || wrongTries > 7) {
    std::fprintf(stderr, "usage: %s GAMES [lf|crlf] [WRONG_TRIES]\n", argv[0]);
    return 2;
  }

  qv::GuessGame game;
  qv::RandomSource random;
  std::string out(lineEnd);
  for (long g = 1; g <= games; ++g) {
    qv::drawSecret(game, random);
    const std::array<float, 4> turned = {game.Secret[1], game.Secret[2], game.Secret[3],
                                         game.Secret[0]};
    for (long wrong = 0; wrong < wrongTries; ++wrong) appendTry(out, turned, lineEnd);
    appendTry(out, game.Secret, lineEnd);
    out += g < games ? "1" : "2";
    out += lineEnd;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::ferror(stdout) != 0 ? 1 : 0;
}
