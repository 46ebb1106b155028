#include "platform/pc/font/font_atlas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qv::platform::pc {
namespace {

// The PC's font, as the window program and the page's build load it.
const GlyphAtlas& vgaFont() {
  static const GlyphAtlas atlas = [] {
    std::string error;
    const auto loaded = loadGlyphAtlas(defaultFontPath(), error);
    if (!loaded) ADD_FAILURE() << error;
    return loaded.value_or(GlyphAtlas{});
  }();
  return atlas;
}

TEST(PcGlyphAtlas, TheVgaFontAsLoaded) {
  const GlyphAtlas& atlas = vgaFont();
  const auto litCount = [&](std::uint8_t code) {
    int n = 0;
    for (int y = 0; y < CellHeight; ++y)
      for (int x = 0; x < CellWidth; ++x) n += atlas.lit(code, x, y) ? 1 : 0;
    return n;
  };
  // The blanks, and every other code with a glyph of its own.
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    SCOPED_TRACE(code);
    if (code == 0 || code == ' ' || code == 255) {
      EXPECT_EQ(litCount(c), 0);
    } else {
      EXPECT_GT(litCount(c), 0);
    }
  }
  EXPECT_EQ(litCount(219), CellWidth * CellHeight) << "the full block fills its cell";
  // The box-drawing line reaches the ninth column, as on the VGA. Every
  // glyph, pixel for pixel, is held to the VGA's (dos_vga_reference).
  EXPECT_TRUE(atlas.lit(196, 8, 8) || atlas.lit(196, 8, 7));
}

TEST(PcGlyphAtlas, AMissingFontSaysSo) {
  std::string error;
  EXPECT_FALSE(loadGlyphAtlas("/nonexistent/font.ttf", error).has_value());
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

namespace fs = std::filesystem;

// A scratch folder holding one thing of each kind a font path may name.
class FontPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv-font-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
    std::ofstream(Folder / "font.ttf") << "not really a font";
    ASSERT_EQ(::mkfifo((Folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink(Folder / "font.ttf", Folder / "link-to-file");
    fs::create_symlink(Folder / "fifo", Folder / "link-to-fifo");
  }
  void TearDown() override { fs::remove_all(Folder); }
  std::string path(const char* name) const { return (Folder / name).string(); }

  fs::path Folder;
};

TEST_F(FontPaths, OnlyARegularFileIsTakenAndEveryOtherKindIsNamed) {
  struct Case {
    const char* Name;
    const char* Refusal;  // empty: taken
  };
  const Case cases[] = {
      {"font.ttf", ""},
      {"link-to-file", ""},
      {"fifo", "is a FIFO, not a font file"},
      {"link-to-fifo", "is a FIFO, not a font file"},
      {"", "is a directory, not a font file"},
      {"missing.ttf", "cannot open the font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string problem = fontFileProblem(path(c.Name));
    if (*c.Refusal == 0) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.Refusal), std::string::npos) << problem;
      EXPECT_NE(problem.find(path(c.Name)), std::string::npos) << problem;
    }
  }
  EXPECT_NE(fontFileProblem("/dev/null").find("is a character device"), std::string::npos);
}

TEST_F(FontPaths, AFifoIsRefusedByTheLoaderBeforeItIsOpened) {
  // Opening a FIFO for reading waits for a writer: a refusal that returns
  // at all shows that it was never opened.
  std::string error;
  EXPECT_FALSE(loadGlyphAtlas(path("link-to-fifo"), error));
  EXPECT_NE(error.find("is a FIFO"), std::string::npos) << error;
}

}  // namespace
}  // namespace qv::platform::pc
