/*
 * Checks the order in which the window's font file is chosen: a path from the environment, then
 * fontconfig's match for the family, then the built-in path. The first two tests use the machine's
 * own font configuration. The last points FONTCONFIG_FILE, which the whole process shares, at an
 * empty one and then puts the old value back.
 */
#include "platform/window/font_lookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pc/font/font_atlas.h"

namespace qv::platform::window {

using pc::fontFileProblem;
namespace {

namespace fs = std::filesystem;

TEST(FontLookup, TheEnvironmentComesFirstThenFontconfigThenTheBuiltInPlace) {
  EXPECT_EQ(chooseFontPath("/my/own.ttf", "/built/in.ttf"), "/my/own.ttf");
  // Empty counts as unset.
  const std::string found = fontconfigFile(FontFamily);
  // Either outcome passes, so this test does not need the font to be installed.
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
  // The temporary stream closes at the end of this statement, so the file is complete before
  // fontconfig reads it.
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const char* before = std::getenv("FONTCONFIG_FILE");
  // Copied because setenv may invalidate the pointer that getenv returned; after that only its
  // being null or not is used.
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
