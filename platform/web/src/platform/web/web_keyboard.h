// The keys that the page queues from the browser's keyboard events.
#pragma once

#include "platform/keyboard.h"
#include "platform/pc/idle_poll.h"
#include "platform/pc/pc_display.h"
#include "platform/web/page_presenter.h"

namespace qv::platform::web {

// On the page nothing else runs while the program waits, so an idle poll
// waits for the key itself (pc::IdlePoll::Waits::ForTheKey): the page
// stays idle, no timer runs until the key.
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
  pc::IdlePoll Idle{pc::IdlePoll::Waits::ForTheKey};
};

}  // namespace qv::platform::web
