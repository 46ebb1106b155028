#include "platform/window/start_failure.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qv::platform::window {
namespace {

// The message box's title, which is not the game window's.
constexpr const char* BoxTitle = "Quorvandelix cannot start";

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool displayNamed() {
  return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

void reportStartFailure(std::string_view why) {
  const std::string text(why);
  std::fprintf(stderr, "quorvandelix-window: %s\n", text.c_str());
  if (!displayNamed()) return;
  // A box that cannot be shown (the named display is not there) leaves the
  // message on standard error alone.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, BoxTitle, text.c_str(), nullptr);
}

}  // namespace qv::platform::window
