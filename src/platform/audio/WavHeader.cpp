/*
 * Walks the chunks of a RIFF file to get a clip's rate, channels and frame count without touching
 * the samples. The format chunk must come before the data chunk, whose size then yields the
 * length; a layout the checks do not accept ends in nullopt.
 */
#include "platform/audio/WavHeader.h"

namespace engine {
namespace {

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

std::uint32_t Le(std::string_view bytes, std::size_t at, int count) {
  return static_cast<std::uint32_t>(LittleEndian(bytes, at, count));
}

}  // namespace

std::optional<ClipFormat> ReadPcmWavHeader(std::string_view head, std::uintmax_t fileSize) {
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<ClipFormat> format;
  std::uint32_t blockAlign = 0;
  for (std::size_t at = 12; at + 8 <= head.size();) {
    const std::string_view id = head.substr(at, 4);
    const std::uint32_t size = Le(head, at + 4, 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + size > head.size()) return std::nullopt;
      std::uint32_t tag = Le(head, body, 2);
      if (tag == kExtensible) {
        if (size < 40) return std::nullopt;
        tag = Le(head, body + 24, 2);  // the sub-format GUID starts with the plain tag
      }
      const std::uint32_t channels = Le(head, body + 2, 2), rate = Le(head, body + 4, 4);
      const std::uint32_t bits = Le(head, body + 14, 2);
      blockAlign = Le(head, body + 12, 2);
      const bool integer = tag == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      const bool floating = tag == kFloat && bits == 32;
      if (!(integer || floating) || channels == 0 || rate == 0 || blockAlign != channels * bits / 8)
        return std::nullopt;
      format = ClipFormat{static_cast<int>(rate), static_cast<int>(channels), 0};
    } else if (id == "data") {
      // The samples may lie beyond `head`, so the chunk is measured against the size of the whole
      // file.
      if (!format || body + static_cast<std::uintmax_t>(size) > fileSize) return std::nullopt;
      // blockAlign cannot be zero here, as the format check demands at least one channel of 8
      // bits. For 16-bit stereo it is 4, so 176400 bytes make 44100 frames.
      format->frames = size / blockAlign;
      return format;
    }
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  return std::nullopt;
}

}  // namespace engine
