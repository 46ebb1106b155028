#include "platform/window/window_event_loop.h"

#include <algorithm>
#include <utility>

namespace qv::platform::window {
namespace {

using Clock = std::chrono::steady_clock;

std::optional<Clock::time_point> earliest(std::optional<Clock::time_point> a,
                                          std::optional<Clock::time_point> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// Milliseconds from now to `deadline`, rounded up so that the wait never
// ends just before it and spins; 0 when it has passed.
int millisecondsUntil(Clock::time_point deadline) {
  const auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

WindowEventLoop::WindowEventLoop(WindowScreen& screen, pc::PcDisplay& display,
                                 FramePresenter& frames, WindowBell& bell,
                                 WindowPlacement& placement, const XDesktop& desktop,
                                 const BreakSignal& interrupts, std::function<void()> onClose)
    : Screen(screen),
      Display(display),
      Frames(frames),
      Bell(bell),
      Placement(placement),
      Desktop(desktop),
      Interrupts(interrupts),
      OnClose(std::move(onClose)) {
  Translator.setRightAltIsAltGr(Desktop.rightAltIsAltGr());
  SDL_StartTextInput();
}

void WindowEventLoop::waitUntil(Clock::time_point until) {
  while (Clock::now() < until) waitOnce(until);
}

void WindowEventLoop::waitOnce(std::optional<Clock::time_point> limit) {
  // What the keys read so far changed shows before the wait.
  Frames.holdFrames(false);
  Display.flush();
  const Clock::time_point now = Clock::now();
  const std::optional<Clock::time_point> blink =
      Visible ? Frames.nextBlink(now, Display.cursorShape()) : std::nullopt;
  const std::optional<Clock::time_point> deadline =
      earliest(earliest(limit, blink), Bell.deadline());

  SDL_Event event;
  const int got =
      deadline ? SDL_WaitEventTimeout(&event, millisecondsUntil(*deadline)) : SDL_WaitEvent(&event);
  // The event that the wait took is handled, not lost to a second look.
  if (got == 1) handle(event);
  while (SDL_PollEvent(&event) == 1) handle(event);

  Bell.service();
  // Shows the blink's new phase when it has turned; nothing otherwise.
  Display.flush();
}

void WindowEventLoop::handle(const SDL_Event& event) {
  if (Interrupts.isInterrupt(event)) {
    // SIGINT: the break key, after the keys that came before it.
    Keys.push_back(keys::CtrlC);
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      OnClose();
      return;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_RENDER_DEVICE_RESET:
      Screen.recreateTexture();
      Frames.showAll();
      return;
    case SDL_RENDER_TARGETS_RESET:
      Frames.showAll();
      return;
    case SDL_KEYMAPCHANGED:
      Translator.setRightAltIsAltGr(Desktop.rightAltIsAltGr());
      return;
    case SDL_KEYDOWN:
      Placement.keyPressed();
      // The layout's group may have been switched since the last look.
      if (event.key.keysym.scancode == SDL_SCANCODE_RALT && event.key.repeat == 0) {
        Translator.setRightAltIsAltGr(Desktop.rightAltIsAltGr());
      }
      break;
    case SDL_MOUSEMOTION:
      Placement.mouseMoved();
      return;
    default:
      break;
  }
  const Translation translation = Translator.translate(event);
  if (translation.ToggleFullScreen) Placement.toggleFullScreen();
  Keys.insert(Keys.end(), translation.Keys.begin(), translation.Keys.end());
}

void WindowEventLoop::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      OnClose();
      return;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      Visible = false;
      return;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (!Visible) Frames.restartBlink();
      Visible = true;
      Frames.showAll();
      return;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Frames.showAll();
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
      // Modifiers held when the focus left (Alt of Alt+Tab) are not held
      // now; the lock states stay.
      const auto locks =
          static_cast<SDL_Keymod>(SDL_GetModState() & (KMOD_NUM | KMOD_CAPS | KMOD_SCROLL));
      SDL_SetModState(locks);
      return;
    }
    default:
      return;
  }
}

}  // namespace qv::platform::window
