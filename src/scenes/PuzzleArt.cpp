/*
 * Puts together SVG text from level data and turns it into sprites. The board and its shadow both
 * go through OutlineFrame, which maps board units with y up to SVG pixels with y down and works
 * out the pivot, so the two line up although their margins differ. Boxes and holes are laid out
 * directly in pixels. Tints and mark names come from one table indexed by screw colour. In SVG
 * later shapes cover earlier ones, so the order in which text is appended is the drawing order.
 */
#include "scenes/PuzzleArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <numbers>

#include "platform/RenderSystem.h"

namespace {

// Used both to scale units to pixels and as the sprites' pixels per unit, so the drawings come out
// at their size in the level.
constexpr float kPixelsPerUnit = engine::Sprite::kDefaultPixelsPerUnit;

struct ColorArt {
  std::uint32_t hex;
  std::string_view mark;
};
// Indexed by the numeric value of ScrewColor, so the rows must stay in the order of that enum. A
// colour added without a row here would get black and an empty mark.
constexpr std::array<ColorArt, kScrewColorCount> kArt{{{0xFFC93C, "mark_circle"},
                                                       {0xE63946, "mark_triangle"},
                                                       {0x8E5CC8, "mark_diamond"},
                                                       {0xFF7EB6, "mark_heart"},
                                                       {0xFF8C2B, "mark_square"},
                                                       {0x2EB872, "mark_cross"},
                                                       {0x2F6FDB, "mark_moon"},
                                                       {0x5BC8F5, "mark_drop"}}};

// A value outside the table, such as -1 or kScrewColorCount, falls back to the first row instead
// of reading past the array.
const ColorArt& ArtOf(ScrewColor color) {
  const int i = static_cast<int>(color);
  return kArt[static_cast<std::size_t>(i >= 0 && i < kScrewColorCount ? i : 0)];
}

// Channels are clamped to 0..1 and rounded, so (1, 0.5, 0) gives #FF8000. Alpha is dropped; a
// caller that needs it writes a separate opacity.
std::string Hex(const engine::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

// Five-pointed star around (cx, cy) in SVG pixels.
std::string StarPoints(float cx, float cy, float outer) {
  std::string points;
  // Ten points, 36 degrees apart, switch between the outer radius and 0.45 of it. The first is at
  // 90 degrees, straight up, because the sine is subtracted for SVG's downward y. An outer radius
  // of 22 gives an inner one of 9.9.
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : outer * 0.45f;
    const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
    points += fmt::format("{:.1f},{:.1f} ", cx + r * std::cos(a), cy - r * std::sin(a));
  }
  return points;
}

// A board's outline in SVG pixels: the frame around it (`margin` world units of room on
// every side) and the path through its corners.
struct OutlineFrame {
  // Starts inside out, so the first corner replaces both bounds.
  glm::vec2 lo{1e9f}, hi{-1e9f};
  glm::vec2 size{0.0f};
  std::string path;

  OutlineFrame(const BoardData& board, float margin) {
    for (glm::vec2 p : board.outline) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // The margin has to be in the bounds before the size and the path are worked out, since
    // Pixel() reads lo and hi.
    lo -= margin;
    hi += margin;
    size = (hi - lo) * kPixelsPerUnit;
    for (glm::vec2 p : board.outline) {
      const glm::vec2 q = Pixel(p);
      path += fmt::format("{}{:.1f},{:.1f} ", path.empty() ? "M" : "L", q.x, q.y);
    }
    path += "Z";
  }
  // The upper edge hi.y becomes row 0. With bounds (-1, -1) to (1, 1) the corner (1, 1) lands at
  // the right end of the top row.
  glm::vec2 Pixel(glm::vec2 p) const { return {(p.x - lo.x) * kPixelsPerUnit, (hi.y - p.y) * kPixelsPerUnit}; }
  // The board's origin as a fraction of the frame, measured from the lower left and not flipped.
  // Bounds (-1, -2) to (3, 2) give (0.25, 0.5).
  glm::vec2 Pivot() const { return -lo / (hi - lo); }
  // Width and height are rounded up to whole pixels while the viewBox keeps the exact size. The
  // tag stays open: the caller appends the shapes and the closing tag.
  std::string Open() const {
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{:.0f}" height="{:.0f}" viewBox="0 0 {:.1f} {:.1f}">)",
        std::ceil(size.x), std::ceil(size.y), size.x, size.y);
  }
};

}  // namespace

