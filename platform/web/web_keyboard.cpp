#include "platform/web/web_keyboard.h"

#include <algorithm>

#include "platform/web/page_imports.h"
#include "platform/web/page_key.h"

namespace qv::platform::web {
namespace {

constexpr std::int32_t NoLimit = -1;

// How long a poll waits for a key: not at all while keys come quickly,
// then a tenth of the idle time, up to a limit that keeps a key's answer
// prompt (a key that comes ends the wait at once).
std::int32_t idlePollTimeout(double idleMs) {
  if (idleMs < 2) return 0;
  return std::clamp(static_cast<std::int32_t>(idleMs / 10), 1, 100);
}

}  // namespace

WebKeyboard::WebKeyboard(WebDisplay& screen) : Screen(screen), LastActivity(page::now()) {}

std::optional<Key> WebKeyboard::pollKey() {
  Screen.tellPrinted();
  const std::optional<Key> key =
      keyOfPageCode(page::wait(idlePollTimeout(page::now() - LastActivity), 1));
  if (key) LastActivity = page::now();
  return key;
}

Key WebKeyboard::waitKey() {
  Screen.tellPrinted();
  for (;;) {
    if (const std::optional<Key> key = keyOfPageCode(page::wait(NoLimit, 1))) {
      LastActivity = page::now();
      return *key;
    }
  }
}

void WebKeyboard::discardKeys() {
  page::discardKeys();
}

}  // namespace qv::platform::web
