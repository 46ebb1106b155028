// The x87 proof on MS-DOS: the start-up (which sets the maths coprocessor
// as the game's program has it) calls dosMain; the proof's text goes to
// standard output in blocks, through DOS's write (INT 21h function 40h).
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/dos/machine_state.h"
#include "platform/dos/pc_services.h"
#include "tests/dos/x87/x87_proof.h"

namespace {

namespace dos = qv::platform::dos;

class StandardOutput final : public qv::x87_proof::ProofOutput {
 public:
  void write(std::string_view bytes) override {
    for (const char byte : bytes) {
      if (Count == Pending.size()) flush();
      Pending[Count++] = byte;
    }
  }

  void flush() {
    if (Count == 0) return;
    const dos::Registers written = dos::dos({.Ax = 0x4000,
                                             .Bx = 1,
                                             .Cx = static_cast<std::uint32_t>(Count),
                                             .Dx = dos::offsetOf(Pending.data())});
    if (written.Carry || (written.Ax & 0xFFFF) != Count) Failed = true;
    Count = 0;
  }
  bool failed() const { return Failed; }

 private:
  std::array<char, 512> Pending;
  std::size_t Count = 0;
  bool Failed = false;
};

}  // namespace

extern "C" [[noreturn]] void dosMain() {
  StandardOutput out;
  qv::x87_proof::writeProof(out);
  out.flush();
  dos::exitProcess(out.failed() ? 1 : 0);
}
