#include "game/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "game/secret.h"

namespace qv {
namespace {

TEST(RandomSource, FirstStatesAfterStart) {
  // Each value is the new state / 2^24, exactly: the literals are those
  // singles.
  struct Step {
    std::uint32_t State;
    float Value;
  };
  const Step steps[] = {{11837123U, 0.7055475115776062F},
                        {8949370U, 0.5334240198135376F},
                        {9722709U, 0.5795186161994934F}};
  RandomSource random;
  for (const Step& step : steps) {
    EXPECT_EQ(random.next(), step.Value);
    EXPECT_EQ(random.state(), step.State);
  }
}

TEST(RandomSource, DigitIsTheWholePartOfTenTimesTheFractionInEveryState) {
  // Every state: the digit is (new state * 10) div 2^24, exactly. A product
  // taken in single precision rounds up to the next digit in two states.
  for (std::uint32_t state = 0; state < RandomSource::Modulus; ++state) {
    RandomSource random(state);
    const float digit = random.drawDigit();
    const auto expected = static_cast<float>((std::uint64_t{random.state()} * 10U) >> 24);
    if (digit != expected) {
      FAIL() << "state " << state << " draws " << digit << ", not " << expected;
    }
  }
}

TEST(DrawSecret, FirstFiveGamesOfARun) {
  const std::array<std::array<float, 4>, 5> expected = {
      {{7, 5, 2, 3}, {7, 0, 8, 4}, {8, 7, 3, 9}, {8, 0, 9, 3}, {5, 7, 0, 4}}};
  GuessGame game;
  RandomSource random;
  for (const auto& secret : expected) {
    drawSecret(game, random);
    EXPECT_EQ(game.Secret, secret);
  }
}

TEST(DrawSecret, DigitsDifferAndEveryDigitReachesEveryPosition) {
  GuessGame game;
  RandomSource random;
  std::array<std::set<float>, 4> seen;
  for (int g = 0; g < 2000; ++g) {
    drawSecret(game, random);
    const std::set<float> digits(game.Secret.begin(), game.Secret.end());
    ASSERT_EQ(digits.size(), 4U) << "game " << g;
    for (std::size_t i = 0; i < 4; ++i) {
      ASSERT_GE(game.Secret[i], 0.0F);
      ASSERT_LE(game.Secret[i], 9.0F);
      seen[i].insert(game.Secret[i]);
    }
  }
  for (const auto& position : seen) EXPECT_EQ(position.size(), 10U);
}

}  // namespace
}  // namespace qv
