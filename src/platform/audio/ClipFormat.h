#pragma once
// A clip's format and length as its file's headers give them, without decoding a sample.

#include <cstdint>
#include <string_view>

namespace engine {

struct ClipFormat {
  int frequency = 0;
  int channels = 0;
  std::uint64_t frames = 0;  // whole sample frames

  double seconds() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

// The `count` bytes at `at` of `bytes` as a little-endian number, as the headers store them.
inline std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace engine
