// Writes the page's frame style: the PC screen's size in pixels, and so its
// shape, as CSS custom properties, so that the page lays the screen out at
// its first paint with the numbers of the program's own PC model.
//
//   make_frame_style OUT.css
#include <cstdio>
#include <string>

#include "platform/pc/screen_geometry.h"

namespace pc = qv::platform::pc;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_frame_style OUT.css\n");
    return 2;
  }
  const std::string style =
      "/* Made by make_frame_style: the PC screen's frame in pixels. */\n"
      ":root { --frame-width: " +
      std::to_string(pc::ScreenWidth) + "; --frame-height: " + std::to_string(pc::ScreenHeight) +
      "; }\n";
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "make_frame_style: cannot write %s\n", argv[1]);
    return 1;
  }
  const bool written = std::fwrite(style.data(), 1, style.size(), out) == style.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "make_frame_style: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
