#include "platform/posix/screen_renderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "platform/memory/memory_display.h"
#include "tests/posix/terminal_model.h"

namespace qv::platform::posix {
namespace {

constexpr Attribute Grey = LightGreyOnBlack;
const std::string Sgr = "\x1b[0;37;40m";

// A renderer on an 80x25 terminal, with the output of each render taken.
struct RendererFixture : ::testing::Test {
  explicit RendererFixture(TerminalFlavour flavour = {}) : Screen({80, 25}, 25, 80, flavour) {}

  std::string frame() {
    Screen.render();
    std::string out = Screen.output();
    Screen.output().clear();
    return out;
  }
  void write(int row, int column, std::string_view text) {
    for (const char c : text) Screen.writeCell({row, column++}, static_cast<std::uint8_t>(c), Grey);
  }
  // The console's start: a cleared screen, then a prompt on row 3.
  void startWithPrompt() {
    Screen.blankRows(1, 25, Grey);
    write(3, 1, "? ");
    Screen.placeCursor({3, 3});
    frame();
  }

  ScreenRenderer Screen;
};

TEST_F(RendererFixture, NothingIsSentBeforeTheConsoleWrites) {
  EXPECT_EQ(frame(), "");
  EXPECT_EQ(Screen.restoreSequence(), "");
}

TEST_F(RendererFixture, ClearingTheScreenIsOneEraseInTheCellColours) {
  Screen.blankRows(1, 25, Grey);
  Screen.placeCursor({1, 1});
  EXPECT_EQ(frame(), "\x1b[?7l\x1b[1;1H" + Sgr + "\x1b[J");
}

TEST_F(RendererFixture, TypedCharactersCostAFewBytes) {
  startWithPrompt();
  struct Typed {
    const char* Name;
    std::uint8_t Code;
    std::string Bytes;
  };
  const Typed cases[] = {
      {"ASCII digit: only the glyph", '7', "7"},
      {"e acute: glyph, then the cursor placed exactly", 0x82, "\xc3\xa9\x1b[3;5H"},
      {"control code 1: its glyph, never the byte", 0x01, "\xe2\x98\xba\x1b[3;6H"},
  };
  int column = 3;
  for (const Typed& t : cases) {
    Screen.writeCell({3, column}, t.Code, Grey);
    Screen.placeCursor({3, ++column});
    EXPECT_EQ(frame(), t.Bytes) << t.Name;
  }
}

TEST_F(RendererFixture, ScrollingUsesTheScrollRegionNeverARepaint) {
  startWithPrompt();
  write(25, 1, "status row");
  frame();

  Screen.scrollUp(1, 24, Grey);
  EXPECT_EQ(frame(), "\x1b[1;24r\x1b[24;1H\n\x1b[3;3H");
  // The region stays set: back to its bottom, then a line feed each.
  Screen.scrollUp(1, 24, Grey);
  Screen.scrollUp(1, 24, Grey);
  Screen.placeCursor({24, 1});
  EXPECT_EQ(frame(), "\x1b[24;1H\n\n\x1b[24;1H");
  // The whole screen scrolls with a region of its own.
  Screen.scrollUp(1, 25, Grey);
  EXPECT_EQ(frame(), "\x1b[1;25r\x1b[25;1H\n\x1b[24;1H");
}

TEST_F(RendererFixture, CellsWrittenBeforeAScrollGoOutBeforeIt) {
  startWithPrompt();
  write(24, 1, "ab");
  Screen.scrollUp(1, 24, Grey);
  write(24, 1, "c");
  Screen.placeCursor({24, 2});
  EXPECT_EQ(frame(), "\x1b[24;1Hab\x1b[1;24r\x1b[24;1H\n\x1b[24;1Hc");
}

TEST_F(RendererFixture, BlankingARowErasesItWhole) {
  startWithPrompt();
  write(5, 1, "old text");
  frame();
  Screen.blankRows(5, 5, Grey);
  EXPECT_EQ(frame(), "\x1b[5;1H\x1b[K\x1b[3;3H");
  // Blanking a row that is blank on the terminal still erases it, for the
  // cells beside the display.
  Screen.blankRows(6, 6, Grey);
  EXPECT_EQ(frame(), "\x1b[6;1H\x1b[K\x1b[3;3H");
}

TEST_F(RendererFixture, ColoursAreSentOnlyWhenTheyChange) {
  startWithPrompt();
  Screen.writeCell({4, 1}, 'a', 0x1F);
  Screen.writeCell({4, 2}, 'b', 0x1F);
  Screen.writeCell({4, 3}, 'c', Grey);
  EXPECT_EQ(frame(), "\x1b[4;1H\x1b[0;1;37;44mab" + Sgr + "c\x1b[3;3H");
}

TEST_F(RendererFixture, NearbyChangesAreJoinedFarOnesJumpedTo) {
  startWithPrompt();
  write(4, 1, "abcdefghij");
  frame();
  write(4, 1, "X");
  write(4, 3, "Y");   // one unchanged cell between: written again
  write(4, 10, "Z");  // six between: a jump
  EXPECT_EQ(frame(), "\x1b[4;1HXbY\x1b[4;10HZ\x1b[3;3H");
}

TEST_F(RendererFixture, UnchangedCellsCostNothing) {
  startWithPrompt();
  write(3, 1, "? ");
  EXPECT_EQ(frame(), "");
}

TEST_F(RendererFixture, CursorShapesAreSentOnlyWhenTheyChange) {
  startWithPrompt();
  struct Step {
    const char* Name;
    std::optional<CursorShape> Shape;  // nothing: the default shape back
    std::string Bytes;
  };
  const Step steps[] = {
      {"hidden", CursorShape::Hidden, "\x1b[?25l"},
      {"underline", CursorShape::Underline, "\x1b[3 q\x1b[?25h"},
      {"hidden again", CursorShape::Hidden, "\x1b[?25l"},
      {"the same underline: only shown", CursorShape::Underline, "\x1b[?25h"},
      {"half block", CursorShape::HalfBlock, "\x1b[1 q"},
      {"default", std::nullopt, "\x1b[0 q"},
  };
  for (const Step& step : steps) {
    if (step.Shape) {
      Screen.setCursorShape(*step.Shape);
    } else {
      Screen.restoreCursorShape();
    }
    EXPECT_EQ(frame(), step.Bytes) << step.Name;
  }
}

TEST_F(RendererFixture, CursorIsPlacedByWritingAShortGapAgain) {
  startWithPrompt();
  write(3, 3, "12");
  Screen.placeCursor({3, 6});
  EXPECT_EQ(frame(), "12 ");  // the blank after "12" again, not a jump
  Screen.placeCursor({3, 20});
  EXPECT_EQ(frame(), "\x1b[3;20H");
  Screen.placeCursor({3, 4});
  frame();
  Screen.placeCursor({3, 5});
  EXPECT_EQ(frame(), "2");
}

TEST_F(RendererFixture, BackspaceInsideALineDeletesTheCharacterOnTheTerminal) {
  startWithPrompt();
  write(3, 3, "1234567890");
  Screen.placeCursor({3, 8});
  frame();
  // What the line reader draws for a Backspace before the "6": the rest of
  // the line one cell to the left, its old last cell blank.
  write(3, 7, "67890 ");
  Screen.placeCursor({3, 7});
  EXPECT_EQ(frame(), "\b\x1b[P");
  // Near the end of the line the cells are written again.
  write(3, 10, "0 ");
  Screen.placeCursor({3, 10});
  EXPECT_EQ(frame(), "\x1b[3;10H0 \b\b");
}

TEST_F(RendererFixture, ShortMovesLeftAreBackspaces) {
  startWithPrompt();
  write(3, 3, "12345678");
  Screen.placeCursor({3, 7});
  EXPECT_EQ(frame(), "12345678\b\b\b\b");
  Screen.placeCursor({3, 6});
  EXPECT_EQ(frame(), "\b");
  Screen.placeCursor({3, 1});
  EXPECT_EQ(frame(), "\x1b[3;1H");
}

TEST_F(RendererFixture, RestoreGivesTheTerminalBackAtTheCursor) {
  startWithPrompt();
  Screen.setCursorShape(CursorShape::Underline);
  Screen.placeCursor({5, 1});
  frame();
  EXPECT_EQ(Screen.restoreSequence(), "\x1b[0m\x1b[r\x1b[?7h\x1b[0 q\x1b[?25h\x1b[5;1H");
  Screen.restored();
  EXPECT_EQ(Screen.restoreSequence(), "");
  EXPECT_EQ(frame(), "");
}

struct LinuxConsoleFixture : RendererFixture {
  LinuxConsoleFixture() : RendererFixture(TerminalFlavour{true, true}) {}
};

TEST_F(LinuxConsoleFixture, CursorShapesUseTheConsolesOwnSizes) {
  startWithPrompt();
  Screen.setCursorShape(CursorShape::Underline);
  EXPECT_EQ(frame(), "\x1b[?2c\x1b[?25h");
  Screen.setCursorShape(CursorShape::HalfBlock);
  EXPECT_EQ(frame(), "\x1b[?8c");
  EXPECT_EQ(Screen.restoreSequence(), "\x1b[0m\x1b[r\x1b[?7h\x1b[?0c\x1b[?25h\x1b[3;3H");
}

struct AsciiFixture : RendererFixture {
  AsciiFixture() : RendererFixture(TerminalFlavour{false, false}) {}
};

TEST_F(AsciiFixture, GlyphsFallBackToAscii) {
  startWithPrompt();
  Screen.writeCell({3, 3}, 0x82, Grey);
  Screen.writeCell({3, 4}, 0xC4, Grey);
  Screen.placeCursor({3, 5});
  EXPECT_EQ(frame(), "e-");
}

struct NoColourFixture : RendererFixture {
  NoColourFixture() : RendererFixture(TerminalFlavour{true, false, true}) {}

