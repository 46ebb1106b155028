// The in-memory display reads back as itself.
#include "platform/memory/memory_display.h"
#include "tests/platform/conformance/shown_display.h"

namespace qv::platform::testing {
namespace {

// Each answer comes straight from Screen with nothing to decode between, so faults keeps its empty
// default.
class ShownMemoryDisplay final : public ShownDisplay {
 public:
  Display& display() override { return Screen; }
  std::uint8_t code(CellPosition at) const override { return Screen.cell(at); }
  std::optional<Attribute> attribute(CellPosition at) const override {
    return Screen.attribute(at);
  }
  // The place is passed on even for a hidden cursor; the test then compares the shape alone.
  ShownCursor cursor() const override { return {Screen.cursor(), Screen.cursorShape()}; }

 private:
  MemoryDisplay Screen;
};

}  // namespace

std::unique_ptr<ShownDisplay> makeShownMemoryDisplay() {
  return std::make_unique<ShownMemoryDisplay>();
}

}  // namespace qv::platform::testing
