// The one page import that the web display calls, defined for the host:
// it records its arguments instead of drawing. The page keeps one screen,
// and so does this: what a test reads is what the last display presented.
#include "tests/platform/conformance/page_import_recorder.h"

#include "platform/web/page_imports.h"

namespace qv::platform::web::page {
namespace {

testing::Presented& record() {
  static testing::Presented last;
  return last;
}

}  // namespace

extern "C" void present(const std::uint8_t* cells, int cellCount, int cursorRow, int cursorColumn,
                        int cursorShape) {
  testing::Presented& last = record();
  last.Cells.assign(cells, cells + 2 * cellCount);
  last.CursorRow = cursorRow;
  last.CursorColumn = cursorColumn;
  last.CursorShape = cursorShape;
  ++last.Count;
}

namespace testing {

const Presented& presented() {
  return record();
}
void forgetPresented() {
  record() = Presented{};
}

}  // namespace testing
}  // namespace qv::platform::web::page