engine::SpritePtr AssetSprite(std::string_view name) {
  auto* render = engine::RenderSystem::Find();
  return render ? render->sprites().Get(name) : nullptr;
}

engine::Color ScrewTint(ScrewColor color) { return engine::Color::FromHex(ArtOf(color).hex); }

// The view points at a string literal in the table, so it stays valid for the whole run.
std::string_view MarkSprite(ScrewColor color) { return ArtOf(color).mark; }

namespace {

// Pale sky blue, mostly clear: the boards below show through glass.
constexpr engine::Color kGlassTint = engine::Color::FromHex(0xA8DCFF, 0.6f);

// Two slanted glints near the upper left corner of a glass board (clear of the screws,
// which mostly stand along the middle), a fifth of its smaller side long.
std::string GlassGlints(const BoardData& board, const OutlineFrame& frame) {
  // Bounds of the bare outline, without the frame's margin, so the glints keep their place
  // whatever the margin is. The outline must have at least one corner.
  glm::vec2 lo = board.outline.front(), hi = lo, centre(0.0f);
  for (glm::vec2 p : board.outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    centre += p;
  }
  centre /= static_cast<float>(board.outline.size());
  const float len = 0.2f * std::min(hi.x - lo.x, hi.y - lo.y);
  std::string out;
  // For a 4 by 2 board centred on its origin the upper left corner is (-2, 1), so this point is
  // (-1.24, 0.62). With len 0.4 the glints are centred at x -1.38 and -1.10.
  const glm::vec2 corner = glm::mix(centre, glm::vec2(lo.x, hi.y), 0.62f);
  for (float offset : {-0.35f, 0.35f}) {
    const glm::vec2 mid = corner + glm::vec2(offset * len, 0.0f);
    // Both ends are set in board units and then mapped, so each glint leans to the right as it
    // rises. The left one is the thicker.
    const glm::vec2 a = frame.Pixel(mid + glm::vec2(-0.5f, -0.8f) * len);
    const glm::vec2 b = frame.Pixel(mid + glm::vec2(0.5f, 0.8f) * len);
    out += fmt::format(R"(<path d="M{:.1f} {:.1f} L{:.1f} {:.1f}" stroke="#FFFFFF" stroke-opacity="0.8" )"
                       R"(stroke-width="{}" stroke-linecap="round"/>)",
                       a.x, a.y, b.x, b.y, offset < 0 ? 10 : 6);
  }
  return out;
}

}  // namespace

engine::SpritePtr BoardSprite(const BoardData& board, float holeRadius) {
  const OutlineFrame frame(board, 0.08f);  // room for the rim outside the outline
  // Glass is clear and pale blue whatever its tint, with a bright rim and two glints.
  const engine::Color fill = board.glass ? kGlassTint : board.color;
  const engine::Color rim = board.glass ? engine::Color::White() : engine::Lerp(board.color, engine::Color::White(), 0.45f);
  std::string svg = frame.Open() + fmt::format(R"(<path d="{}" fill="{}" fill-opacity="{:.2f}" stroke="{}" )"
                                               R"(stroke-width="{}" stroke-linejoin="round"/>)",
                                               frame.path, Hex(fill), fill.a, Hex(rim), board.glass ? 8 : 6);
  // Before the holes, so that a hole is drawn over a glint and not under it.
  if (board.glass) svg += GlassGlints(board, frame);
  // Holes are half-clear dark discs laid on the plate, not openings in it. The disc takes 0.8 of
  // the radius and the 5 wide ring adds 2.5 outside that: a radius of 20 pixels gives a disc of 16
  // and a ring out to 18.5.
  const float r = holeRadius * kPixelsPerUnit;
  for (glm::vec2 h : board.holes) {
    const glm::vec2 q = frame.Pixel(h);
    svg += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}" fill="#2B2B33" fill-opacity="0.35" )"
                       R"(stroke="#1E2128" stroke-opacity="0.8" stroke-width="5"/>)",
                       q.x, q.y, r * 0.8f);
  }
  svg += "</svg>";
  return engine::Sprite::FromSvg(std::move(svg), "board " + board.name, kPixelsPerUnit, frame.Pivot());
}

