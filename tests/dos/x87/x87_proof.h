// The x87 proof: the same text from the DOS program's number conversions
// and secret draw as from the host's. One source, built twice: for MS-DOS
// (X87PROOF.COM, on the maths coprocessor) and for the host (SSE2); a test
// runs both and compares their output byte for byte.
#pragma once

#include <string_view>

namespace qv::x87_proof {

// Where the proof's text goes: standard output, as each build has it.
class ProofOutput {
 public:
  virtual void write(std::string_view bytes) = 0;

 protected:
  ~ProofOutput() = default;
};

// Writes the whole proof, line by line (CR LF line ends): the readings of
// the entry table, the texts of the value table, and the secrets of the
// first 10,000 games of a run.
void writeProof(ProofOutput& out);

}  // namespace qv::x87_proof
