#include "platform/window/frame_path.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace qv::platform::window {
namespace {

// Mesa's own reading of its switch to the software rasteriser.
bool softwareGlAsked() {
  const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (value == nullptr) return false;
  for (const char* yes : {"1", "true", "y", "yes"}) {
    if (strcasecmp(value, yes) == 0) return true;
  }
  return false;
}

// A GPU's device node: a DRM card or render node, or NVIDIA's control
// device (its driver draws without DRM). A container or a machine without
// a graphics driver has none.
bool gpuDevicePresent() {
  if (access("/dev/nvidiactl", F_OK) == 0) return true;
  DIR* const dri = opendir("/dev/dri");
  if (dri == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(dri)) {
    if (std::strncmp(entry->d_name, "renderD", 7) == 0 ||
        std::strncmp(entry->d_name, "card", 4) == 0) {
      found = true;
      break;
    }
  }
  closedir(dri);
  return found;
}

using OpenDisplay = decltype(XOpenDisplay);
using QueryExtension = decltype(XQueryExtension);
using CloseDisplay = decltype(XCloseDisplay);

// Whether the X server lets its clients draw on its GPU: DRI3 or DRI2
// (Mesa's drivers), NV-GLX (NVIDIA's). Without them GLX draws with the CPU
// (a virtual framebuffer server, a server without a GPU driver). Asked on
// a connection of its own, before SDL has a window to tell of its own.
// When it cannot be asked, the answer is yes: the renderer then looks for
// itself.
bool directRenderingOffered() {
  void* const library = SDL_LoadObject("libX11.so.6");
  if (library == nullptr) {
    SDL_ClearError();
    return true;
  }
  auto* const open = reinterpret_cast<OpenDisplay*>(SDL_LoadFunction(library, "XOpenDisplay"));
  auto* const query =
      reinterpret_cast<QueryExtension*>(SDL_LoadFunction(library, "XQueryExtension"));
  auto* const close = reinterpret_cast<CloseDisplay*>(SDL_LoadFunction(library, "XCloseDisplay"));
  bool offered = true;
  ::Display* const display =
      open != nullptr && query != nullptr && close != nullptr ? open(nullptr) : nullptr;
  if (display != nullptr) {
    offered = false;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
      int opcode = 0;
      int event = 0;
      int error = 0;
      if (query(display, extension, &opcode, &event, &error) != 0) {
        offered = true;
        break;
      }
    }
    close(display);
  }
  SDL_ClearError();
  SDL_UnloadObject(library);
  return offered;
}

}  // namespace

bool rendererNamed() {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return named != nullptr && *named != '\0';
}

FramePath framePathFor(std::string_view videoDriver) {
  if (rendererNamed()) {
    return std::string_view(SDL_GetHint(SDL_HINT_RENDER_DRIVER)) == "software"
               ? FramePath::Surface
               : FramePath::Renderer;
  }
  // Only X windows have a surface of their own in SDL; elsewhere (Wayland,
  // the console's KMS) a window's surface is itself drawn by a renderer.
  if (videoDriver != "x11") return FramePath::Renderer;
  if (softwareGlAsked() || !gpuDevicePresent() || !directRenderingOffered()) {
    return FramePath::Surface;
  }
  return FramePath::Renderer;
}

}  // namespace qv::platform::window
