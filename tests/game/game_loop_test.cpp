#include "game/game_loop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/scripted_console.h"

namespace qv {
namespace {

using ::qv::testing::ScriptedConsole;
using Calls = std::vector<std::string>;

// Runs the loop until the console ends it; returns the exit status.
int run(ScriptedConsole& console) {
  try {
    runGameLoop(console);
  } catch (const testing::ProgramEnded& exit) {
    return exit.Status;
  }
}

void guess(ScriptedConsole& console, std::array<float, 4> numbers) {
  console.Numbers.insert(console.Numbers.end(), numbers.begin(), numbers.end());
}

const Calls WelcomeScreen = {
    "clearScreen",
    "printText(\"                    WELCOME!        \",Join)",
    "printText(\"NOW YOUR SCORE IS\",NextZone)",
};
const std::string WelcomeText =
    "printText(\"    Welcome to the Quorvandelix Game! In the game you type in 4 differnt "
    "numbers(from 0-9),to guess the correct answer. Read the helpfile--' Help.exe' for more "
    "information. Remember that you only have 8 times to guess! \",EndLine)";

std::vector<std::string> welcomeScores(const ScriptedConsole& console) {
  std::vector<std::string> scores;
  for (std::size_t i = 0; i + 1 < console.Calls.size(); ++i) {
    if (console.Calls[i] == "printText(\"NOW YOUR SCORE IS\",NextZone)") {
      scores.push_back(console.Calls[i + 1]);
    }
  }
  return scores;
}

long count(const ScriptedConsole& console, const std::string& call) {
  return std::count(console.Calls.begin(), console.Calls.end(), call);
}

TEST(GameLoop, FirstGameWonAtOnceThenDeclined) {
  ScriptedConsole console;
  console.Keys = {"", "", "x"};
  guess(console, {7, 5, 2, 3});
  console.Texts = {"2"};
  EXPECT_EQ(run(console), 0);

  Calls expected = {
      "clearScreen",
      "printText(\"Press any key to start the game.\",EndLine)",
      "pollKey->\"x\"",
  };
  expected.insert(expected.end(), WelcomeScreen.begin(), WelcomeScreen.end());
  expected.insert(expected.end(),
                  {
                      "printNumber(0.000000,EndLine)",
                      WelcomeText,
                      "printText(\"    Your turn to guess. Left time(s)\",NextZone)",
                      "printNumber(8.000000,EndLine)",
                      "printText(\"the first number\",EndLine)",
                      "inputNumber->7.000000",
                      "printText(\"the second number\",EndLine)",
                      "inputNumber->5.000000",
                      "printText(\"the third number\",EndLine)",
                      "inputNumber->2.000000",
                      "printText(\"the last number\",EndLine)",
                      "inputNumber->3.000000",
                      "clearScreen",
                      "printText(\"          CONGRATULATIONS!\",EndLine)",
                      "printText(\"YOU HAVE JUST BEAT ZOK,AND YOU HAVE GOT 1 SCORE!\",EndLine)",
                      "printText(\"\",EndLine)",
                      "printText(\"\",EndLine)",
                      "printText(\"Do you want to restart the game?\",Join)",
                      "printText(\"1=restart the game, else exit\",EndLine)",
                      "inputText->\"2\"",
                      "endProgram",
                  });
  EXPECT_EQ(console.Calls, expected);
  EXPECT_EQ(console.Polls, 3);
}

TEST(GameLoop, LossAfterEightWrongTries) {
  ScriptedConsole console;
  console.Keys = {"k"};
  for (int i = 0; i < 8; ++i) guess(console, {0, 1, 4, 6});
  console.Texts = {""};
  EXPECT_EQ(run(console), 0);

  for (int left = 8; left >= 1; --left) {
    EXPECT_EQ(
        count(console, "printNumber(" + std::to_string(static_cast<float>(left)) + ",EndLine)"), 1)
        << left;
  }
  const Calls tail(console.Calls.end() - 10, console.Calls.end());
  EXPECT_EQ(tail, (Calls{
                      "printText(\"The numbers aren't correct\",EndLine)",
                      "clearScreen",
                      "printText(\"YOU WERE BEATEN BY ZOK,SORRY TO SAY THAT.\",EndLine)",
                      "printText(\"YOU'VE LOST 1 SCORE.\",EndLine)",
                      "printText(\"\",EndLine)",
                      "printText(\"\",EndLine)",
                      "printText(\"Do you want to restart the game?\",Join)",
                      "printText(\"1=restart the game, else exit\",EndLine)",
                      "inputText->\"\"",
                      "endProgram",
                  }));
}

TEST(GameLoop, RightGuessOnTheEighthTryWins) {
  ScriptedConsole console;
  console.Keys = {"k"};
  for (int i = 0; i < 7; ++i) guess(console, {0, 1, 4, 6});
  guess(console, {7, 5, 2, 3});
  console.Texts = {"n"};
  EXPECT_EQ(run(console), 0);
  EXPECT_EQ(count(console, "printText(\"          CONGRATULATIONS!\",EndLine)"), 1);
  EXPECT_EQ(count(console, "printText(\"The numbers aren't correct\",EndLine)"), 7);
}

TEST(GameLoop, ScoreCarriesAcrossGamesAndOnlyTheFirstGamePauses) {
  ScriptedConsole console;
  console.Keys = {"", "a"};
  guess(console, {7, 5, 2, 3});                              // game 1 (7 5 2 3): won
  for (int i = 0; i < 8; ++i) guess(console, {1, 2, 3, 4});  // game 2 (7 0 8 4): lost
  for (int i = 0; i < 8; ++i) guess(console, {0, 1, 2, 5});  // game 3 (8 7 3 9): lost
  guess(console, {8, 0, 9, 3});                              // game 4: won
  console.Texts = {"1", "1", "1", "0"};
  EXPECT_EQ(run(console), 0);

  EXPECT_EQ(welcomeScores(console),
            (Calls{"printNumber(0.000000,EndLine)", "printNumber(1.000000,EndLine)",
                   "printNumber(0.000000,EndLine)", "printNumber(-1.000000,EndLine)"}));
  // Every game shows the notice; only the first one polls for a key.
  EXPECT_EQ(count(console, "printText(\"Press any key to start the game.\",EndLine)"), 4);
  EXPECT_EQ(console.Polls, 2);
}

TEST(GameLoop, RestartAnswers) {
  struct Case {
    const char* Answer;
    bool Restarts;
  };
  const Case cases[] = {{"1", true},  {"2", false}, {"11", false},
                        {"y", false}, {"", false},  {"1 ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Answer);
    ScriptedConsole console;
    console.Keys = {"k"};
    guess(console, {7, 5, 2, 3});
    guess(console, {7, 0, 8, 4});
    console.Texts = {c.Answer, "no"};
    EXPECT_EQ(run(console), 0);
    EXPECT_EQ(count(console, "printText(\"          CONGRATULATIONS!\",EndLine)"),
              c.Restarts ? 2 : 1);
    EXPECT_EQ(console.Texts.empty(), c.Restarts);
  }
}

TEST(GameLoop, RepeatedSetPrintsNoNewTryLine) {
  ScriptedConsole console;
  console.Keys = {"k"};
  guess(console, {1, 2, 1, 3});
  guess(console, {7, 5, 2, 3});
  console.Texts = {""};
  EXPECT_EQ(run(console), 0);
  EXPECT_EQ(count(console, "printText(\"    Your turn to guess. Left time(s)\",NextZone)"), 1);
}

}  // namespace
}  // namespace qv
