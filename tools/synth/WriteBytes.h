#pragma once
// Writing a clip file's bytes, whatever its format.

#include <filesystem>
#include <fstream>
#include <string>

namespace synth {

// Replaces `file` with `bytes`; false with `error` set when it cannot be written.
inline bool WriteBytes(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace synth
