// The terminal display writing into a pipe; what it wrote is replayed on a
// model of an 80x25 terminal, whose cells and cursor are what it shows.
// The model keeps no foreground colours, so no colours are read back.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/posix/terminal_display.h"
#include "tests/platform/conformance/shown_display.h"
#include "tests/posix/terminal_model.h"

namespace qv::platform::testing {
namespace {

// Owns both descriptors and closes them once; a copy would close them a second time, hence no
// copying.
class Pipe {
 public:
  Pipe() {
    // Without O_NONBLOCK, take would hang on an empty pipe, since the write end stays open in this
    // process. The flag covers both ends, so a write to a full pipe does not wait either.
    if (::pipe2(Ends.data(), O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  }
  ~Pipe() {
    ::close(Ends[0]);
    ::close(Ends[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int writeEnd() const { return Ends[1]; }
  // Everything written so far.
  std::string take() const {
    std::string bytes;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    // Ends when read returns -1 because the pipe is empty. What was read is gone from the pipe, so
    // each byte is handed out once.
    while ((got = ::read(Ends[0], buffer.data(), buffer.size())) > 0) {
      bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return bytes;
  }

 private:
  std::array<int, 2> Ends{};
};

// Replays the terminal's bytes at each flush.
class ReplayingDisplay final : public Display {
 public:
  // Keeps references only, so all three objects must outlive this one.
  ReplayingDisplay(posix::TerminalDisplay& terminal, const Pipe& pipe,
                   posix::testing::TerminalModel& model)
      : Terminal(terminal), Out(pipe), Model(model) {}

  TextMode textMode() const override { return Terminal.textMode(); }
  void writeCell(CellPosition at, std::uint8_t code, Attribute attribute) override {
    Terminal.writeCell(at, code, attribute);
  }
  void scrollUp(int topRow, int bottomRow, Attribute attribute) override {
    Terminal.scrollUp(topRow, bottomRow, attribute);
  }
  void blankRows(int topRow, int bottomRow, Attribute attribute) override {
    Terminal.blankRows(topRow, bottomRow, attribute);
  }
  void placeCursor(CellPosition at) override { Terminal.placeCursor(at); }
  CellPosition cursor() const override { return Terminal.cursor(); }
  void setCursorShape(CursorShape shape) override { Terminal.setCursorShape(shape); }
  void restoreCursorShape() override { Terminal.restoreCursorShape(); }
  void flush() override {
    // The terminal must flush first, or its bytes would reach the model one flush late. The model
    // lives on between flushes and so builds up the screen from successive pieces.
    Terminal.flush();
    Model.apply(Out.take());
  }

 private:
  posix::TerminalDisplay& Terminal;
  const Pipe& Out;
  posix::testing::TerminalModel& Model;
};

class ShownTerminalDisplay final : public ShownDisplay {
 public:
  Display& display() override { return Replaying; }
  std::uint8_t code(CellPosition at) const override {
    // A character without a code reads as 0, which is not a space and so shows up as a difference
    // in the row.
    return cp437::codeOfCharacter(Model.at(at.Row, at.Column).Glyph).value_or(0);
  }
  std::optional<Attribute> attribute(CellPosition) const override { return std::nullopt; }
  ShownCursor cursor() const override {
    if (!Model.CursorVisible) return {{Model.CursorRow, Model.CursorColumn}, CursorShape::Hidden};
    // The terminal's own shape stands for the one the display started with.
    const CursorShape shape =
        Model.Shape == "block" ? CursorShape::HalfBlock : CursorShape::Underline;
    return {{Model.CursorRow, Model.CursorColumn}, shape};
  }
  std::vector<std::string> faults() const override {
    // A copy, so that asking for the faults leaves the model's own list as it was.
    std::vector<std::string> faults = Model.Unhandled;
    if (Model.Shape != "default" && Model.Shape != "underline" && Model.Shape != "block") {
      faults.push_back("cursor shape " + Model.Shape);
    }
    return faults;
  }

 private:
  // The order of these members matters: Terminal needs the pipe's write end, and Replaying refers
  // to the three above it. Destruction runs the other way, so the pipe closes last.
  Pipe Out;
  posix::TerminalDisplay Terminal{Out.writeEnd(), {80, 25}, {25, 80}, {}};
  posix::testing::TerminalModel Model{25, 80};
  ReplayingDisplay Replaying{Terminal, Out, Model};
};

}  // namespace

std::unique_ptr<ShownDisplay> makeShownTerminalDisplay() {
  // Built in place on the heap: Replaying points at its sibling members, so the object must not
  // move.
  return std::make_unique<ShownTerminalDisplay>();
}

}  // namespace qv::platform::testing