engine::SpritePtr BoardShadowSprite(const BoardData& board) {
  // Widest stroke first: the faint rings add up towards the outline, so the edge fades
  // instead of ending hard.
  constexpr std::array<float, 4> kEdgeWidths{28.0f, 20.0f, 12.0f, 5.0f};
  // A wider margin than the plate's, because the widest stroke reaches 14 pixels beyond the
  // outline.
  const OutlineFrame frame(board, 0.2f);
  std::string svg = frame.Open();
  // Going inwards, the strokes begin 14, 10, 6 and 2.5 pixels outside the outline, and the
  // darkness there adds up to about 0.18, 0.33, 0.45 and 0.55.
  for (float width : kEdgeWidths)
    svg += fmt::format(R"(<path d="{}" fill="none" stroke="#000000" stroke-opacity="0.18" stroke-width="{:.0f}" )"
                       R"(stroke-linejoin="round"/>)",
                       frame.path, width);
  // Light goes through glass: only its rim darkens what lies below.
  svg += fmt::format(R"(<path d="{}" fill="#000000" fill-opacity="{}"/></svg>)", frame.path, board.glass ? 0.12 : 0.7);
  return engine::Sprite::FromSvg(std::move(svg), "board shadow " + board.name, kPixelsPerUnit, frame.Pivot());
}

engine::SpritePtr BoxSprite(const BoxData& box) {
  const float slotPx = kBoxSlotSpacing * kPixelsPerUnit;
  // One slot spacing per socket plus 20 pixels at each end. With three slots the middle socket
  // lies at 20 + 1.5 * slotPx, exactly half the width.
  const float w = slotPx * static_cast<float>(box.capacity) + 40.0f;
  const float h = 110.0f;
  const engine::Color tint = ScrewTint(box.screwColor);
  const engine::Color dark = engine::Lerp(tint, engine::Color::Black(), 0.35f);
  // The dark rectangle ends at y 107 and the tinted one over it at y 99, which leaves an 8 pixel
  // dark lip along the bottom.
  std::string svg = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0:.0f}" height="{1:.0f}" viewBox="0 0 {0:.1f} {1:.1f}">)"
      R"(<rect x="3" y="6" width="{2:.1f}" height="{3:.1f}" rx="22" fill="{4}"/>)"
      R"(<rect x="3" y="3" width="{2:.1f}" height="{5:.1f}" rx="22" fill="{6}"/>)",
      w, h, w - 6.0f, h - 9.0f, Hex(dark), h - 14.0f, Hex(tint));
  for (int k = 0; k < box.capacity; ++k) {
    const float cx = 20.0f + slotPx * (static_cast<float>(k) + 0.5f);
    const float cy = h * 0.5f;
    svg += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="28" fill="#1E2128" fill-opacity="0.55"/>)", cx, cy);
    // starSlots holds slot numbers counted from 0. A number outside the capacity matches no
    // socket, and a repeated one still draws a single star.
    if (std::find(box.starSlots.begin(), box.starSlots.end(), k) != box.starSlots.end())
      svg += fmt::format(R"(<polygon points="{}" fill="#FFFFFF" fill-opacity="0.45"/>)", StarPoints(cx, cy, 22.0f));
  }
  svg += "</svg>";
  return engine::Sprite::FromSvg(std::move(svg), "box", kPixelsPerUnit);
}

// A threaded socket in a dashed ring: on the bare background it reads as a place a screw
// can go, not as one more waiting hole.
engine::SpritePtr FreeHoleSprite() {
  // Made on the first call and shared by all later callers.
  static const engine::SpritePtr sprite = engine::Sprite::FromSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72" viewBox="0 0 72 72">)"
      R"(<circle cx="36" cy="36" r="33" fill="#FFFFFF" fill-opacity="0.6" stroke="#5A6B82" stroke-width="3" )"
      R"(stroke-dasharray="7 5"/><circle cx="36" cy="37" r="25" fill="#27303B" stroke="#9AA6B6" stroke-width="3"/>)"
      R"(<circle cx="36" cy="39" r="18" fill="#1B2129"/></svg>)",
      "free hole");
  return sprite;
}

// Makes a new sprite on each call, unlike FreeHoleSprite. The padlock's body is drawn after its
// bow, to cover the bow's two ends at y 34.
engine::SpritePtr LockedHoleSprite() {
  return engine::Sprite::FromSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72" viewBox="0 0 72 72">)"
      R"(<circle cx="36" cy="36" r="32" fill="#46505E"/><circle cx="36" cy="37" r="26" fill="#27303B"/>)"
      R"(<path d="M27 34 v-6 a9 9 0 0 1 18 0 v6" fill="none" stroke="#C9CED6" stroke-width="4"/>)"
      R"(<rect x="23" y="33" width="26" height="18" rx="4" fill="#C9CED6"/>)"
      R"(<circle cx="36" cy="41" r="3" fill="#27303B"/></svg>)",
      "locked hole");
}
