#include "platform/audio/OggHeader.h"

namespace engine {
namespace {

// Offsets in a page header; the segment table follows its count.
constexpr std::size_t kHeaderType = 5, kGranule = 6, kSerial = 14, kSegmentCount = 26, kSegmentTable = 27;
constexpr unsigned kEndOfStream = 0x04;
constexpr std::string_view kCapture = "OggS";
// The identification packet: type 1, "vorbis", version, channels, rate.
constexpr std::string_view kIdentification = "\x01vorbis";
constexpr std::size_t kChannels = 11, kRate = 12, kIdentificationBytes = 30;

// The length of the page at `at`'s header, or 0 when no whole header starts there.
std::size_t HeaderBytes(std::string_view file, std::size_t at) {
  if (file.size() < at + kSegmentTable || file.substr(at, 4) != kCapture || file[at + 4] != 0) return 0;
  const std::size_t bytes = kSegmentTable + static_cast<unsigned char>(file[at + kSegmentCount]);
  return file.size() < at + bytes ? 0 : bytes;
}

}  // namespace

bool LooksLikeOgg(std::string_view head) { return head.substr(0, kCapture.size()) == kCapture; }

std::optional<ClipFormat> ReadVorbisFormat(std::string_view file) {
  const std::size_t first = HeaderBytes(file, 0);
  if (first == 0 || file.size() < first + kIdentificationBytes) return std::nullopt;
  const std::string_view id = file.substr(first, kIdentificationBytes);
  if (id.substr(0, kIdentification.size()) != kIdentification) return std::nullopt;
  ClipFormat format{static_cast<int>(LittleEndian(id, kRate, 4)), static_cast<unsigned char>(id[kChannels]), 0};
  if (format.frequency <= 0 || format.channels <= 0) return std::nullopt;

  // The last page of the stream ends it; searching back from the end finds it first.
  const std::uint64_t serial = LittleEndian(file, kSerial, 4);
  for (std::size_t at = file.rfind(kCapture); at != std::string_view::npos && at > 0;
       at = file.rfind(kCapture, at - 1)) {
    if (HeaderBytes(file, at) == 0 || LittleEndian(file, at + kSerial, 4) != serial) continue;
    if (!(static_cast<unsigned char>(file[at + kHeaderType]) & kEndOfStream)) return std::nullopt;
    format.frames = LittleEndian(file, at + kGranule, 8);
    return format;
  }
  return std::nullopt;
}

}  // namespace engine
