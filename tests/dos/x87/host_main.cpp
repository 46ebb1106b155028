// The x87 proof on the host: the proof's text on standard output.
#include <cstdio>

#include "tests/dos/x87/x87_proof.h"

namespace {

class StandardOutput final : public qv::x87_proof::ProofOutput {
 public:
  void write(std::string_view bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) Failed = true;
  }
  bool failed() const { return Failed; }

 private:
  bool Failed = false;
};

}  // namespace

int main() {
  StandardOutput out;
  qv::x87_proof::writeProof(out);
  return out.failed() || std::fflush(stdout) != 0 ? 1 : 0;
}
