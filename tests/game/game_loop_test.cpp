#include "game/game_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/memory_console.h"
#include "tests/support/screen_rows.h"
#include "tests/support/scripted_console.h"

namespace qv {
namespace {

using ::qv::testing::MemoryConsole;
using ::qv::testing::ScriptedConsole;
using ::qv::testing::WelcomeRows;

// Rows from the top, trailing blanks and trailing empty rows left out.
using Screen = std::vector<std::string>;

// The game on the system's console and the in-memory display, seen as the
// player sees it: the screen is taken each time the game waits for the
// player and each time just before it is cleared. The player's answers
// are typed, each line with Enter, when the game asks for them.
class PlayerView final : public ConsoleOperations {
 public:
  enum class Moment { BeforeClear, KeyPoll, Entry };

  void clearScreen() override {
    take(Moment::BeforeClear);
    M.Console.clearScreen();
  }
  void printText(std::string_view text, PrintEnd end) override { M.Console.printText(text, end); }
  void printNumber(float value, PrintEnd end) override { M.Console.printNumber(value, end); }
  float inputNumber() override {
    typeNextLine(Numbers);
    return M.Console.inputNumber();
  }
  Text inputText() override {
    typeNextLine(Texts);
    return M.Console.inputText();
  }
  Text pollKey() override {
    take(Moment::KeyPoll);
    if (++Polls == KeyAtPoll) M.Keys.type("k");
    return M.Console.pollKey();
  }
  bool textEquals(std::string_view a, std::string_view b) const override {
    return M.Console.textEquals(a, b);
  }
  [[noreturn]] void endProgram() override { M.Console.endProgram(); }

  // The lines typed at the number entries, four a try.
  void guess(const std::array<const char*, 4>& numbers) {
    Numbers.insert(Numbers.end(), numbers.begin(), numbers.end());
  }
  // The lines typed at the text entries: the restart answers.
  void answer(std::initializer_list<const char*> lines) {
    Texts.insert(Texts.end(), lines.begin(), lines.end());
  }
  // Runs games until the console ends the program; the exit status.
  std::optional<int> run() {
    return M.exitStatusOf([this] { runGameLoop(*this); });
  }

  std::vector<Screen> at(Moment moment) const {
    std::vector<Screen> screens;
    for (const Shown& shown : Screens) {
      if (shown.When == moment) screens.push_back(shown.Rows);
    }
    return screens;
  }
  Screen now() const { return screenOf(M); }

  MemoryConsole M;
  // The opening pause's key comes at this poll; the earlier ones find none.
  int KeyAtPoll = 1;
  int Polls = 0;

 private:
  struct Shown {
    Moment When;
    Screen Rows;
  };

