// The glyph atlas from the PC's VGA font file (a TrueType font of 9x16
// pixel glyphs), rendered once: by the window program when it starts, by
// the page's build tool for the page.
#pragma once

#include <optional>
#include <string>

#include "platform/pc/glyph_atlas.h"

namespace qv::platform::pc {

// Where the system's package installs the font (the build's QV_FONT_FILE).
std::string defaultFontPath();
// Empty when `path` names a regular file (through symbolic links), else
// the message that refuses it. A FIFO or a device would block the reading
// of the font, so it is never opened.
std::string fontFileProblem(const std::string& path);

// Renders the 256 codes, through code page 437, at the font's native size
// (16 points: 9 pixels wide, 16 high, no antialiasing). Needs no window;
// the font library is left started only when it was before.
// On failure, nothing, and `error` says why.
std::optional<GlyphAtlas> loadGlyphAtlas(const std::string& path, std::string& error);

}  // namespace qv::platform::pc
