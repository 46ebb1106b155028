// The keys that the page queues from the browser's keyboard events.
#pragma once

#include "platform/keyboard.h"
#include "platform/web/web_display.h"

namespace qv::platform::web {

// A poll takes a key that waits and otherwise returns at once; a poll that
// finds nothing right after one that found nothing waits until a key comes.
// The caller is then polling in a loop, and on the page nothing else runs
// while the program waits, so the wait keeps the program's behaviour and
// leaves the page idle: no timer runs until the key.
class WebKeyboard final : public Keyboard {
 public:
  // `screen` tells the page what it printed at each wait for a key.
  explicit WebKeyboard(WebDisplay& screen);

  std::optional<Key> pollKey() override;
  Key waitKey() override;
  void discardKeys() override;

 private:
  WebDisplay& Screen;
  bool LastPollFoundNothing = false;
};

}  // namespace qv::platform::web
