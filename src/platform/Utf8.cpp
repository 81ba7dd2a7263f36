/*
 * Walks byte strings one UTF-8 sequence at a time. SequenceLength judges the bytes at the front of
 * a view; FirstBadUtf8 stops where it answers 0, while EscapeBadUtf8 and PlainText step over one
 * byte and try again. FirstCodePoints does not use it and relies on its input being valid.
 */
#include "platform/Utf8.h"

#include <fmt/format.h>

namespace engine {
namespace {

// The length of the well-formed sequence at the start of `text`, or 0 when there is none
// (the ranges of the Unicode standard's table of well-formed byte sequences).
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Read before any size check, so `text` must hold at least one byte; the callers' loops
  // guarantee that.
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) lo = 0x90;  // no overlong forms
    if (b0 == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The size is tested first so that byte(1) stays inside the text.
  if (text.size() < length || byte(1) < lo || byte(1) > hi) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::optional<std::size_t> FirstBadUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = SequenceLength(text.substr(at));
    if (n == 0) return at;
    at += n;
  }
  return std::nullopt;
}

std::string EscapeBadUtf8(std::string_view text) {
  if (!FirstBadUtf8(text)) return std::string(text);
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = SequenceLength(text.substr(at));
    if (n == 0) {
      out += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[at]));
      // One byte at a time, so the bytes after it are judged afresh: E2 82 41 becomes \xE2\x82A.
      ++at;
    } else {
      out.append(text, at, n);
      at += n;
    }
  }
  return out;
}

std::string PlainText(std::string_view text, bool keepLineBreaks) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = SequenceLength(text.substr(at));
    if (n == 0) {
      ++at;
      continue;
    }
    const auto b0 = static_cast<unsigned char>(text[at]);
    const bool lineBreak = b0 == '\n' || b0 == '\t';
    // C2 starts a two-byte sequence, so at + 1 is in range. C2 85 (U+0085) is dropped, C2 A0 (a
    // no-break space) stays.
    const bool control = b0 < 0x20 || b0 == 0x7F || (b0 == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0);
    if (!control || (keepLineBreaks && lineBreak)) out.append(text, at, n);
    at += n;
  }
  return out;
}

std::string FirstCodePoints(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Cuts at the lead byte of the first code point too many: C3 A9 61 with limit 1 returns at i =
    // 2, keeping C3 A9.
    if (count++ == limit) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

}  // namespace engine
