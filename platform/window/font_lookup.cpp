/*
 * Finds the font file to load and explains why a path cannot serve as one. An explicit choice
 * wins, then a file that fontconfig lists for the family, then the built-in path. Choosing does
 * not examine the file; that is a separate call, which returns an empty string when it has no
 * objection.
 */
#include "platform/window/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

namespace qv::platform::window {
namespace {

// These deleters let unique_ptr release fontconfig's C objects on every return path; unique_ptr
// does not call them for a null pointer, so a failed creation needs no special care.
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

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of another kind";
}

}  // namespace

std::string chooseFontPath(const char* chosen, const std::string& builtIn) {
  // An empty choice counts as none, and a non-empty one is returned as it is, without falling back
  // if the file is absent.
  if (chosen != nullptr && *chosen != 0) return chosen;
  std::string found = fontconfigFile(FontFamily);
  return found.empty() ? builtIn : found;
}

std::string fontconfigFile(const char* family) {
  // A configuration of its own, let go at the end: nothing stays behind.
  const std::unique_ptr<FcConfig, ConfigDestroyer> config(FcInitLoadConfigAndFonts());
  if (!config) return {};
  const std::unique_ptr<FcPattern, PatternDestroyer> pattern(FcPatternCreate());
  // The argument list is variadic, so its end must be a null of pointer type; a plain 0 could be
  // passed as an int.
  const std::unique_ptr<FcObjectSet, ObjectSetDestroyer> objects(
      FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr)));
  if (!pattern || !objects) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // The list holds only fonts of exactly that family, where a match would
  // give the nearest of any.
  const std::unique_ptr<FcFontSet, FontSetDestroyer> fonts(
      FcFontList(config.get(), pattern.get(), objects.get()));
  if (!fonts) return {};
  // The set orders the paths, so the result does not depend on the order in which fontconfig lists
  // them: of /a/x.ttf and /b/x.ttf, the first is taken.
  std::set<std::string> files;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
      // The string belongs to the pattern inside the font set, so it is copied before the set is
      // destroyed.
      files.emplace(reinterpret_cast<const char*>(file));
    }
  }
  return files.empty() ? std::string() : *files.begin();
}

std::string fontFileProblem(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file passes. The contents are not read.
  if (::stat(path.c_str(), &status) != 0) {
    return "cannot open the font " + path + ": " + std::strerror(errno);
  }
  if (!S_ISREG(status.st_mode)) {
    return "the font " + path + " is " + kindOf(status.st_mode) + ", not a font file";
  }
  return {};
}

}  // namespace qv::platform::window
