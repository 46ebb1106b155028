// Writes a host tool's output file whole.
#pragma once

#include <cstdio>
#include <string>

namespace qv::platform::web::atlas {

// Writes `bytes` to the file at `path`, replacing it; false when the file
// cannot be opened, written or closed.
inline bool writeFile(const char* path, const std::string& bytes) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace qv::platform::web::atlas
