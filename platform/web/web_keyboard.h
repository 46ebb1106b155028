// The keys that the page queues from the browser's keyboard events.
#pragma once

#include "platform/keyboard.h"
#include "platform/web/web_display.h"

namespace qv::platform::web {

class WebKeyboard final : public Keyboard {
 public:
  // `screen` tells the page what it printed at each wait for a key.
  explicit WebKeyboard(WebDisplay& screen);

  std::optional<Key> pollKey() override;
  Key waitKey() override;
  void discardKeys() override;

 private:
  WebDisplay& Screen;
  // When a key last came, in the page's milliseconds: a poll long after it
  // waits a little, so a caller that polls in a loop lets the page idle.
  double LastActivity;
};

}  // namespace qv::platform::web
