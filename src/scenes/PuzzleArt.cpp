#include "scenes/PuzzleArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <numbers>

#include "platform/RenderSystem.h"

namespace {

constexpr float kPixelsPerUnit = engine::Sprite::kDefaultPixelsPerUnit;

struct ColorArt {
  std::uint32_t hex;
  std::string_view mark;
};
constexpr std::array<ColorArt, kScrewColorCount> kArt{{{0xFFC93C, "mark_circle"},
                                                       {0xE63946, "mark_triangle"},
                                                       {0x8E5CC8, "mark_diamond"},
                                                       {0xFF7EB6, "mark_heart"},
                                                       {0xFF8C2B, "mark_square"},
                                                       {0x2EB872, "mark_cross"},
                                                       {0x2F6FDB, "mark_pentagon"},
                                                       {0x5BC8F5, "mark_hexagon"}}};

const ColorArt& ArtOf(ScrewColor color) {
  const int i = static_cast<int>(color);
  return kArt[static_cast<std::size_t>(i >= 0 && i < kScrewColorCount ? i : 0)];
}

std::string Hex(const engine::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

// Five-pointed star around (cx, cy) in SVG pixels.
std::string StarPoints(float cx, float cy, float outer) {
  std::string points;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : outer * 0.45f;
    const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
    points += fmt::format("{:.1f},{:.1f} ", cx + r * std::cos(a), cy - r * std::sin(a));
  }
  return points;
}

}  // namespace

engine::SpritePtr AssetSprite(std::string_view name) {
  auto* render = engine::RenderSystem::Find();
  return render ? render->sprites().Get(name) : nullptr;
}

engine::Color ScrewTint(ScrewColor color) { return engine::Color::FromHex(ArtOf(color).hex); }

std::string_view MarkSprite(ScrewColor color) { return ArtOf(color).mark; }

engine::SpritePtr BoardSprite(const BoardData& board, float holeRadius) {
  constexpr float kMargin = 0.08f;  // room for the rim outside the outline
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (glm::vec2 p : board.outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  lo -= kMargin;
  hi += kMargin;
  const glm::vec2 size = (hi - lo) * kPixelsPerUnit;
  auto px = [&](glm::vec2 p) { return glm::vec2((p.x - lo.x) * kPixelsPerUnit, (hi.y - p.y) * kPixelsPerUnit); };

  std::string path;
  for (glm::vec2 p : board.outline) {
    const glm::vec2 q = px(p);
    path += fmt::format("{}{:.1f},{:.1f} ", path.empty() ? "M" : "L", q.x, q.y);
  }
  path += "Z";
  const engine::Color rim = engine::Lerp(board.color, engine::Color::White(), 0.45f);
  std::string svg = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{:.0f}" height="{:.0f}" viewBox="0 0 {:.1f} {:.1f}">)"
      R"(<path d="{}" fill="{}" fill-opacity="{:.2f}" stroke="{}" stroke-width="6" stroke-linejoin="round"/>)",
      std::ceil(size.x), std::ceil(size.y), size.x, size.y, path, Hex(board.color), board.color.a, Hex(rim));
  const float r = holeRadius * kPixelsPerUnit;
  for (glm::vec2 h : board.holes) {
    const glm::vec2 q = px(h);
    svg += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}" fill="#2B2B33" fill-opacity="0.35" )"
                       R"(stroke="#1E2128" stroke-opacity="0.8" stroke-width="5"/>)",
                       q.x, q.y, r * 0.8f);
  }
  svg += "</svg>";
  const glm::vec2 pivot = -lo / (hi - lo);
  return engine::Sprite::FromSvg(std::move(svg), "board " + board.name, kPixelsPerUnit, pivot);
}

engine::SpritePtr BoxSprite(const BoxData& box) {
  const float slotPx = kBoxSlotSpacing * kPixelsPerUnit;
  const float w = slotPx * static_cast<float>(box.capacity) + 40.0f;
  const float h = 110.0f;
  const engine::Color tint = ScrewTint(box.screwColor);
  const engine::Color dark = engine::Lerp(tint, engine::Color::Black(), 0.35f);
  std::string svg = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0:.0f}" height="{1:.0f}" viewBox="0 0 {0:.1f} {1:.1f}">)"
      R"(<rect x="3" y="6" width="{2:.1f}" height="{3:.1f}" rx="22" fill="{4}"/>)"
      R"(<rect x="3" y="3" width="{2:.1f}" height="{5:.1f}" rx="22" fill="{6}"/>)",
      w, h, w - 6.0f, h - 9.0f, Hex(dark), h - 14.0f, Hex(tint));
  for (int k = 0; k < box.capacity; ++k) {
    const float cx = 20.0f + slotPx * (static_cast<float>(k) + 0.5f);
    const float cy = h * 0.5f;
    svg += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="28" fill="#1E2128" fill-opacity="0.55"/>)", cx, cy);
    if (std::find(box.starSlots.begin(), box.starSlots.end(), k) != box.starSlots.end())
      svg += fmt::format(R"(<polygon points="{}" fill="#FFFFFF" fill-opacity="0.45"/>)", StarPoints(cx, cy, 22.0f));
  }
  svg += "</svg>";
  return engine::Sprite::FromSvg(std::move(svg), "box", kPixelsPerUnit);
}

engine::SpritePtr LockedHoleSprite() {
  return engine::Sprite::FromSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72" viewBox="0 0 72 72">)"
      R"(<circle cx="36" cy="36" r="32" fill="#46505E"/><circle cx="36" cy="37" r="26" fill="#27303B"/>)"
      R"(<path d="M27 34 v-6 a9 9 0 0 1 18 0 v6" fill="none" stroke="#C9CED6" stroke-width="4"/>)"
      R"(<rect x="23" y="33" width="26" height="18" rx="4" fill="#C9CED6"/>)"
      R"(<circle cx="36" cy="41" r="3" fill="#27303B"/></svg>)",
      "locked hole");
}
