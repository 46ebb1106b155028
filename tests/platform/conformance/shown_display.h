// A display under test together with what its screen shows, read back the
// way that screen is made: the in-memory grid, a model of a terminal fed
// the bytes written, the window's frames, the page's presented cells. One
// of these a platform is what the display conformance table runs on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace qv::platform::testing {

// The cursor as the screen shows it; its place means nothing when hidden.
struct ShownCursor {
  CellPosition At;
  CursorShape Shape = CursorShape::Underline;
};

class ShownDisplay {
 public:
  virtual ~ShownDisplay() = default;

  virtual Display& display() = 0;
  // What the screen shows, after the display's last flush: the code at a
  // cell; its colours, where this screen's read-back has them.
  virtual std::uint8_t code(CellPosition at) const = 0;
  virtual std::optional<Attribute> attribute(CellPosition at) const = 0;
  virtual ShownCursor cursor() const = 0;
  // What the screen's read-back met that it does not understand.
  virtual std::vector<std::string> faults() const { return {}; }
};

// One kind of display: a name for the test's name, and a fresh one of it.
struct DisplayKind {
  const char* Name;
  std::unique_ptr<ShownDisplay> (*Make)();
};

std::unique_ptr<ShownDisplay> makeShownMemoryDisplay();
std::unique_ptr<ShownDisplay> makeShownTerminalDisplay();
std::unique_ptr<ShownDisplay> makeShownWindowDisplay();
std::unique_ptr<ShownDisplay> makeShownPageDisplay();

}  // namespace qv::platform::testing
