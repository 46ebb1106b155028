/*
 * Serves standard input from memory and collects standard output there.
 */
#include "platform/memory/memory_operating_system.h"

namespace qv::platform {

std::optional<std::uint8_t> MemoryOperatingSystem::readStdinByte() {
  if (StdinRead >= Stdin.size()) return std::nullopt;
  return static_cast<std::uint8_t>(Stdin[StdinRead++]);
}

void MemoryOperatingSystem::flushStdout() {
  Stdout += Pending;
  Pending.clear();
}

void MemoryOperatingSystem::endProcess(int status) {
  // Must come first: end() never returns, so output still in Pending would miss Stdout.
  flushStdout();
  Process.end({RunEnd::Way::Ended, status}, "the program ended outside a run");
}

}  // namespace qv::platform
