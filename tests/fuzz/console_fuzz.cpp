// Fuzz target: the whole game on the system's console, fed arbitrary keys
// on the in-memory platform.
//
// The first input byte picks the display's text mode and whether standard
// input and standard output are the console; the rest are the keys (or the
// bytes of a redirected standard input). A zero byte is a key without a
// character whose scan code is the next byte.
//
// Invariants, after every console operation and whenever the console waits
// for a key: the display's cursor lies on the screen; the last row stays
// blank while the game runs; a text entry gives at most 255 characters and
// a polled key one or two; a redirected standard output holds no control
// byte but CR LF line ends. A run ends only by the console ending the
// program (status 0 or 255) or by the key script running out.
//
// A run ends by leaving its stack, not by unwinding it: what its frames
// hold stays allocated, kept from the leak checker by the in-memory
// process. libFuzzer sees more allocations than frees in each input and
// then says that it "disabled leak detection after every mutation"; the
// leak check at the fuzzer's end still runs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console_operations.h"
#include "game/game_loop.h"
#include "tests/support/memory_console.h"

namespace {

using qv::PrintEnd;
using qv::Text;
using qv::platform::Key;
using qv::platform::RunEnd;
using qv::platform::TextMode;
using qv::testing::MemoryConsole;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

void checkScreen(const MemoryConsole& m, TextMode mode) {
  const qv::platform::CellPosition at = m.Display.cursor();
  check(at.Row >= 1 && at.Row <= mode.Rows, "cursor row on the screen");
  check(at.Column >= 1 && at.Column <= mode.Columns, "cursor column on the screen");
}

void checkStream(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c == '\r') {
      check(i + 1 < out.size() && out[i + 1] == '\n', "CR followed by LF");
      ++i;
    } else {
      check(c >= 32, "no control byte in the stream");
    }
  }
}

// Forwards every operation to the console under test and checks the
// invariants after each.
class CheckedConsole final : public qv::ConsoleOperations {
 public:
  CheckedConsole(MemoryConsole& m, TextMode mode) : M(m), Mode(mode) {}

  void clearScreen() override {
    M.Console.clearScreen();
    after();
  }
  void printText(std::string_view text, PrintEnd end) override {
    M.Console.printText(text, end);
    after();
  }
  void printNumber(float value, PrintEnd end) override {
    M.Console.printNumber(value, end);
    after();
  }
  float inputNumber() override {
    const float value = M.Console.inputNumber();
    check(std::isfinite(value), "a number entry gives a finite value");
    after();
    return value;
  }
  Text inputText() override {
    Text text = M.Console.inputText();
    check(text.size() <= 255, "a text entry gives at most 255 characters");
    after();
    return text;
  }
  Text pollKey() override {
    Text key = M.Console.pollKey();
    check(key.size() <= 2, "a key is at most two characters");
    check(key.size() != 2 || key[0] == '\0', "a two-character key starts with code 0");
    after();
    return key;
  }
  bool textEquals(std::string_view a, std::string_view b) const override {
    return M.Console.textEquals(a, b);
  }
  [[noreturn]] void endProgram() override { M.Console.endProgram(); }

 private:
  void after() const {
    checkScreen(M, Mode);
    check(M.Display.row(Mode.Rows).empty(), "the last row stays blank");
  }

  MemoryConsole& M;
  TextMode Mode;
};

// The modes of a PC display, and terminals of two and three rows, whose
// text area is one or two rows.
constexpr TextMode Modes[] = {{80, 25}, {40, 25}, {80, 43}, {80, 50},
                              {40, 2},  {80, 2},  {40, 3},  {80, 3}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t setup = data[0];
  const TextMode mode = Modes[setup & 7U];
  const bool stdinIsConsole = (setup & 8U) == 0;
  const bool stdoutIsConsole = (setup & 16U) == 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  MemoryConsole m(mode, stdinIsConsole, stdoutIsConsole);
  if (stdinIsConsole) {
    for (std::size_t i = 0; i < input.size(); ++i) {
      const auto code = static_cast<std::uint8_t>(input[i]);
      if (code == 0 && i + 1 < input.size()) {
        m.Keys.push(Key{0, static_cast<std::uint8_t>(input[++i])});
      } else {
        m.Keys.push(Key{code, 0});
      }
    }
  } else {
    m.System.Stdin = std::string(input);
  }
  m.Keys.BeforeWait = [&] { checkScreen(m, mode); };
  // The return prompt waits for one key after the script.
  m.Keys.pressWhileWaiting(Key{'k', 0});

  CheckedConsole console(m, mode);
  const RunEnd end = m.System.Process.run([&] { qv::runGameLoop(console); });
  if (end.How == RunEnd::Way::Ended) {
    check(end.Status == 0 || end.Status == 255, "exit status 0 or 255");
    check(end.Status == 0 || !stdinIsConsole, "status 255 only at the end of redirected input");
    check(!m.Terminal.BreakCheckingOff, "break checking given back at every end");
  } else if (end.How == RunEnd::Way::ScriptRanOut) {
    check(stdinIsConsole, "a redirected input ends the program, not the key script");
  }
  if (!stdoutIsConsole) checkStream(m.System.Stdout + m.System.Pending);
  return 0;
}
