// Writes the page's frame style: the PC screen's size in pixels, and so its
// shape, as CSS custom properties, so that the page lays the screen out at
// its first paint with the numbers of the program's own PC model.
//
//   make_frame_style OUT.css
#include <cstdio>
#include <string>

#include "platform/pc/screen_geometry.h"
#include "platform/web/atlas/write_file.h"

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
  if (!qv::platform::web::atlas::writeFile(argv[1], style)) {
    std::fprintf(stderr, "make_frame_style: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
