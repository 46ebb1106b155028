/*
 * Takes keys from the page's queue through its suspending wait. Both ways of asking for a key
 * first tell the page the printed rows, so they are announced before the program stops.
 */
#include "platform/web/web_keyboard.h"

#include "platform/web/page_imports.h"
#include "platform/web/page_key.h"

namespace qv::platform::web {
namespace {

constexpr std::int32_t NoLimit = -1;

}  // namespace

WebKeyboard::WebKeyboard(const pc::PcDisplay& screen, PagePresenter& page)
    : Screen(screen), Page(page) {}

std::optional<Key> WebKeyboard::pollKey() {
  tellPrinted();
  const std::optional<std::chrono::milliseconds> wait = Idle.idleWait();
  const std::optional<Key> key =
      keyOfPageCode(page::wait(wait ? static_cast<std::int32_t>(wait->count()) : NoLimit, 1));
  if (key) Idle.keyCame();
  return key;
}

Key WebKeyboard::waitKey() {
  tellPrinted();
  Idle.keyCame();
  for (;;) {
    // A number that gives no key, such as a modifier alone, is dropped and the wait starts again.
    if (const std::optional<Key> key = keyOfPageCode(page::wait(NoLimit, 1))) return *key;
  }
}

void WebKeyboard::tellPrinted() {
  Page.tellPrinted(Screen.cells(), Screen.cursor(), Screen.cursorShape());
}

void WebKeyboard::discardKeys() {
  page::discardKeys();
}

}  // namespace qv::platform::web
