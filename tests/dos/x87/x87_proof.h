// The x87 proof: the same text from the DOS program's number conversions
// and secret draw as from the host's. One source, built twice: for MS-DOS
// (X87PROOF.COM, on the maths coprocessor) and for the host (SSE2); a test
// runs both and compares their output byte for byte.
//
// DOSBox 0.74 on an x86-64 host computes the coprocessor's operations in
// the host's doubles, whatever the control word holds (64-bit precision
// included): there the proof shows the DOS build's own code, integer
// arithmetic and code generation included. The coprocessor's precision
// shows only where X87PROOF.COM runs on a real 387 or an emulator of one.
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
