/*
 * Checks the timing rules behind the PC bell and the blinking cursor with times written into
 * tables, so no test waits or reads a real clock. The tone test counts samples and rising edges of
 * a generated wave. The gate test feeds one gate a run of bell times in order, since each answer
 * depends on the bells before it. The blink test asks one constant object about several moments
 * measured from its start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/bell_gate.h"
#include "platform/pc/bell_tone.h"
#include "platform/pc/cursor.h"

namespace qv::platform::pc {
namespace {

TEST(PcBellTone, SquareWaveOfTheRightPitchAndLength) {
  struct Case {
    int Rate;
  };
  for (const Case c : {Case{44100}, Case{48000}, Case{22050}}) {
    SCOPED_TRACE(c.Rate);
    const auto tone = squareWave(c.Rate, BellFrequency, BellLength, 5000);
    // A fifth of a second is 200 ms, and each rate divides by 5 exactly: 44100 gives 8820 samples.
    ASSERT_EQ(tone.size(), static_cast<std::size_t>(c.Rate / 5));
    int rises = 0;
    for (std::size_t i = 0; i < tone.size(); ++i) {
      ASSERT_TRUE(tone[i] == 5000 || tone[i] == -5000) << i;
      if (i > 0 && tone[i] > tone[i - 1]) ++rises;
    }
    EXPECT_EQ(tone.front(), 5000);
    // 800 Hz for a fifth of a second: 160 periods, so 159 rises between.
    EXPECT_EQ(rises, 159);
  }
}

// Each row: the times of a run of bells, and which of them sound.
TEST(PcBellGate, ABellWhileAToneSoundsIsMergedIntoIt) {
  using namespace std::chrono_literals;
  // Times and Sound run in parallel, one answer for each bell. In the merged case the tone from
  // 5000 ms ends at 5200 ms although a bell came at 5150 ms, so the bell at 5200 ms sounds.
  struct Case {
    const char* Name;
    std::vector<std::chrono::milliseconds> Times;
    std::vector<bool> Sound;
  };
  const Case cases[] = {
      {"the first bell sounds, even at the clock's 0", {0ms}, {true}},
      {"bells at one moment are one", {5s, 5s, 5s}, {true, false, false}},
      {"the tone's last moment, then its end", {5s, 5199ms, 5200ms}, {true, false, true}},
      {"a merged bell does not lengthen the tone",
       {5s, 5150ms, 5200ms, 5399ms, 5400ms},
       {true, false, true, false, true}},
      {"a bell held down sounds a tone's length apart",
       {0ms, 100ms, 200ms, 300ms, 400ms, 500ms},
       {true, false, true, false, true, false}},
      {"a clock that went back ends the tone", {86'399'950ms, 30ms, 100ms}, {true, true, false}},
  };
  ASSERT_EQ(BellLength, 200ms);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    BellGate gate;
    for (std::size_t i = 0; i < c.Times.size(); ++i) {
      EXPECT_EQ(gate.ring(c.Times[i]), c.Sound[i]) << "bell " << i;
    }
  }
}

TEST(PcCursorBlink, OnAndOffEach114MillisecondsFromItsStart) {
  using namespace std::chrono_literals;
  const CursorBlink::Clock::time_point start{10s};
  const CursorBlink blink(start);
  struct Case {
    std::chrono::milliseconds After;
    bool Lit;
    std::chrono::milliseconds NextTurn;
  };
  // Light and dark alternate every 114 ms, beginning lit: 2280 ms is 20 whole spans, an even
  // number, so the cursor is lit until 21 x 114 = 2394 ms. A moment exactly on a turn belongs to
  // the new span.
  const Case cases[] = {
      {0ms, true, 114ms},    {113ms, true, 114ms}, {114ms, false, 228ms},
      {227ms, false, 228ms}, {228ms, true, 342ms}, {2280ms, true, 2394ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.After.count());
    EXPECT_EQ(blink.lit(start + c.After), c.Lit);
    EXPECT_EQ(blink.nextTurn(start + c.After), start + c.NextTurn);
  }
  CursorBlink moved(start);
  moved.restart(start + 300ms);
  EXPECT_TRUE(moved.lit(start + 300ms)) << "a moved cursor shows at once";
}

}  // namespace
}  // namespace qv::platform::pc
