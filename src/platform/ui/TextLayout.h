#pragma once
// Breaking text into lines and measuring the block, in pixels of the font size used.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
  std::string text;
  int width = 0;  // pixels
};

// Measures a piece of one line in pixels.
using MeasureText = std::function<int(std::string_view)>;

// The lines of `text`: it breaks at every '\n' and, when `wrapWidth` is positive, between
// words so that no line is wider than `wrapWidth` (a word wider than that on its own is
// broken between characters). Always at least one line, empty for empty text.
std::vector<TextLine> BreakLines(std::string_view text, int wrapWidth, const MeasureText& measure);

// The number of characters (code points) in UTF-8 text, and the byte length of `text`
// without its last code point.
std::size_t CodePointCount(std::string_view utf8);
std::size_t WithoutLastCodePoint(std::string_view utf8);

}  // namespace engine