  // Whether the bytes hold a character-attribute (SGR) sequence: CSI,
  // parameters, 'm'.
  static bool holdsRendition(std::string_view bytes) {
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
         at = bytes.find("\x1b[", at + 1)) {
      std::size_t end = at + 2;
      while (end < bytes.size() &&
             ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
        ++end;
      }
      if (end < bytes.size() && bytes[end] == 'm') return true;
    }
    return false;
  }
};

TEST_F(NoColourFixture, CellsKeepTheTerminalsOwnColours) {
  Screen.blankRows(1, 25, Grey);
  Screen.placeCursor({1, 1});
  EXPECT_EQ(frame(), "\x1b[?7l\x1b[1;1H\x1b[J");
  // Colours the console could ask for, a scroll and a deletion in a line:
  // none of them sends a rendition.
  std::string all;
  for (const Attribute attribute : {Attribute{0x1F}, Attribute{0x8E}, Grey}) {
    Screen.writeCell({2, 1}, 'x', attribute);
    all += frame();
  }
  write(3, 1, "? 1234567");
  all += frame();
  write(3, 3, "234567 ");
  all += frame();
  Screen.scrollUp(1, 24, Attribute{0x70});
  all += frame();
  EXPECT_FALSE(holdsRendition(all)) << all;
  EXPECT_EQ(Screen.restoreSequence().find("\x1b[0m"), std::string::npos);
}

// Replays the renderer's bytes on a model terminal and compares it with an
// in-memory display that got the same operations.
struct ReplayFixture : ::testing::Test {
  ReplayFixture() : Screen({80, 25}, 25, 80, {}), Memory({80, 25}), Terminal(25, 80) {}

