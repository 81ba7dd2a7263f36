/*
 * Draws the pieces of a prize wheel as SVG text and turns each into a sprite: the coloured face,
 * its rim, the pointer and a small icon. The face is computed from the colours passed in, while
 * the other three use fixed shapes and colours. Face, rim and the icon's drawing share one
 * 800-unit square with its centre at 400, so the rim fits over the face without scaling. Angles
 * run clockwise from the top throughout, which makes colour 0 the first segment right of the top.
 */
#include "scenes/WheelArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace wheelart {
namespace {

// The SVG strings below write the centre as a literal 400, so this can't be changed without
// changing them too.
constexpr float kFace = 800.0f;

// The viewBox equals the size, so one unit in `body` is one pixel of the image.
std::string Svg(float w, float h, const std::string& body) {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}">{}</svg>)", w,
                     h, w, h, body);
}

std::string Hex(const engine::Color& c) {
  // Clamping keeps each channel to two hex digits: 0.5 gives 127.5, rounded to 128 and written as
  // 80. Alpha is dropped.
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

struct Point {
  float x, y;
};
// The point `radius` from the centre at `degrees` clockwise from the top (y down).
Point PointAt(float radius, float degrees) {
  // Sine goes to x and minus cosine to y, which puts 0 degrees at the top: with radius 100, 90
  // degrees gives (500, 400).
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return {kFace / 2 + radius * std::sin(a), kFace / 2 - radius * std::cos(a)};
}
std::string At(float radius, float degrees) {
  const Point p = PointAt(radius, degrees);
  return fmt::format("{:.2f} {:.2f}", p.x, p.y);
}

}  // namespace

// The arcs are written with a large-arc flag of 0, so a segment may span at most 180 degrees; the
// wheel needs two colours or more. Six colours give steps of 60 degrees.
engine::SpritePtr WheelSprite(std::span<const engine::Color> colors) {
  const float r = kFace / 2 - 4;
  const float step = 360.0f / static_cast<float>(colors.size());
  std::string body;
  for (std::size_t k = 0; k < colors.size(); ++k) {
    const float from = step * static_cast<float>(k), to = from + step;
    // The segment, and a lighter band along its outer edge for depth.
    body += fmt::format(R"(<path d="M 400 400 L {} A {} {} 0 0 1 {} Z" fill="{}"/>)", At(r, from), r, r, At(r, to),
                        Hex(colors[k]));
    // The band runs clockwise along the outer arc, then back along the inner one at 0.82 of the
    // radius, hence the opposite sweep flags 1 and 0.
    body += fmt::format(R"(<path d="M {} A {} {} 0 0 1 {} L {} A {} {} 0 0 0 {} Z" fill="#FFFFFF" fill-opacity="0.16"/>)",
                        At(r, from), r, r, At(r, to), At(r * 0.82f, to), r * 0.82f, r * 0.82f, At(r * 0.82f, from));
  }
  // A loop of its own, after all segments: in a single loop the last segment would cover half of
  // the first seam.
  for (std::size_t k = 0; k < colors.size(); ++k) {
    const Point seam = PointAt(r, step * static_cast<float>(k));
    body += fmt::format(R"(<line x1="400" y1="400" x2="{:.2f}" y2="{:.2f}" stroke="#FFFFFF" stroke-width="8"/>)", seam.x,
                        seam.y);
  }
  // The hub comes last to hide the point where the seams meet.
  body += R"(<circle cx="400" cy="400" r="74" fill="#1E2B45"/><circle cx="400" cy="400" r="60" fill="#FFC93C"/>)"
          R"(<circle cx="400" cy="400" r="36" fill="#F2A900"/><circle cx="384" cy="382" r="12" fill="#FFFFFF" fill-opacity="0.7"/>)";
  return engine::Sprite::FromSvg(Svg(kFace, kFace, body), "wheel");
}

engine::SpritePtr RimSprite() {
  // The widest stroke covers radii 360 to 400 and just reaches the image's edge. No circle is
  // filled, so the face shows through.
  return engine::Sprite::FromSvg(
      Svg(kFace, kFace,
          R"(<circle cx="400" cy="400" r="380" fill="none" stroke="#1E2B45" stroke-width="40"/>)"
          R"(<circle cx="400" cy="400" r="376" fill="none" stroke="#F2A900" stroke-width="26"/>)"
          R"(<circle cx="400" cy="400" r="382" fill="none" stroke="#FFC93C" stroke-width="8"/>)"),
      "wheel rim");
}

engine::SpritePtr PointerSprite() {
  return engine::Sprite::FromSvg(
      Svg(120, 150,
          R"(<path d="M 60 146 L 10 40 A 52 52 0 1 1 110 40 Z" fill="#FFFFFF"/>)"
          R"(<path d="M 60 130 L 20 42 A 42 42 0 1 1 100 42 Z" fill="#E63946"/>)"
          R"(<circle cx="60" cy="44" r="16" fill="#FFC93C" stroke="#B07A00" stroke-width="4"/>)"),
      "wheel pointer");
}

engine::SpritePtr IconSprite() {
  // One colour for each of the six 60-degree segments; the loop's count is a literal and must
  // match.
  constexpr const char* kColors[] = {"#8E5CC8", "#E63946", "#2F6FDB", "#FF8C2B", "#2EB872", "#FF7EB6"};
  std::string body;
  // Drawn on the face's 800-pixel grid, then scaled down by the viewBox.
  for (int k = 0; k < 6; ++k)
    body += fmt::format(R"(<path d="M 400 400 L {} A 340 340 0 0 1 {} Z" fill="{}"/>)", At(340, 60.0f * k), At(340, 60.0f * k + 60),
                        kColors[k]);
  body += R"(<circle cx="400" cy="400" r="350" fill="none" stroke="#F2A900" stroke-width="44"/>)"
          R"(<circle cx="400" cy="400" r="60" fill="#FFC93C" stroke="#1E2B45" stroke-width="14"/>)"
          R"(<path d="M 400 200 L 330 20 L 470 20 Z" fill="#FFFFFF" stroke="#1E2B45" stroke-width="14"/>)";
  // Svg() isn't used because size and viewBox differ here: 800 units shrink to 120 pixels, so the
  // rim's stroke of 44 becomes 6.6 pixels.
  return engine::Sprite::FromSvg(
      fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 800 800">{}</svg>)", body),
      "wheel icon");
}

}  // namespace wheelart
