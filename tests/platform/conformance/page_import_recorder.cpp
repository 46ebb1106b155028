// The page's import that the web display calls, and the page's glyphs,
// defined for the host. The page keeps one screen, and so does this: what a
// test reads is what the last display presented.
#include "tests/platform/conformance/page_import_recorder.h"

#include <span>

#include "platform/web/page_glyphs.h"
#include "platform/web/page_imports.h"
#include "tests/platform/conformance/code_glyphs.h"

namespace qv::platform::web {

const pc::GlyphAtlas& pageGlyphs() {
  return platform::testing::codeGlyphs();
}

namespace page {
namespace {

testing::PageScreen& screen() {
  static testing::PageScreen page;
  return page;
}

}  // namespace

extern "C" void present(const std::uint8_t* frame, std::int32_t firstLine, std::int32_t lineCount,
                        std::int32_t cursorX, std::int32_t cursorY, std::int32_t cursorWidth,
                        std::int32_t cursorHeight, std::int32_t cursorRgb, std::int32_t) {
  // The frame's words, as the canvas's bytes lie in them.
  const std::span<const std::uint32_t> pixels(reinterpret_cast<const std::uint32_t*>(frame),
                                              pc::ScreenWidth * pc::ScreenHeight);
  testing::PageScreen& page = screen();
  page.Canvas.copyLines(pixels, firstLine, lineCount);
  page.Cursor = {cursorX, cursorY, cursorWidth, cursorHeight};
  page.CursorRgb = cursorRgb;
}

extern "C" void screenRow(std::int32_t row, const char16_t* text, std::int32_t length) {
  screen().Rows.at(static_cast<std::size_t>(row)) =
      std::u16string(text, static_cast<std::size_t>(length));
}

extern "C" void entryRow(std::int32_t row) {
  screen().EntryRow = row;
}

extern "C" void tellRow(const char16_t*, std::int32_t) {}

namespace testing {

const PageScreen& presented() {
  return screen();
}
void forgetPresented() {
  screen() = PageScreen{};
}

}  // namespace testing
}  // namespace page
}  // namespace qv::platform::web