  static Screen screenOf(const MemoryConsole& m) {
    Screen rows = m.Display.rows();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  void take(Moment moment) { Screens.push_back({moment, screenOf(M)}); }
  void typeNextLine(std::deque<std::string>& lines) {
    take(Moment::Entry);
    if (lines.empty()) return;  // the keyboard then runs out: the test fails
    M.Keys.type(lines.front());
    M.Keys.type("\r");
    lines.pop_front();
  }

  std::deque<std::string> Numbers;
  std::deque<std::string> Texts;
  std::vector<Shown> Screens;
};
using Moment = PlayerView::Moment;

const std::string WelcomeHead = "                    WELCOME!        NOW YOUR SCORE IS   ";
const std::string Notice = "Press any key to start the game.";
const std::string Question = "Do you want to restart the game?1=restart the game, else exit";
const std::string NotCorrect = " 0 A 0 B      The numbers aren't correct";
const std::string NotDifferent =
    "The numbers you'd typed in aren't different! Please Retype the numbers";

Screen joined(Screen rows, const Screen& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}
// The welcome screen's rows: the score's text (sign position first) from
// column 57.
Screen welcome(const std::string& score) {
  return joined({WelcomeHead + score}, WelcomeRows);
}
// The try line: the count's text from column 43.
std::string tryLine(int left) {
  return "    Your turn to guess. Left time(s)       " + std::to_string(left);
}
Screen lastRows(const Screen& screen, std::size_t count) {
  return Screen(screen.end() - static_cast<std::ptrdiff_t>(std::min(count, screen.size())),
                screen.end());
}

// An entry's row once Enter was pressed: the prompt and the typed line.
std::string entryRow(const std::string& typed) {
  std::string row = "? " + typed;
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

const Screen WonScreen = {"          CONGRATULATIONS!",
                          "YOU HAVE JUST BEAT ZOK,AND YOU HAVE GOT 1 SCORE!", "", "", Question};
const Screen LostScreen = {"YOU WERE BEATEN BY ZOK,SORRY TO SAY THAT.", "YOU'VE LOST 1 SCORE.", "",
                           "", Question};

// Secrets of a run, game by game: 7 5 2 3, then 7 0 8 4, 8 7 3 9, 8 0 9 3.
constexpr std::array<const char*, 4> FirstSecret = {"7", "5", "2", "3"};
constexpr std::array<const char*, 4> NoDigitRight = {"0", "1", "4", "6"};  // for 7 5 2 3

// The sequence that ends every game, call by call: two empty rows, then the
// question's two texts joined, then the answer.
TEST(GameLoop, RestartQuestionCallByCall) {
  std::deque<float> lost;  // eight tries with no digit of 7 5 2 3
  for (int i = 0; i < 8; ++i) lost.insert(lost.end(), {0, 1, 4, 6});
  struct Case {
    const char* Name;
    std::deque<float> Numbers;
    const char* LastOutcomeCall;
  };
  const Case cases[] = {
      {"after a win",
       {7, 5, 2, 3},
       "printText(\"YOU HAVE JUST BEAT ZOK,AND YOU HAVE GOT 1 SCORE!\",EndLine)"},
      {"after a loss", lost, "printText(\"YOU'VE LOST 1 SCORE.\",EndLine)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScriptedConsole console;
    console.Keys = {"k"};
    console.Numbers = c.Numbers;
    console.Texts = {"2"};
    EXPECT_EQ(console.exitStatusOf([&] { runGameLoop(console); }), 0);
    ASSERT_GE(console.Calls.size(), 7U);
    const std::vector<std::string> tail(console.Calls.end() - 7, console.Calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        c.LastOutcomeCall,
                        "printText(\"\",EndLine)",
                        "printText(\"\",EndLine)",
                        "printText(\"Do you want to restart the game?\",Join)",
                        "printText(\"1=restart the game, else exit\",EndLine)",
                        "inputText->\"2\"",
                        "endProgram",
                    }));
  }
}

TEST(GameLoop, FirstGameWonAtOnceThenDeclined) {
  PlayerView view;
  view.M.Display.fillRow(3, "left by an earlier program");
  view.KeyAtPoll = 3;
  view.guess(FirstSecret);
  view.answer({"2"});
  EXPECT_EQ(view.run(), 0);

  // The screen is cleared for the notice, and the pause polls until the
  // key comes.
  EXPECT_EQ(view.Polls, 3);
  const std::vector<Screen> atPause = view.at(Moment::KeyPoll);
  ASSERT_EQ(atPause.size(), 3U);
  for (const Screen& screen : atPause) EXPECT_EQ(screen, Screen{Notice});

  const std::vector<Screen> entries = view.at(Moment::Entry);
  ASSERT_EQ(entries.size(), 5U);
  const Screen firstTry = joined(welcome(" 0"), {tryLine(8), "the first number"});
  EXPECT_EQ(entries[0], firstTry);
  EXPECT_EQ(entries[3], joined(firstTry, {"? 7", "the second number", "? 5", "the third number",
                                          "? 2", "the last number"}));
  // The outcome and the question; the answer stays on the screen at the end.
  EXPECT_EQ(entries[4], WonScreen);
  EXPECT_EQ(view.now(), joined(WonScreen, {"? 2"}));
}

// At the first entry of each try of the first game: the result of the try
// before, the try line with the tries left, the first label.
void expectTryScreens(const PlayerView& view, int tries) {
  const std::vector<Screen> entries = view.at(Moment::Entry);
  ASSERT_GE(entries.size(), static_cast<std::size_t>(4 * tries));
  for (int t = 0; t < tries; ++t) {
    SCOPED_TRACE("try " + std::to_string(t + 1));
    const Screen& screen = entries[static_cast<std::size_t>(4 * t)];
    const Screen expected = t == 0 ? Screen{tryLine(8), "the first number"}
                                   : Screen{"? 6", NotCorrect, tryLine(8 - t), "the first number"};
    EXPECT_EQ(lastRows(screen, expected.size()), expected);
  }
}

TEST(GameLoop, LossAfterEightWrongTries) {
  PlayerView view;
  for (int i = 0; i < 8; ++i) view.guess(NoDigitRight);
  view.answer({""});
  EXPECT_EQ(view.run(), 0);

  expectTryScreens(view, 8);
  // The eighth result shows only until the loss screen clears it.
  const std::vector<Screen> cleared = view.at(Moment::BeforeClear);
  ASSERT_FALSE(cleared.empty());
  EXPECT_EQ(lastRows(cleared.back(), 2), (Screen{"? 6", NotCorrect}));
  const std::vector<Screen> entries = view.at(Moment::Entry);
  ASSERT_EQ(entries.size(), 33U);
  EXPECT_EQ(entries.back(), LostScreen);
  EXPECT_EQ(view.now(), joined(LostScreen, {"?"}));
}

TEST(GameLoop, RightGuessOnTheEighthTryWins) {
  PlayerView view;
  for (int i = 0; i < 7; ++i) view.guess(NoDigitRight);
  view.guess(FirstSecret);
  view.answer({"n"});
  EXPECT_EQ(view.run(), 0);

  expectTryScreens(view, 8);
  const std::vector<Screen> entries = view.at(Moment::Entry);
  ASSERT_EQ(entries.size(), 33U);
  EXPECT_EQ(entries.back(), WonScreen);
}

// The first entry of each game: the welcome screen, then the try line.
std::vector<Screen> welcomeScreens(const PlayerView& view) {
  std::vector<Screen> screens;
  for (const Screen& screen : view.at(Moment::Entry)) {
    if (screen.size() == 6 && screen[0].starts_with(WelcomeHead)) screens.push_back(screen);
  }
  return screens;
}

TEST(GameLoop, ScoreCarriesAcrossGamesAndOnlyTheFirstGamePauses) {
  PlayerView view;
  view.KeyAtPoll = 2;
  view.guess(FirstSecret);                                       // game 1 (7 5 2 3): won
  for (int i = 0; i < 8; ++i) view.guess({"1", "2", "3", "4"});  // game 2 (7 0 8 4): lost
  for (int i = 0; i < 8; ++i) view.guess({"0", "1", "2", "5"});  // game 3 (8 7 3 9): lost
  view.guess({"8", "0", "9", "3"});                              // game 4: won
  view.answer({"1", "1", "1", "0"});
  EXPECT_EQ(view.run(), 0);

  const std::vector<Screen> welcomes = welcomeScreens(view);
  const std::string scores[] = {" 0", " 1", " 0", "-1"};
  ASSERT_EQ(welcomes.size(), std::size(scores));
  for (std::size_t game = 0; game < welcomes.size(); ++game) {
    SCOPED_TRACE("game " + std::to_string(game + 1));
    EXPECT_EQ(welcomes[game], joined(welcome(scores[game]), {tryLine(8), "the first number"}));
  }
  // Every game shows the notice on a cleared screen; only the first one
  // polls for a key.
  const std::vector<Screen> cleared = view.at(Moment::BeforeClear);
  EXPECT_EQ(std::count(cleared.begin(), cleared.end(), Screen{Notice}), 4);
  EXPECT_EQ(view.Polls, 2);
}

TEST(GameLoop, RestartAnswers) {
  struct Case {
    const char* Name;
    const char* Typed;
    bool Restarts;
  };
  const Case cases[] = {
      {"1", "1", true},
      {"1 between blanks (the console trims them)", " 1 ", true},
      {"2", "2", false},
      {"11", "11", false},
      {"y", "y", false},
      {"the empty answer", "", false},
      {"1 and a blank, quoted: not the text 1", "\"1 \"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PlayerView view;
    view.guess(FirstSecret);
    view.answer({c.Typed});
    view.guess({"7", "0", "8", "4"});
    view.answer({"no"});
    EXPECT_EQ(view.run(), 0);
    EXPECT_EQ(welcomeScreens(view).size(), c.Restarts ? 2U : 1U);
    EXPECT_EQ(view.at(Moment::Entry).back(), WonScreen);
    EXPECT_EQ(view.now(), joined(WonScreen, {c.Restarts ? "? no" : entryRow(c.Typed)}));
  }
}

TEST(GameLoop, RepeatedSetPrintsNoNewTryLine) {
  PlayerView view;
  view.guess({"1", "2", "1", "3"});
  view.guess(NoDigitRight);
  view.guess(FirstSecret);
  view.answer({""});
  EXPECT_EQ(view.run(), 0);

  const std::vector<Screen> entries = view.at(Moment::Entry);
  ASSERT_EQ(entries.size(), 13U);
  // The set is asked again from its first number, under the refusal and
  // without a try line; the refused set does not use up a try.
  EXPECT_EQ(lastRows(entries[4], 4),
            (Screen{"the last number", "? 3", NotDifferent, "the first number"}));
  EXPECT_EQ(lastRows(entries[8], 4), (Screen{"? 6", NotCorrect, tryLine(7), "the first number"}));
}

}  // namespace
}  // namespace qv
