// The glyph atlas from the PC's VGA font file, rendered once.
#pragma once

#include <optional>
#include <string>

#include "platform/window/glyph_atlas.h"

namespace qv::platform::window {

// The font's place: QUORVANDELIX_FONT when it is set, else where fontconfig
// finds the font's family, else where the system's package installs it.
std::string fontPath();

// Renders the 256 codes, through code page 437, at the font's native size
// (16 points: 9 pixels wide, 16 high, no antialiasing). Needs no window.
// On failure, nothing, and `error` says why.
std::optional<GlyphAtlas> loadGlyphAtlas(const std::string& path, std::string& error);

}  // namespace qv::platform::window
