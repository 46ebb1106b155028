/*
 * Feeds scripted keys to the console and ends the run when they run out.
 */
#include "platform/memory/memory_keyboard.h"

namespace qv::platform {

std::optional<Key> MemoryKeyboard::pollKey() {
  if (Queue.empty()) {
    // With a limit of 3, the fourth counted empty poll ends the run, so a polling loop cannot
    // hang.
    if (++EmptyPolls > EmptyPollLimit) ranOut();
    return std::nullopt;
  }
  const Key key = Queue.front();
  Queue.pop_front();
  return key;
}

Key MemoryKeyboard::waitKey() {
  if (BeforeWait) BeforeWait();
  // Chosen after BeforeWait, so keys that the callback queues are seen.
  std::deque<Key>& from = Queue.empty() ? Later : Queue;
  if (from.empty()) ranOut();
  const Key key = from.front();
  from.pop_front();
  return key;
}

void MemoryKeyboard::ranOut() const {
  endRun(Process, {RunEnd::Way::ScriptRanOut}, "the key script ran out");
}

void MemoryKeyboard::type(std::string_view characters) {
  for (const char c : characters) push(Key{static_cast<std::uint8_t>(c), 0});
}

}  // namespace qv::platform
