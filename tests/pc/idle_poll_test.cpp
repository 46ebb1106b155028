#include "platform/pc/idle_poll.h"

#include <gtest/gtest.h>

namespace qv::platform::pc {
namespace {

using namespace std::chrono_literals;

TEST(IdlePollTimeout, GrowsWithTheIdleTimeToAQuarterSecond) {
  struct Step {
    std::chrono::microseconds Idle;
    std::chrono::milliseconds Timeout;
  };
  const Step steps[] = {{0us, 0ms},     {1900us, 0ms},  {2ms, 2ms},     {2500us, 2ms}, {30ms, 30ms},
                        {249ms, 249ms}, {250ms, 250ms}, {251ms, 250ms}, {1h, 250ms}};
  for (const Step& s : steps) {
    EXPECT_EQ(idlePollTimeout(s.Idle), s.Timeout) << s.Idle.count() << " us idle";
  }
}

// The page's way: the first empty poll in a row looks and returns, the next
// waits for the key; a key, or a wait for one, starts the row again.
TEST(IdlePoll, WhereOnlyTheKeyEndsAWaitTheSecondEmptyPollInARowWaitsForIt) {
  IdlePoll idle(IdlePoll::Waits::ForTheKey);
  EXPECT_EQ(idle.idleWait(), 0ms);
  EXPECT_EQ(idle.idleWait(), std::nullopt);
  EXPECT_EQ(idle.idleWait(), std::nullopt);
  idle.keyCame();
  EXPECT_EQ(idle.idleWait(), 0ms);
  EXPECT_EQ(idle.idleWait(), std::nullopt);
}

TEST(IdlePoll, WithALimitTheWaitGrowsWithTheTimeSinceTheLastKey) {
  const IdleTime start{};
  IdlePoll idle(IdlePoll::Waits::WithLimit, start);
  EXPECT_EQ(idle.idleWait(start + 1ms), 0ms);
  EXPECT_EQ(idle.idleWait(start + 40ms), 40ms);
  EXPECT_EQ(idle.idleWait(start + 1h), 250ms);
  idle.keyCame(start + 1h);
  EXPECT_EQ(idle.idleWait(start + 1h + 1ms), 0ms) << "a key starts the idle time again";
  EXPECT_EQ(idle.idleWait(start + 1h + 8ms), 8ms);
}

}  // namespace
}  // namespace qv::platform::pc
