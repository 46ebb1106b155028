#include "platform/window/x_desktop.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qv::platform::window {
namespace {

// Xlib's functions that are asked for here, by their types.
using XDisplay = ::Display;
using DefaultRoot = decltype(XDefaultRootWindow);
using GetMap = decltype(XkbGetMap);
using GetNames = decltype(XkbGetNames);
using FreeKeyboard = decltype(XkbFreeKeyboard);
using GetState = decltype(XkbGetState);
using InternAtom = decltype(XInternAtom);
using GetWindowProperty = decltype(XGetWindowProperty);
using Free = decltype(XFree);
using SetIoErrorHandler = decltype(XSetIOErrorHandler);

// The end when the X server goes away: nothing of the display can be used
// any more, and SDL's clean-up would only meet the same error again.
int serverWent(XDisplay* /*display*/) {
  std::fputs("quorvandelix-window: the connection to the X server was lost\n", stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

// The group of a key's symbols that the keyboard's `group` selects, as the
// X server picks it: a key with fewer groups wraps the group into its own
// (or clamps or redirects it, where the key says so). -1: a key without
// symbols.
int groupOnKey(int group, int groups, unsigned char info) {
  if (groups <= 0) return -1;
  if (group < groups) return group;
  switch (XkbOutOfRangeGroupAction(info)) {
    case XkbClampIntoRange:
      return groups - 1;
    case XkbRedirectIntoRange: {
      const int target = XkbOutOfRangeGroupNumber(info);
      return target < groups ? target : 0;
    }
    default:
      return group % groups;
  }
}

}  // namespace

XDesktop::XDesktop(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  // SDL has loaded the library: this only takes another reference.
  Library = SDL_LoadObject("libX11.so.6");
  if (Library == nullptr) {
    SDL_ClearError();
    return;
  }
  auto* const defaultRoot = lookUp<DefaultRoot>("XDefaultRootWindow");
  if (defaultRoot == nullptr) return;
  Display = info.info.x11.display;
  Root = defaultRoot(info.info.x11.display);
}

XDesktop::~XDesktop() {
  if (Library != nullptr) SDL_UnloadObject(Library);
}

template <typename Function>
Function* XDesktop::lookUp(const char* name) const {
  if (Library == nullptr) return nullptr;
  void* found = SDL_LoadFunction(Library, name);
  if (found == nullptr) SDL_ClearError();
  return reinterpret_cast<Function*>(found);
}

bool XDesktop::rightAltIsAltGr() const {
  auto* const getMap = lookUp<GetMap>("XkbGetMap");
  auto* const getNames = lookUp<GetNames>("XkbGetNames");
  auto* const freeKeyboard = lookUp<FreeKeyboard>("XkbFreeKeyboard");
  auto* const getState = lookUp<GetState>("XkbGetState");
  if (getMap == nullptr || getNames == nullptr || freeKeyboard == nullptr || getState == nullptr) {
    return false;
  }
  auto* const display = static_cast<XDisplay*>(Display);
  // The group active now: a layout switch is no change of the keymap.
  XkbStateRec state{};
  if (getState(display, XkbUseCoreKbd, &state) != Success) state.group = 0;
  XkbDescPtr keyboard = getMap(display, XkbKeySymsMask, XkbUseCoreKbd);
  if (keyboard == nullptr) return false;
  bool altGr = false;
  // The key by its place's name in the keymap (RALT), whatever its code.
  if (keyboard->map != nullptr && getNames(display, XkbKeyNamesMask, keyboard) == Success &&
      keyboard->names != nullptr && keyboard->names->keys != nullptr) {
    for (int code = keyboard->min_key_code; code <= keyboard->max_key_code; ++code) {
      const std::array<char, XkbKeyNameLength> name{'R', 'A', 'L', 'T'};
      if (std::memcmp(keyboard->names->keys[code].name, name.data(), name.size()) != 0) continue;
      const int group =
          groupOnKey(state.group, XkbKeyNumGroups(keyboard, code), XkbKeyGroupInfo(keyboard, code));
      if (group >= 0) {
        const KeySym sym = XkbKeySymEntry(keyboard, code, 0, group);
        altGr = sym == XK_ISO_Level3_Shift || sym == XK_Mode_switch;
      }
      break;
    }
  }
  freeKeyboard(keyboard, 0, True);
  return altGr;
}

bool XDesktop::hasWindowManager() const {
  auto* const internAtom = lookUp<InternAtom>("XInternAtom");
  auto* const getProperty = lookUp<GetWindowProperty>("XGetWindowProperty");
  auto* const free = lookUp<Free>("XFree");
  if (internAtom == nullptr || getProperty == nullptr || free == nullptr) return true;
  auto* const display = static_cast<XDisplay*>(Display);
  const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;  // no client ever named it
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* value = nullptr;
  const int status = getProperty(display, Root, check, 0, 1, False, AnyPropertyType, &type, &format,
                                 &items, &after, &value);
  if (value != nullptr) free(value);
  return status == Success && items > 0;
}

void XDesktop::endWhenTheServerGoes() const {
  if (auto* const setHandler = lookUp<SetIoErrorHandler>("XSetIOErrorHandler")) {
    setHandler(serverWent);
  }
}

}  // namespace qv::platform::window