  void writeCell(int row, int column, std::uint8_t code) {
    Screen.writeCell({row, column}, code, Grey);
    Memory.writeCell({row, column}, code, Grey);
  }
  void scrollUp(int top, int bottom) {
    Screen.scrollUp(top, bottom, Grey);
    Memory.scrollUp(top, bottom, Grey);
  }
  void blankRows(int top, int bottom) {
    Screen.blankRows(top, bottom, Grey);
    Memory.blankRows(top, bottom, Grey);
  }
  void flush() {
    Screen.render();
    Terminal.apply(Screen.output());
    Screen.output().clear();
  }
  std::string expectedRow(int row, int columns = 80) const {
    std::string text;
    for (int c = 1; c <= columns; ++c) text += cp437::utf8Glyph(Memory.cell({row, c}));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  void expectSameScreen(const std::string& when, int rows = 25, int columns = 80) {
    ASSERT_TRUE(Terminal.Unhandled.empty()) << when << ": " << Terminal.Unhandled.front();
    for (int r = 1; r <= rows; ++r) {
      ASSERT_EQ(Terminal.row(r), expectedRow(r, columns)) << when << ", row " << r;
      for (int c = 1; c <= columns; ++c) {
        ASSERT_EQ(Terminal.at(r, c).Background, 40) << when << ", row " << r << " column " << c;
      }
    }
  }

  ScreenRenderer Screen;
  MemoryDisplay Memory;
  testing::TerminalModel Terminal;
};

TEST_F(ReplayFixture, RandomOperationsShowTheSameScreen) {
  std::mt19937 random(437);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  blankRows(1, 25);
  flush();
  for (int step = 0; step < 3000; ++step) {
    const int what = pick(0, 99);
    if (what < 70) {
      writeCell(pick(1, 25), pick(1, 80), static_cast<std::uint8_t>(pick(0, 255)));
    } else if (what < 85) {
      scrollUp(1, pick(0, 3) == 0 ? 25 : 24);
    } else if (what < 90) {
      scrollUp(pick(1, 12), pick(13, 25));
    } else if (what < 95) {
      const int top = pick(1, 25);
      blankRows(top, pick(top, 25));
    } else {
      flush();
      expectSameScreen("step " + std::to_string(step));
    }
  }
  flush();
  expectSameScreen("the end");
}

// Characters put in and deleted anywhere along a line and drawn as the line
// reader draws them, on a terminal as wide as the display and on a wider
// one (whose cells right of the display must stay blank), with a few
// glyphs that are not ASCII among them.
TEST_F(ReplayFixture, EditingALineShowsTheSameScreen) {
  for (const int columns : {80, 100}) {
    const std::string width = std::to_string(columns) + " columns";
    Terminal = testing::TerminalModel(25, columns);
    Screen.resizeTerminal(25, columns);
    blankRows(1, 25);
    writeCell(5, 1, '?');
    flush();
    std::mt19937 random(static_cast<unsigned>(columns));
    auto pick = [&random](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::string line;
    for (int step = 0; step < 2000; ++step) {
      const auto at = static_cast<std::size_t>(pick(0, static_cast<int>(line.size())));
      if (line.empty() || (line.size() < 70 && pick(0, 1) == 0)) {
        const int kind = pick(0, 19);
        const char c = kind == 0 ? '\x82' : kind == 1 ? '\xC4' : static_cast<char>(pick('a', 'z'));
        line.insert(at, 1, c);
      } else {
        line.erase(std::min(at, line.size() - 1), 1);
      }
      for (std::size_t i = 0; i <= 70; ++i) {
        writeCell(5, 3 + static_cast<int>(i),
                  static_cast<std::uint8_t>(i < line.size() ? line[i] : ' '));
      }
      flush();
      const std::string when = width + ", step " + std::to_string(step);
      expectSameScreen(when);
      for (int c = 81; c <= columns; ++c) {
        ASSERT_EQ(Terminal.at(5, c).Glyph, U' ') << when << ", column " << c;
        ASSERT_EQ(Terminal.at(5, c).Background, 40) << when << ", column " << c;
      }
    }
  }
}

TEST_F(ReplayFixture, RepaintAfterTheTerminalWasLost) {
  blankRows(1, 25);
  for (int r = 1; r <= 25; ++r) writeCell(r, r, static_cast<std::uint8_t>('A' + r));
  flush();
  Terminal.clear();  // what a resize or another program may do
  for (int r = 1; r <= 25; ++r) Terminal.apply("\x1b[" + std::to_string(r) + ";1Hjunk");
  Screen.forgetTerminal();
  flush();
  expectSameScreen("after the repaint");
}

TEST_F(ReplayFixture, SmallerTerminalIsClippedAndScrollsRight) {
  blankRows(1, 25);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; c += 7) writeCell(r, c, static_cast<std::uint8_t>('a' + r));
  }
  flush();
  Terminal = testing::TerminalModel(20, 60);
  Screen.resizeTerminal(20, 60);
  flush();
  expectSameScreen("after shrinking", 20, 60);
  scrollUp(1, 24);
  writeCell(24, 1, 'x');
  writeCell(5, 70, 'y');
  flush();
  expectSameScreen("after a scroll below the terminal", 20, 60);
  scrollUp(1, 19);
  flush();
  expectSameScreen("after a scroll within it", 20, 60);
}

// A cursor right of a narrower terminal's edge is drawn at that edge: a
// cell written near it afterwards must not be reached by counting back
// from the column the console asked for.
TEST_F(ReplayFixture, CursorBeyondANarrowerTerminalKeepsLaterCellsInPlace) {
  struct Case {
    const char* Name;
    int CursorColumn;
    int WrittenColumn;
    bool StopAndResume;
  };
  const Case cases[] = {
      {"one column beyond, a cell just left of it", 62, 59, false},
      {"far beyond, a cell at the edge", 80, 60, false},
      {"after a stop and resume", 63, 58, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Terminal = testing::TerminalModel(25, 60);
    Screen.resizeTerminal(25, 60);
    blankRows(1, 25);
    Screen.placeCursor({3, c.CursorColumn});
    flush();
    if (c.StopAndResume) {
      Terminal.apply(Screen.restoreSequence());
      Screen.restored();
      Terminal.apply("\x1b[?7l");  // the autowrap that the renderer expects
      Screen.forgetTerminal();
      flush();
    }
    writeCell(3, c.WrittenColumn, 'x');
    flush();
    expectSameScreen("after the write", 25, 60);
    EXPECT_EQ(Terminal.CursorColumn, 60);
  }
}

}  // namespace
}  // namespace qv::platform::posix
