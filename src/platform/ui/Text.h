#pragma once
// A text label: UTF-8 text in DejaVu Sans (regular or bold) at a size in canvas units,
// aligned in its rect, optionally wrapped between words and auto-sized (the largest size
// between the minimum and maximum at which the text fits the rect). It is rasterised at
// the screen's pixel size, so it is crisp on any screen, and only again when the text,
// the size or the screen scale changes: colour and alpha are applied while drawing, so
// a fade costs nothing. Layout works headless too; a label takes no presses unless
// `raycastTarget` is set.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/ui/FontStyle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class FontLibrary;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Text final : public Graphic {
 public:
  Text() : Graphic(false) {}
  explicit Text(std::string text) : Graphic(false), text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  FontStyle fontStyle() const { return style_; }
  void SetFontStyle(FontStyle style);
  // Canvas units; a size below 1 is raised to 1 (with a log line).
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  bool autoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  int fontSizeMin() const { return minSize_; }
  int fontSizeMax() const { return maxSize_; }
  // The range auto-size chooses from; ends below 1 or swapped are put right (logged).
  void SetAutoSizeRange(int min, int max);
  void SetFontSizeMax(int max) { SetAutoSizeRange(minSize_, max); }
  bool wrap() const { return wrap_; }
  void SetWrap(bool on);
  HorizontalAlign horizontalAlign() const { return hAlign_; }
  VerticalAlign verticalAlign() const { return vAlign_; }
  void SetAlignment(HorizontalAlign h, VerticalAlign v);
  // Baseline-to-baseline distance as a multiple of the font's own.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  // --- the laid-out text (brought up to date on each call) ---
  // The size the text is set in: fontSize, or the auto size.
  int resolvedFontSize() const;
  int lineCount() const;
  // Canvas units the text takes up at its resolved size.
  glm::vec2 textSize() const;
  // Whether the text at `size` fits the rect (wrapped as set).
  bool FitsAt(int size) const;
  // The point just after the last character, on the middle of its line, in local space;
  // and the height of a line (an input field's caret).
  glm::vec2 EndOfText() const;
  float lineHeight() const;

  // The laid-out lines in pixels at `scale` pixels per unit; `version` changes whenever they do.
  struct Layout {
    int fontSize = 0;
    int pixelSize = 0;
    std::vector<TextLine> lines;
    int lineStep = 0;    // pixels between baselines
    int lineHeight = 0;  // pixels of one line
    int width = 0, height = 0;
    HorizontalAlign align = HorizontalAlign::Center;
    float scale = 1.0f;
    std::uint64_t version = 0;
  };
  const Layout& CurrentLayout() const;
  // The same for a rect and scale the caller already knows (the layout pass).
  const Layout& LayoutFor(const Rect& rect, float scale) const;
  // Where the laid-out block sits in local space, in `rect`.
  Rect BlockRect(const Rect& rect) const;
  // Pixels from the block's left edge to line `index`'s start.
  int LineOffset(std::size_t index) const;

  void Draw(UiDrawContext& context, const UiDrawItem& item) override;

 private:
  Layout LayoutAt(FontLibrary& fonts, int size, float scale, const Rect& rect) const;
  bool Fits(const Layout& layout, const Rect& rect) const;
  Rect CurrentRect() const;
  void Changed() { dirty_ = true; }

  std::string text_;
  FontStyle style_ = FontStyle::Regular;
  int fontSize_ = 40;
  bool autoSize_ = false;
  int minSize_ = 10, maxSize_ = 60;
  bool wrap_ = false;
  HorizontalAlign hAlign_ = HorizontalAlign::Center;
  VerticalAlign vAlign_ = VerticalAlign::Middle;
  float lineSpacing_ = 1.0f;

  mutable bool dirty_ = true;
  mutable glm::vec2 laidOutSize_{-1.0f};
  mutable Layout layout_;
};

}  // namespace engine
