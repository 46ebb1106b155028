#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/key_source.h"
#include "platform/memory/memory_display.h"
#include "platform/memory/memory_keyboard.h"
#include "platform/memory/memory_operating_system.h"
#include "platform/memory/memory_terminal.h"

namespace qv {
namespace {

using platform::Key;
namespace keys = platform::keys;

// A key source on in-memory pieces: the keyboard of a terminal (or of no
// terminal), or a redirected standard input.
struct Pieces {
  explicit Pieces(bool stdinIsConsole, bool onTerminal = true)
      : System(stdinIsConsole, true), Terminal(Keys) {
    if (!onTerminal) Services.Terminal = nullptr;
  }
  platform::MemoryDisplay Display;
  platform::MemoryKeyboard Keys;
  platform::MemoryOperatingSystem System;
  platform::MemoryTerminal Terminal;
  platform::Platform Services{Display, Keys, System, &Terminal};
};

TEST(KeySource, WhereKeysComeFromDecidesWhoCanAnswerAndSuspend) {
  struct Case {
    const char* Name;
    bool StdinIsConsole;
    bool OnTerminal;
    bool HangUp;
    bool FromKeyboard;
    bool Answers;
    bool Suspends;
  };
  const Case cases[] = {
      {"terminal keyboard", true, true, false, true, true, true},
      {"keyboard without a terminal", true, false, false, true, true, false},
      {"terminal that hung up", true, true, true, true, false, true},
      {"redirected input", false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Pieces p(c.StdinIsConsole, c.OnTerminal);
    if (c.HangUp) p.Keys.hangUp();
    const KeySource source(p.Services);
    EXPECT_EQ(source.fromKeyboard(), c.FromKeyboard);
    EXPECT_EQ(source.keyboardAnswers(), c.Answers);
    EXPECT_EQ(source.canSuspend(), c.Suspends);
  }
}

TEST(KeySource, HungUpTerminalGivesNoKeyAfterTheQueuedOnes) {
  Pieces p(true);
  p.Keys.type("7");
  p.Keys.hangUp();
  KeySource source(p.Services);
  EXPECT_EQ(source.waitKey(), (Key{'7', 0}));
  EXPECT_EQ(source.waitKey(), std::nullopt);
  EXPECT_EQ(source.pollKeyText(), std::nullopt);
}

// The line feed of a CR LF pair is no key of its own, whichever read takes
// the carriage return and whichever comes next (an entry's key wait or a
// poll); a zero byte is a key without a character.
TEST(KeySource, RedirectedBytesAreKeysAndCrLfIsOneLineEnd) {
  Pieces p(false);
  p.System.Stdin = std::string("a\r\nb\r\n\0\0\r\nc", 11);
  KeySource source(p.Services);
  EXPECT_EQ(source.waitKey(), (Key{'a', 0}));
  EXPECT_EQ(source.waitKey(), (Key{'\r', 0}));
  EXPECT_EQ(source.pollKeyText(), "b");
  EXPECT_EQ(source.pollKeyText(), "\r");
  EXPECT_EQ(source.waitKey(), keys::Unknown);
  EXPECT_EQ(source.pollKeyText(), std::string(1, '\0'));
  EXPECT_EQ(source.waitKey(), (Key{'\r', 0}));
  EXPECT_EQ(source.pollKeyText(), "c");
  EXPECT_EQ(source.waitKey(), std::nullopt);
  EXPECT_EQ(source.pollKeyText(), std::nullopt);
}

}  // namespace
}  // namespace qv
