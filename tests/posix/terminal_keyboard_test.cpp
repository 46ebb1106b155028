#include "platform/posix/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string_view>
#include <thread>

namespace qv::platform::posix {
namespace {

using namespace std::chrono_literals;

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(Ends), 0); }
  ~Pipe() {
    for (const int fd : Ends) {
      if (fd >= 0) ::close(fd);
    }
  }
  void closeWriteEnd() {
    ::close(Ends[1]);
    Ends[1] = -1;
  }
  int readEnd() const { return Ends[0]; }
  int writeEnd() const { return Ends[1]; }
  int Ends[2] = {-1, -1};
};

// The keyboard on the read end of a pipe that the test writes "keys" into.
// Every wait is bounded: a keyboard that hangs ends the test by SIGALRM.
struct KeyboardFixture : ::testing::Test {
  void SetUp() override { ::alarm(10); }
  void TearDown() override { ::alarm(0); }

  void send(std::string_view bytes) {
    ASSERT_EQ(::write(Input.writeEnd(), bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  // What the platform does on a wake-up: it handles the signal (a resume,
  // say), which here types a "w".
  void onWake() {
    char byte;
    while (::read(Wake.readEnd(), &byte, 1) != 1) {
    }
    ++Wakes;
    send("w");
  }

  Pipe Input;
  Pipe Wake;
  int Wakes = 0;
  TerminalKeyboard Keys{Input.readEnd(), true, Wake.readEnd(), [this] { onWake(); }};
};

TEST_F(KeyboardFixture, PollGivesNothingWhenNoKeyWaits) {
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Keys.pollKey(), std::nullopt);
}

TEST_F(KeyboardFixture, PollAndWaitDecodeSequences) {
  send("a\x1b[A\x1b[1;5D");
  std::optional<Key> key;
  for (int i = 0; i < 1000 && !key; ++i) key = Keys.pollKey();
  EXPECT_EQ(key, (Key{'a', 0}));
  EXPECT_EQ(Keys.waitKey(), (Key{0, scan::Up}));
  EXPECT_EQ(Keys.pollKey(), (Key{0, scan::CtrlLeft}));
}

TEST_F(KeyboardFixture, WaitGivesABareEscAfterItsDeadline) {
  send("\x1b");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Keys.waitKey(), keys::Escape);
  EXPECT_GE(std::chrono::steady_clock::now() - start, KeyDecoder::SequenceTimeout);
}

TEST_F(KeyboardFixture, PollingFinishesABareEscToo) {
  send("\x1b");
  std::optional<Key> key;
  const auto start = std::chrono::steady_clock::now();
  while (!key && std::chrono::steady_clock::now() - start < 2s) key = Keys.pollKey();
  EXPECT_EQ(key, keys::Escape);
}

TEST_F(KeyboardFixture, SequenceSplitAcrossWrites) {
  send("\x1b[2");
  EXPECT_EQ(Keys.pollKey(), std::nullopt);
  send("4~");
  EXPECT_EQ(Keys.waitKey(), (Key{0, scan::F12}));
}

TEST_F(KeyboardFixture, DiscardDropsDecodedKeysAndAnUnfinishedSequence) {
  send("xyz\x1b[1");
  EXPECT_EQ(Keys.waitKey(), (Key{'x', 0}));
  Keys.discardKeys();
  send("~k");
  EXPECT_EQ(Keys.waitKey(), (Key{'~', 0}));
  EXPECT_EQ(Keys.waitKey(), (Key{'k', 0}));
}

TEST_F(KeyboardFixture, WakeUpIsHandledDuringAWait) {
  ASSERT_EQ(::write(Wake.writeEnd(), "s", 1), 1);
  EXPECT_EQ(Keys.waitKey(), (Key{'w', 0}));
  EXPECT_EQ(Wakes, 1);
}

// A long idle wait ends when a key comes: the poll that waits returns it.
TEST_F(KeyboardFixture, AKeyDuringALongIdleWaitEndsThatPoll) {
  std::this_thread::sleep_for(300ms);
  std::thread typist([this] {
    std::this_thread::sleep_for(20ms);
    send("k");
  });
  const std::optional<Key> key = Keys.pollKey();
  typist.join();
  EXPECT_EQ(key, (Key{'k', 0}));
}

// Everything held for output is written before the keyboard waits.
TEST_F(KeyboardFixture, TheOutputIsWrittenBeforeEachWait) {
  int writes = 0;
  TerminalKeyboard keys{Input.readEnd(), true, -1, {}, [&] { ++writes; }};
  send("a");
  EXPECT_EQ(keys.waitKey(), (Key{'a', 0}));
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(keys.pollKey(), std::nullopt);
  EXPECT_EQ(writes, 2);
}

TEST_F(KeyboardFixture, EndOfInputLeavesAKeyboardWithoutKeysThatDoesNotHang) {
  send("q");
  Input.closeWriteEnd();
  EXPECT_EQ(Keys.waitKey(), (Key{'q', 0}));
  EXPECT_EQ(Keys.waitKey(), keys::Unknown);
  EXPECT_EQ(Keys.pollKey(), std::nullopt);
}

}  // namespace
}  // namespace qv::platform::posix
