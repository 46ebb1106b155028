// The keys that the page queues from the browser's keyboard events.
#pragma once

#include "platform/keyboard.h"
#include "platform/pc/pc_display.h"
#include "platform/web/page_presenter.h"

namespace qv::platform::web {

// A poll takes a key that waits and otherwise returns at once; a poll that
// finds nothing right after one that found nothing waits until a key comes.
// The caller is then polling in a loop, and on the page nothing else runs
// while the program waits, so the wait keeps the program's behaviour and
// leaves the page idle: no timer runs until the key.
class WebKeyboard final : public Keyboard {
 public:
  // At each wait for a key, `page` tells the page what `screen` printed.
  WebKeyboard(const pc::PcDisplay& screen, PagePresenter& page);

  std::optional<Key> pollKey() override;
  Key waitKey() override;
  void discardKeys() override;

 private:
  void tellPrinted();

  const pc::PcDisplay& Screen;
  PagePresenter& Page;
  bool LastPollFoundNothing = false;
};

}  // namespace qv::platform::web
