/*
 * Picks the path of the font file the window loads. The environment is read in one place and
 * handed on as a plain argument, so the order of choice can be run with other values. A fontconfig
 * failure at any step becomes an empty string, which makes the caller fall back to the built-in
 * path.
 */
#include "platform/window/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "platform/pc/font/font_atlas.h"

namespace qv::platform::window {
namespace {

// unique_ptr skips its deleter for null, so these never see a failed creation.
struct ConfigDestroyer {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDestroyer {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDestroyer {
  void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetDestroyer {
  void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

}  // namespace

std::string fontPath() {
  return chooseFontPath(std::getenv("QUORVANDELIX_FONT"), pc::defaultFontPath());
}

std::string chooseFontPath(const char* chosen, const std::string& builtIn) {
  // Returned before fontconfig loads anything, and without checking that the file exists.
  if (chosen != nullptr && *chosen != 0) return chosen;
  std::string found = fontconfigFile(FontFamily);
  return found.empty() ? builtIn : found;
}

std::string fontconfigFile(const char* family) {
  // A configuration of its own, let go at the end: nothing stays behind.
  const std::unique_ptr<FcConfig, ConfigDestroyer> config(FcInitLoadConfigAndFonts());
  if (!config) return {};
  const std::unique_ptr<FcPattern, PatternDestroyer> pattern(FcPatternCreate());
  // The typed null ends the variadic list; the listed patterns then carry only the file.
  const std::unique_ptr<FcObjectSet, ObjectSetDestroyer> objects(
      FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr)));
  if (!pattern || !objects) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // The list holds only fonts of exactly that family, where a match would
  // give the nearest of any.
  const std::unique_ptr<FcFontSet, FontSetDestroyer> fonts(
      FcFontList(config.get(), pattern.get(), objects.get()));
  if (!fonts) return {};
  std::set<std::string> files;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
      // Copied, because the string belongs to the pattern and goes with the font set.
      files.emplace(reinterpret_cast<const char*>(file));
    }
  }
  // The set is sorted, so the choice doesn't depend on fontconfig's order: a.ttf wins over b.ttf.
  return files.empty() ? std::string() : *files.begin();
}

}  // namespace qv::platform::window
