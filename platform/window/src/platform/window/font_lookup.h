// Where the window program finds the PC's font.
#pragma once

#include <string>

namespace qv::platform::window {

// The family name under which fontconfig knows the PC's 9x16 VGA font.
inline constexpr const char* FontFamily = "Px IBM VGA9";

// The font file to load: `chosen` (QUORVANDELIX_FONT's value, null when
// unset) when it is not empty, else the file that fontconfig holds for
// FontFamily, else `builtIn` (the place the build was given).
std::string chooseFontPath(const char* chosen, const std::string& builtIn);

// The file of a font family by fontconfig's list (the first by name when
// several files carry it); empty when it knows no font of that family.
std::string fontconfigFile(const char* family);

// The font the window loads: QUORVANDELIX_FONT when it is set and not
// empty, else fontconfig's file of FontFamily, else the build's default.
std::string fontPath();

}  // namespace qv::platform::window
