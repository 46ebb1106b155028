// An in-memory keyboard: a scripted queue of keys.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/memory/memory_process.h"

namespace qv::platform {

// When the console waits for a key that the script does not have, the run
// of Process ends (RunEnd::Way::ScriptRanOut), or without a run the test
// program stops: a test that runs out of keys fails instead of hanging.
class MemoryKeyboard final : public Keyboard {
 public:
  std::optional<Key> pollKey() override;
  Key waitKey() override;
  void discardKeys() override { Queue.clear(); }
  // The keyboard's terminal hangs up once the queue is empty.
  void hangUp() { Closed = true; }
  bool hungUp() const { return Closed && Queue.empty() && Later.empty(); }

  void push(Key key) { Queue.push_back(key); }
  // A key pressed later, while the program waits: waitKey takes it once the
  // queue is empty, and discarding the queue does not lose it.
  void pressWhileWaiting(Key key) { Later.push_back(key); }
  // Called each time the console waits for a key, to look at the screen.
  std::function<void()> BeforeWait;
  // Each character a key with that code (scan code 0).
  void type(std::string_view characters);
  bool empty() const { return Queue.empty(); }
  std::size_t waiting() const { return Queue.size(); }

  // The process whose run the keys are typed in; none outside a run.
  MemoryProcess* Process = nullptr;

 private:
  [[noreturn]] void ranOut() const;

  std::deque<Key> Queue;
  std::deque<Key> Later;
  bool Closed = false;
  int EmptyPolls = 0;
  // After this many empty polls, the script has run out.
  static constexpr int EmptyPollLimit = 1000;
};

}  // namespace qv::platform
