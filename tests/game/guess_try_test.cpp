/*
 * Tests one try of the guessing game in its two halves, against a console that hands out scripted
 * numbers and records each call as a string. enterGuess fills Guess from the number entries,
 * asking again until it holds four different whole numbers from 0 to 9. scoreTry then compares
 * Guess with Secret, sets the counts and the tries left, and returns whether the game goes on, is
 * won or is lost. The tests join the halves only through GuessGame, so each half runs alone on a
 * state set by hand.
 */
#include "game/guess_try.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_console.h"

namespace qv {
namespace {

using ::qv::testing::ScriptedConsole;
using Calls = std::vector<std::string>;

GuessGame gameWithSecret(std::array<float, 4> secret) {
  GuessGame game;
  game.Secret = secret;
  game.TriesLeft = 8.0F;
  return game;
}

// A counts digits in their place, B digits of the secret at another place. Against 7 5 2 3, the
// guess 3 5 7 9 has the 5 in place and the 3 and 7 elsewhere: 1 A 2 B.
TEST(ScoreTry, ResultLineOfAWrongTry) {
  struct Case {
    const char* Name;
    std::array<float, 4> Guess;
    float A;
    float B;
  };
  const Case cases[] = {
      {"one in place, two elsewhere", {3, 5, 7, 9}, 1, 2},
      {"none at all", {0, 1, 4, 6}, 0, 0},
      {"all four elsewhere", {3, 7, 5, 2}, 0, 4},
      {"three in place", {7, 5, 2, 9}, 3, 0},
      {"out-of-range entries never count", {10, 25, 2, 7}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScriptedConsole console;
    GuessGame game = gameWithSecret({7, 5, 2, 3});
    // Set directly, so that 10 and 25, which enterGuess would refuse, reach the scoring.
    game.Guess = c.Guess;
    EXPECT_EQ(scoreTry(console, game), TryResult::NextTry);
    EXPECT_EQ(game.CountA, c.A);
    EXPECT_EQ(game.CountB, c.B);
    EXPECT_EQ(game.TriesLeft, 7.0F);
    // std::to_string writes a float with six decimals, so a count of 1 is expected as "1.000000".
    EXPECT_EQ(console.Calls, (Calls{
                                 "printNumber(" + std::to_string(c.A) + ",Join)",
                                 "printText(\"A\",Join)",
                                 "printNumber(" + std::to_string(c.B) + ",Join)",
                                 "printText(\"B\",NextZone)",
                                 "printText(\"The numbers aren't correct\",EndLine)",
                             }));
  }
}

TEST(ScoreTry, RightGuessWinsWithoutUsingATry) {
  ScriptedConsole console;
  GuessGame game = gameWithSecret({7, 5, 2, 3});
  // With one try left, a win that used a try would show as 0.
  game.TriesLeft = 1.0F;
  game.Guess = {7, 5, 2, 3};
  EXPECT_EQ(scoreTry(console, game), TryResult::Won);
  EXPECT_EQ(game.TriesLeft, 1.0F);
  EXPECT_TRUE(console.Calls.empty());
}

TEST(ScoreTry, LastWrongTryLoses) {
  ScriptedConsole console;
  GuessGame game = gameWithSecret({7, 5, 2, 3});
  game.TriesLeft = 1.0F;
  game.Guess = {0, 1, 4, 6};
  EXPECT_EQ(scoreTry(console, game), TryResult::Lost);
  EXPECT_EQ(game.TriesLeft, 0.0F);
  // The losing try still prints its result, in the same number of calls as any wrong try.
  EXPECT_EQ(console.Calls.size(), 5U);
}

TEST(EnterGuess, FractionIsAskedAgainWithoutTheNumbersBefore) {
  ScriptedConsole console;
  GuessGame game;
  // Five numbers for four places: 2.5 is used up by the refusal, and the 1 before it is kept.
  console.Numbers = {1, 2.5F, 2, 3, 4};
  enterGuess(console, game);
  EXPECT_EQ(game.Guess, (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_EQ(console.Calls, (Calls{
                               "printText(\"the first number\",EndLine)",
                               "inputNumber->1.000000",
                               "printText(\"the second number\",EndLine)",
                               "inputNumber->2.500000",
                               "printText(\"You'd typed in a wrong number!\",EndLine)",
                               "printText(\"the second number\",EndLine)",
                               "inputNumber->2.000000",
                               "printText(\"the third number\",EndLine)",
                               "inputNumber->3.000000",
                               "printText(\"the last number\",EndLine)",
                               "inputNumber->4.000000",
                           }));
}

TEST(EnterGuess, EntriesOutsideZeroToNineAreRefusedLikeFractions) {
  // 1e30 is a whole number as a float, so only the range rules it out; -0.5 would pass as 0 if it
  // were cut to an integer first.
  for (const float entry : {10.0F, 25.0F, -1.0F, 9.5F, -0.5F, 1e30F}) {
    SCOPED_TRACE(entry);
    ScriptedConsole console;
    GuessGame game;
    console.Numbers = {entry, 9, 0, 1, 2};
    enterGuess(console, game);
    EXPECT_EQ(game.Guess, (std::array<float, 4>{9, 0, 1, 2}));
    EXPECT_EQ(console.Calls[2], "printText(\"You'd typed in a wrong number!\",EndLine)");
    EXPECT_EQ(console.Calls[3], "printText(\"the first number\",EndLine)");
  }
}

TEST(EnterGuess, MinusZeroAndBoundsAreAccepted) {
  ScriptedConsole console;
  GuessGame game;
  console.Numbers = {-0.0F, 9, 3.0F, 8};
  enterGuess(console, game);
  EXPECT_EQ(game.Guess, (std::array<float, 4>{0, 9, 3, 8}));
  // Four labels and four entries, which leaves no room for a refusal.
  EXPECT_EQ(console.Calls.size(), 8U);
}

TEST(EnterGuess, RepeatedSetIsAskedAgainFromTheFirstNumber) {
  ScriptedConsole console;
  GuessGame game;
  console.Numbers = {1, 2, 1, 3, 4, 5, 6, 7};
  enterGuess(console, game);
  EXPECT_EQ(game.Guess, (std::array<float, 4>{4, 5, 6, 7}));
  // Eight calls for the repeated set, one refusal, eight for the new set; the refusal is therefore
  // at index 8.
  ASSERT_EQ(console.Calls.size(), 17U);
  EXPECT_EQ(console.Calls[8],
            "printText(\"The numbers you'd typed in aren't different! Please Retype the "
            "numbers\",EndLine)");
  EXPECT_EQ(console.Calls[9], "printText(\"the first number\",EndLine)");
}

TEST(EnterGuess, EveryPairIsCompared) {
  // Four places make six pairs, and each row repeats a number in just one of them. A pair left
  // uncompared would let its row through as the guess.
  const std::array<std::array<float, 4>, 6> repeats = {
      {{1, 1, 2, 3}, {1, 2, 1, 3}, {1, 2, 3, 1}, {0, 2, 2, 3}, {0, 2, 3, 2}, {0, 1, 3, 3}}};
  for (const auto& repeat : repeats) {
    ScriptedConsole console;
    GuessGame game;
    console.Numbers = {repeat[0], repeat[1], repeat[2], repeat[3], 4, 5, 6, 7};
    enterGuess(console, game);
    EXPECT_EQ(game.Guess, (std::array<float, 4>{4, 5, 6, 7}));
  }
}

}  // namespace
}  // namespace qv
