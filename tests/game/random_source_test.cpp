#include "game/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "game/secret.h"

namespace qv {
namespace {

TEST(RandomSource, FirstValuesAfterStart) {
  RandomSource random;
  EXPECT_FLOAT_EQ(random.next(), 0.7055475F);
  EXPECT_EQ(random.state(), 11837123U);
  EXPECT_NEAR(random.next(), 0.533424F, 5e-7F);
  EXPECT_NEAR(random.next(), 0.5795186F, 5e-8F);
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
