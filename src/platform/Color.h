#pragma once
// An RGBA colour with float channels in 0..1 (values outside are kept, so an easing that
// overshoots can pass through them; drawing clamps).

#include <cstdint>

namespace engine {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  // 0xRRGGBB, as written in the art tables ("#FFC93C" is FromHex(0xFFC93C)).
  static constexpr Color FromHex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {1, 1, 1, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

// Straight interpolation, t not clamped.
constexpr Color Lerp(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
          from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// `c` drained of its hue by `amount` (0: as it is, 1: the grey of its brightness), alpha kept.
constexpr Color Greyed(const Color& c, float amount) {
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return Lerp(c, {grey, grey, grey, c.a}, amount);
}

}  // namespace engine
