// What the window asks of an X desktop that SDL does not tell: whether the
// layout makes Right Alt its AltGr, whether a window manager runs, and an
// end of its own when the X server goes away. Xlib is SDL's: its functions
// are looked up in the library that SDL has loaded, so the program needs
// no X library of its own and runs where there is none. On any other
// desktop every answer is the plain one.
//
//   XDesktop desktop(window);
//   translator.setRightAltIsAltGr(desktop.rightAltIsAltGr());
#pragma once

#include <SDL.h>

namespace qv::platform::window {

class XDesktop {
 public:
  explicit XDesktop(SDL_Window* window);
  ~XDesktop();
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;

  // Whether the key in Right Alt's place is the third-level shift
  // (ISO_Level3_Shift, or Mode_switch) of the layout active now, in the
  // group that the keyboard has selected: asked again after each change of
  // the keymap and at each press of Right Alt, since a switch of the group
  // (us,de) changes no keymap.
  bool rightAltIsAltGr() const;
  // Whether a window manager runs (one that says so, as EWMH's do): without
  // one nobody makes a window full screen when it asks.
  bool hasWindowManager() const;
  // From now on, a lost connection to the X server ends the process with
  // status 1 and one line on standard error, instead of Xlib's message.
  void endWhenTheServerGoes() const;

 private:
  template <typename Function>
  Function* lookUp(const char* name) const;

  void* Library = nullptr;
  // Xlib's Display and root Window, kept without its headers here.
  void* Display = nullptr;
  unsigned long Root = 0;
};

}  // namespace qv::platform::window
