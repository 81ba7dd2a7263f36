/*
 * Breaks a string into lines, picks a font size and draws the result as one textured quad. Layouts
 * are measured in screen pixels at the canvas scale, and results are divided by that scale to
 * return to canvas units. Queries and Draw both go through LayoutFor, which keeps the last layout
 * and redoes it when the text settings, rect size or scale change. BlockRect and LineOffset read
 * that kept layout, so it has to be brought up to date before they are called.
 */
#include "platform/ui/Text.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeMesh.h"
#include "platform/ui/TextTextures.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

// Without a canvas, one unit counts as one pixel.
float ScaleOf(const RectTransform* rect) {
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  return canvas ? canvas->scaleFactor() : 1.0f;
}

// Decides whether a new layout keeps the old version number. The font size is not compared, since
// size 20 at scale 2 and size 40 at scale 1 both give 40 pixels.
bool SameLines(const Text::Layout& a, const Text::Layout& b) {
  if (a.pixelSize != b.pixelSize || a.lineStep != b.lineStep || a.align != b.align || a.lines.size() != b.lines.size())
    return false;
  for (std::size_t i = 0; i < a.lines.size(); ++i)
    if (a.lines[i].text != b.lines[i].text) return false;
  return true;
}

}  // namespace

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Text::SetFontStyle(FontStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void Text::SetFontSize(int size) {
  if (size < 1) {
    spdlog::warn("Text::SetFontSize: size {} for '{}' raised to 1; give a size in canvas units", size, text_);
    size = 1;
  }
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}

void Text::SetAutoSize(bool on) {
  if (on == autoSize_) return;
  autoSize_ = on;
  Changed();
}

void Text::SetAutoSizeRange(int min, int max) {
  if (min < 1 || max < 1 || min > max)
    spdlog::warn("Text::SetAutoSizeRange: {}..{} for '{}' put in order and raised to 1 or more", min, max, text_);
  // Raising comes before swapping, so 5..0 first becomes 5..1 and then 1..5.
  min = std::max(min, 1);
  max = std::max(max, 1);
  if (min > max) std::swap(min, max);
  if (min == minSize_ && max == maxSize_) return;
  minSize_ = min;
  maxSize_ = max;
  Changed();
}

void Text::SetWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  Changed();
}

void Text::SetAlignment(HorizontalAlign h, VerticalAlign v) {
  if (h == hAlign_ && v == vAlign_) return;
  hAlign_ = h;
  vAlign_ = v;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  spacing = std::max(spacing, 0.1f);
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  Changed();
}

Rect Text::CurrentRect() const {
  const RectTransform* rect = rectTransform();
  return rect ? rect->rect() : Rect{};
}

Text::Layout Text::LayoutAt(FontLibrary& fonts, int size, float scale, const Rect& rect) const {
  Layout out;
  out.fontSize = size;
  out.scale = scale;
  out.align = hAlign_;
  // Rounded to whole pixels and never below 1: size 25 at scale 0.5 gives 12.5, so 13.
  out.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
  // Zero stands for no wrapping, so a wrapped text in a very narrow rect gets at least 1. Rounding
  // to the nearest pixel agrees with the slack in Fits: a width of 100.6 wraps at 101 and still
  // passes.
  const int wrapWidth = wrap_ ? std::max(1, static_cast<int>(std::floor(rect.width() * scale + 0.5f))) : 0;
  const FontStyle style = style_;
  const int px = out.pixelSize;
  out.lines = BreakLines(text_, wrapWidth, [&](std::string_view s) { return fonts.Width(style, px, s); });
  out.lineHeight = fonts.Height(style, px);
  out.lineStep =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(fonts.LineSkip(style, px)) * lineSpacing_)));
  for (const TextLine& line : out.lines) out.width = std::max(out.width, line.width);
  // Each line but the last adds a step, and the last adds its full height: three lines with step
  // 40 and height 38 take 118 pixels.
  out.height = static_cast<int>(out.lines.size() - 1) * out.lineStep + out.lineHeight;
  return out;
}

bool Text::Fits(const Layout& layout, const Rect& rect) const {
  // Half a pixel of slack: the rect is rarely a whole number of pixels.
  return static_cast<float>(layout.width) <= rect.width() * layout.scale + 0.5f &&
         static_cast<float>(layout.height) <= rect.height() * layout.scale + 0.5f;
}

const Text::Layout& Text::LayoutFor(const Rect& rect, float scale) const {
  // Only the rect's size is compared, because moving it does not change the line breaks.
  if (!dirty_ && rect.size == laidOutSize_ && scale == layout_.scale) return layout_;
  UiSystem* ui = UiSystem::Find();
  // Nothing is recorded here, so the next call tries again once a UI system exists.
  if (!ui) return layout_;
  FontLibrary& fonts = ui->fonts();
  Layout next;
  if (!autoSize_) {
    next = LayoutAt(fonts, fontSize_, scale, rect);
  } else {
    // Larger text is never narrower or shorter, so the sizes that fit form a prefix.
    int lo = minSize_, hi = maxSize_;
    // The largest size is tried first, so text with room to spare costs one layout.
    next = LayoutAt(fonts, hi, scale, rect);
    if (!Fits(next, rect)) {
      // The smallest size is the fallback even when it does not fit; the text then overflows.
      Layout best = LayoutAt(fonts, lo, scale, rect);
      --hi;
      // Throughout the search, best is the layout at lo and sizes above hi do not fit. If 23 is
      // the largest fit in 10..40, the sizes tried are 25, 17, 21, 23 and 24, leaving 23.
      while (lo < hi) {
        // Rounded up so that lo moves when only two sizes remain; rounding down would try lo again
        // forever.
        const int mid = lo + (hi - lo + 1) / 2;
        Layout trial = LayoutAt(fonts, mid, scale, rect);
        if (Fits(trial, rect)) {
          lo = mid;
          best = std::move(trial);
        } else {
          hi = mid - 1;
        }
      }
      next = std::move(best);
    }
  }
  // The comparison needs the old layout, so it comes before the replacement. Widening the rect
  // without changing a line break keeps the version.
  next.version = SameLines(next, layout_) ? layout_.version : layout_.version + 1;
  layout_ = std::move(next);
  laidOutSize_ = rect.size;
  dirty_ = false;
  return layout_;
}

