/*
 * Splits text at newlines and, when a width is given, fills each line greedily with words,
 * measuring through the caller's function. Cuts inside words and the code point helpers rely on
 * UTF-8 continuation bytes, so no multi-byte character is split.
 */
#include "platform/ui/TextLayout.h"

namespace engine {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte length of the longest prefix of `word` that fits `width`, at least one code
// point so that breaking always moves on.
std::size_t FittingPrefix(std::string_view word, int width, const MeasureText& measure) {
  std::size_t best = 0;
  for (std::size_t end = 1; end <= word.size(); ++end) {
    if (end < word.size() && IsContinuation(word[end])) continue;
    // The first code point is accepted unmeasured. At 10 pixels a character and width 25, the
    // third prefix measures 30 and the result is 2 bytes.
    if (best > 0 && measure(word.substr(0, end)) > width) break;
    best = end;
  }
  return best;
}

void WrapParagraph(std::string_view paragraph, int wrapWidth, const MeasureText& measure, std::vector<TextLine>& out) {
  std::string line;
  int lineWidth = 0;
  auto flush = [&] {
    out.push_back({line, lineWidth});
    line.clear();
    lineWidth = 0;
  };
  std::size_t at = 0;
  bool any = false;
  while (at < paragraph.size()) {
    // Runs of spaces collapse to the single one added between words; leading and trailing spaces
    // vanish.
    if (paragraph[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = paragraph.find(' ', at);
    std::string_view word = paragraph.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? paragraph.size() : end;
    any = true;
    const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    const int candidateWidth = measure(candidate);
    if (candidateWidth <= wrapWidth) {
      line = candidate;
      lineWidth = candidateWidth;
      continue;
    }
    if (!line.empty()) flush();
    // Whole lines are cut off an overlong word and the rest stays open for the next word: five
    // 10-pixel letters at width 20 give 2, 2 and an open 1.
    while (measure(word) > wrapWidth) {
      const std::size_t cut = FittingPrefix(word, wrapWidth, measure);
      line.assign(word.substr(0, cut));
      lineWidth = measure(line);
      flush();
      word.remove_prefix(cut);
    }
    line.assign(word);
    lineWidth = measure(line);
  }
  // A paragraph without words still yields an empty line; `any` prevents an extra one when cutting
  // used up the last word.
  if (!line.empty() || !any) flush();
}

}  // namespace

std::vector<TextLine> BreakLines(std::string_view text, int wrapWidth, const MeasureText& measure) {
  std::vector<TextLine> out;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = text.find('\n', at);
    const std::string_view paragraph =
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (wrapWidth > 0)
      WrapParagraph(paragraph, wrapWidth, measure, out);
    else
      out.push_back({std::string(paragraph), measure(paragraph)});
    if (end == std::string_view::npos) break;
    // After a final newline this equals the text's size, so "a\n" gives "a" and an empty line.
    at = end + 1;
  }
  return out;
}

std::size_t CodePointCount(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if (!IsContinuation(c)) ++n;
  return n;
}

// Steps back over continuation bytes, then the lead byte: "aé" is 3 bytes and gives 1. Empty text
// gives 0.
std::size_t WithoutLastCodePoint(std::string_view utf8) {
  std::size_t end = utf8.size();
  while (end > 0 && IsContinuation(utf8[end - 1])) --end;
  return end > 0 ? end - 1 : 0;
}

}  // namespace engine
