#include "platform/window/font_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pc/font/font_atlas.h"

namespace qv::platform::window {

using pc::fontFileProblem;
using pc::loadGlyphAtlas;
namespace {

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

TEST(FontLookup, TheEnvironmentComesFirstThenFontconfigThenTheBuiltInPlace) {
  EXPECT_EQ(chooseFontPath("/my/own.ttf", "/built/in.ttf"), "/my/own.ttf");
  // Empty counts as unset.
  const std::string found = fontconfigFile(FontFamily);
  EXPECT_EQ(chooseFontPath("", "/built/in.ttf"), found.empty() ? "/built/in.ttf" : found);
  EXPECT_EQ(chooseFontPath(nullptr, "/built/in.ttf"), found.empty() ? "/built/in.ttf" : found);
}

TEST(FontLookup, FontconfigFindsThePcFontByItsFamilyAndNothingForAnother) {
  const std::string found = fontconfigFile(FontFamily);
  EXPECT_EQ(fs::path(found).filename(), "Px_IBM_VGA9.ttf") << found;
  EXPECT_EQ(fontFileProblem(found), "");
  // No nearest match of another family.
  EXPECT_EQ(fontconfigFile("Qv No Such Family"), "");
}

TEST(FontLookup, WithoutFontconfigsFontsTheBuiltInPlaceIsTaken) {
  // A configuration with no font folder: fontconfig knows no font.
  const fs::path config = fs::temp_directory_path() / ("qv-fonts-" + std::to_string(::getpid()));
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const char* before = std::getenv("FONTCONFIG_FILE");
  const std::string saved = before != nullptr ? before : "";
  ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
  EXPECT_EQ(fontconfigFile(FontFamily), "");
  EXPECT_EQ(chooseFontPath(nullptr, "/built/in.ttf"), "/built/in.ttf");
  if (before != nullptr) {
    ::setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  } else {
    ::unsetenv("FONTCONFIG_FILE");
  }
  fs::remove(config);
}

}  // namespace
}  // namespace qv::platform::window
