// Whole games on the system's console and the in-memory platform: the
// screens as the player sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_loop.h"
#include "tests/support/memory_console.h"
#include "tests/support/screen_rows.h"

namespace qv {
namespace {

using ::qv::testing::firstRows;
using ::qv::testing::MemoryConsole;
using ::qv::testing::WelcomeRows;

TEST(GameScreens, FirstWelcomeScreenAndAResultRow) {
  MemoryConsole m;
  m.Display.fillRow(1, "left by the shell");
  m.Keys.type("k3\r5\r7\r9\r7\r5\r2\r3\r");
  std::vector<std::vector<std::string>> atWaits;
  m.Keys.BeforeWait = [&] { atWaits.push_back(firstRows(m.Display, 17)); };
  m.Keys.pressWhileWaiting({'2', 0});
  m.Keys.pressWhileWaiting({'\r', 0});
  EXPECT_EQ(m.exitStatusOf([&] { runGameLoop(m.Console); }), 0);

  // Two waits for each entry: before its digit and before Enter.
  ASSERT_GE(atWaits.size(), 9U);
  const std::vector<std::string> welcome = {
      "                    WELCOME!        NOW YOUR SCORE IS    0",
      WelcomeRows[0],
      WelcomeRows[1],
      WelcomeRows[2],
      "    Your turn to guess. Left time(s)       8",
      "the first number",
      "?"};
  std::vector<std::string> expected = welcome;
  expected.resize(17);
  EXPECT_EQ(atWaits[0], expected);

  // Secret 7 5 2 3, guess 3 5 7 9: one in place, two elsewhere.
  const std::vector<std::string> afterTry(atWaits[8].begin() + 5, atWaits[8].end());
  EXPECT_EQ(afterTry,
            (std::vector<std::string>{
                "the first number", "? 3", "the second number", "? 5", "the third number", "? 7",
                "the last number", "? 9", " 1 A 2 B      The numbers aren't correct",
                "    Your turn to guess. Left time(s)       7", "the first number", "?"}));
  EXPECT_EQ(firstRows(m.Display, 5),
            (std::vector<std::string>{
                "          CONGRATULATIONS!", "YOU HAVE JUST BEAT ZOK,AND YOU HAVE GOT 1 SCORE!",
                "", "", "Do you want to restart the game?1=restart the game, else exit"}));
}

}  // namespace
}  // namespace qv