const Text::Layout& Text::CurrentLayout() const {
  const RectTransform* rect = rectTransform();
  return LayoutFor(rect ? rect->rect() : Rect{}, ScaleOf(rect));
}

int Text::resolvedFontSize() const { return CurrentLayout().fontSize; }

int Text::lineCount() const { return static_cast<int>(CurrentLayout().lines.size()); }

glm::vec2 Text::textSize() const {
  const Layout& l = CurrentLayout();
  return glm::vec2(l.width, l.height) / l.scale;
}

// Measures a trial layout without touching the kept one, and ignores the auto-size range. Without
// a UI system the answer is false.
bool Text::FitsAt(int size) const {
  UiSystem* ui = UiSystem::Find();
  if (!ui) return false;
  const RectTransform* rect = rectTransform();
  const Rect r = CurrentRect();
  return Fits(LayoutAt(ui->fonts(), std::max(size, 1), ScaleOf(rect), r), r);
}

// Places the text block in canvas units by the alignment. A block larger than the rect is not
// clipped or moved back: a 120-unit block aligned right in a 100-unit rect starts 20 units left of
// it.
Rect Text::BlockRect(const Rect& rect) const {
  const Layout& l = layout_;
  const glm::vec2 size = glm::vec2(l.width, l.height) / l.scale;
  float x = rect.min.x, y = rect.min.y;
  switch (hAlign_) {
    case HorizontalAlign::Left: x = rect.min.x; break;
    case HorizontalAlign::Center: x = rect.center().x - size.x * 0.5f; break;
    case HorizontalAlign::Right: x = rect.max().x - size.x; break;
  }
  switch (vAlign_) {
    case VerticalAlign::Top: y = rect.max().y - size.y; break;
    case VerticalAlign::Middle: y = rect.center().y - size.y * 0.5f; break;
    case VerticalAlign::Bottom: y = rect.min.y; break;
  }
  return {{x, y}, size};
}

// Pixels from the block's left edge to the line's. For a 120-pixel line in a 200-pixel block this
// is 0, 40 or 80 for left, centre and right.
int Text::LineOffset(std::size_t index) const {
  if (index >= layout_.lines.size()) return 0;
  const int spare = layout_.width - layout_.lines[index].width;
  switch (layout_.align) {
    case HorizontalAlign::Left: return 0;
    case HorizontalAlign::Center: return spare / 2;
    case HorizontalAlign::Right: return spare;
  }
  return 0;
}

// The point is at the right end of the last line, halfway up its height, in the widget's local
// space. CurrentLayout has to run before BlockRect, which reads what it stored.
glm::vec2 Text::EndOfText() const {
  const Layout& l = CurrentLayout();
  const Rect block = BlockRect(CurrentRect());
  const std::size_t last = l.lines.empty() ? 0 : l.lines.size() - 1;
  const int lastWidth = l.lines.empty() ? 0 : l.lines[last].width;
  const float x = block.min.x + static_cast<float>(LineOffset(last) + lastWidth) / l.scale;
  // Measured down from the block's top: two lines with step 40 and height 38 at scale 2 give (40 +
  // 19) / 2 = 29.5 units.
  const float y =
      block.max().y -
      (static_cast<float>(last) * static_cast<float>(l.lineStep) + static_cast<float>(l.lineHeight) * 0.5f) / l.scale;
  return {x, y};
}

float Text::lineHeight() const {
  const Layout& l = CurrentLayout();
  return static_cast<float>(l.lineHeight) / l.scale;
}

void Text::Draw(UiDrawContext& context, const UiDrawItem& item) {
  const Rect rect = item.rect->laidOutRect();
  // Laid out for the rect and scale being drawn, before BlockRect uses the result below.
  const Layout& l = LayoutFor(rect, item.scale);
  if (l.width <= 0 || l.height <= 0) return;
  SDL_Texture* texture = context.ui().textTextures().Get(*this, context.renderer());
  if (!texture) return;
  UiMesh mesh;
  // The quad is white, so the text colour comes wholly from the colour passed to the draw call,
  // and changing it needs no new layout.
  AppendQuad(
      BlockRect(rect), [](glm::vec2) { return Color::White(); }, mesh);
  const Color tint = stateTint();
  const Color shown = Greyed(color, stateGrey());
  context.Draw(mesh, *item.rect, texture,
               {shown.r * tint.r, shown.g * tint.g, shown.b * tint.b, shown.a * tint.a * item.alpha}, true);
}

}  // namespace engine
