/*
 * Draws the avatar pictures and the lit and unlit stars as SVG text, then turns them into sprites.
 * Small helpers each return one or more SVG elements, and a picture function joins them into a
 * body in painting order, so a later shape covers an earlier one. Svg wraps that body in a
 * document whose drawing space is 256 by 256 units, with x = 128 as the line of symmetry. The
 * public functions build their sprites on the first call and keep them in static variables, so
 * later calls draw nothing again.
 */
#include "scenes/ProfileArt.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <string>

namespace profileart {
namespace {

// The same value as palette::Navy, written as text for SVG. Some pictures spell the colour out
// themselves, so changing it here alone would not reach every dark shape.
constexpr const char* kInk = "#1E2B45";

// The size sets only the width and height of the result. The viewBox stays at 256, so the same
// coordinates serve every size: at 128, one unit covers half a pixel.
std::string Svg(float size, const std::string& body) {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 256 256">{1}</svg>)",
                     size, body);
}

// The outline is centred on the edge, so its width of 5 adds 2.5 units outside the given radius.
std::string Circle(float cx, float cy, float r, const char* fill, bool outline = false) {
  return fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="{}"{}/>)", cx, cy, r, fill,
                     outline ? fmt::format(R"( stroke="{}" stroke-opacity="0.5" stroke-width="5")", kInk) : "");
}

std::string Ellipse(float cx, float cy, float rx, float ry, const char* fill, bool outline = false) {
  return fmt::format(R"(<ellipse cx="{}" cy="{}" rx="{}" ry="{}" fill="{}"{}/>)", cx, cy, rx, ry, fill,
                     outline ? fmt::format(R"( stroke="{}" stroke-opacity="0.5" stroke-width="5")", kInk) : "");
}

// Takes "x,y" pairs parted by spaces, and SVG closes the shape itself. Unlike the circles and
// ellipses, it has an outline every time.
std::string Polygon(const std::string& points, const char* fill) {
  return fmt::format(R"(<polygon points="{}" fill="{}" stroke="{}" stroke-opacity="0.5" stroke-width="5" stroke-linejoin="round"/>)",
                     points, fill, kInk);
}

// The round backdrop every picture sits on, with a soft light from above.
std::string Backdrop(const char* top, const char* bottom) {
  // The gradient's id is fixed, which works because each picture is its own document with one
  // backdrop. The raw strings holding a bracket followed by a quote need the ~ delimiter, or they
  // would end early.
  return fmt::format(R"(<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{}"/>)"
                     R"(<stop offset="1" stop-color="{}"/></linearGradient></defs>)"
                     R"~(<circle cx="128" cy="128" r="124" fill="url(#b)"/>)~",
                     top, bottom);
}

// Two eyes with a highlight each, `apart` from the middle.
std::string Eyes(float y, float apart, float r = 13.0f) {
  // The highlight moves up and to the right in both eyes instead of being mirrored, as if lit from
  // one side. With y = 128, apart = 32 and r = 13, the eyes stand at x = 96 and 160 and each
  // highlight is 4.55 units off centre.
  std::string out;
  for (const float x : {128.0f - apart, 128.0f + apart}) {
    out += Circle(x, y, r, kInk);
    out += Circle(x + r * 0.35f, y - r * 0.35f, r * 0.35f, "#FFFFFF");
  }
  return out;
}

// The depth places the curve's control point, and the line itself dips only half as far.
// Smile(170, 30, 10) runs from x = 113 to 143 and is lowest at y = 175.
std::string Smile(float y, float width, float depth) {
  return fmt::format(R"(<path d="M {} {} Q 128 {} {} {}" fill="none" stroke="{}" stroke-width="6" stroke-linecap="round"/>)",
                     128 - width / 2, y, y + depth, 128 + width / 2, y, kInk);
}

std::string Cheeks(float y, float apart) {
  return Ellipse(128 - apart, y, 14, 9, "#FF7EB6") + Ellipse(128 + apart, y, 14, 9, "#FF7EB6");
}

std::string Cat() {
  std::string s = Backdrop("#5BC8F5", "#2F6FDB");
  // The ears come before the head, which hides their lower ends. The right ear mirrors the left by
  // taking each x from 256: 62, 72 and 118 become 194, 184 and 138.
  s += Polygon("62,110 72,40 118,84", "#FF8C2B") + Polygon("194,110 184,40 138,84", "#FF8C2B");
  s += Polygon("76,96 80,62 104,86", "#FFC2A0") + Polygon("180,96 176,62 152,86", "#FFC2A0");
  s += Ellipse(128, 140, 80, 70, "#FF8C2B", true);
  s += Ellipse(128, 166, 36, 26, "#FFE2CC");
  s += Eyes(128, 32) + Polygon("120,152 136,152 128,162", "#E63946") + Smile(170, 30, 10);
  // Two whiskers a side: the outer ends lie at y = 154 and 166, and both inner ends meet at 164.
  for (const float dy : {-6.0f, 6.0f}) {
    s += fmt::format(R"(<line x1="60" y1="{}" x2="96" y2="{}" stroke="{}" stroke-width="3" stroke-linecap="round"/>)", 160 + dy, 164, kInk);
    s += fmt::format(R"(<line x1="196" y1="{}" x2="160" y2="{}" stroke="{}" stroke-width="3" stroke-linecap="round"/>)", 160 + dy, 164, kInk);
  }
  return s;
}

std::string Dog() {
  std::string s = Backdrop("#FFC93C", "#FF8C2B");
  s += Ellipse(128, 136, 74, 72, "#C98A55", true);
  // Here the ears follow the head and hang over its sides. Each turns about its own centre, given
  // again inside rotate, so moving an ear means changing both pairs of numbers.
  s += R"~(<ellipse cx="62" cy="130" rx="24" ry="50" fill="#7A4B2A" transform="rotate(18 62 130)"/>)~";
  s += R"~(<ellipse cx="194" cy="130" rx="24" ry="50" fill="#7A4B2A" transform="rotate(-18 194 130)"/>)~";
  s += Ellipse(150, 110, 24, 20, "#F1D2B0");
  s += Ellipse(128, 168, 40, 30, "#F1D2B0");
  s += Eyes(124, 30) + Ellipse(128, 156, 14, 10, kInk) + Smile(176, 28, 12);
  s += Ellipse(128, 192, 9, 12, "#E63946");
  return s;
}

std::string Fox() {
  std::string s = Backdrop("#2EB872", "#21965A");
  s += Polygon("58,116 70,34 122,86", "#E8602C") + Polygon("198,116 186,34 134,86", "#E8602C");
  s += Polygon("72,98 76,58 104,86", "#1E2B45") + Polygon("184,98 180,58 152,86", "#1E2B45");
  s += Polygon("48,120 128,80 208,120 128,214", "#E8602C");
  // Shares the chin point 128,214 with the head, so the white fills the lower face down to the
  // tip.
  s += Polygon("60,126 128,150 196,126 128,214", "#FFFFFF");
  s += Eyes(124, 34, 12) + Circle(128, 196, 11, kInk);
  return s;
}

std::string Bear() {
  std::string s = Backdrop("#FF7EB6", "#8E5CC8");
  s += Circle(66, 74, 30, "#8B5A3C", true) + Circle(190, 74, 30, "#8B5A3C", true);
  s += Circle(66, 74, 14, "#D9A57A") + Circle(190, 74, 14, "#D9A57A");
  s += Ellipse(128, 140, 82, 76, "#8B5A3C", true);
  s += Ellipse(128, 168, 38, 30, "#D9A57A");
  s += Eyes(126, 32) + Ellipse(128, 156, 15, 11, kInk) + Smile(178, 24, 10);
  return s;
}

std::string Panda() {
  std::string s = Backdrop("#B9E4A8", "#2EB872");
  s += Circle(68, 72, 30, "#1E2B45") + Circle(188, 72, 30, "#1E2B45");
  s += Ellipse(128, 140, 82, 76, "#FFFFFF", true);
  // The eyes are white dots on dark patches, since the ink pupils that Eyes draws would vanish
  // there.
  s += R"~(<ellipse cx="94" cy="130" rx="22" ry="28" fill="#1E2B45" transform="rotate(25 94 130)"/>)~";
  s += R"~(<ellipse cx="162" cy="130" rx="22" ry="28" fill="#1E2B45" transform="rotate(-25 162 130)"/>)~";
  s += Circle(96, 128, 8, "#FFFFFF") + Circle(160, 128, 8, "#FFFFFF");
  s += Ellipse(128, 164, 13, 9, kInk) + Smile(180, 26, 10) + Cheeks(170, 52);
  return s;
}

std::string Frog() {
  std::string s = Backdrop("#5BC8F5", "#2EB872");
  // The bumps go under the head and the whites and pupils over it, so the eyes rise from its top
  // edge. Both pupils sit 2 units right of and below their whites, which keeps the gaze parallel.
  s += Circle(86, 86, 32, "#6CCB5F", true) + Circle(170, 86, 32, "#6CCB5F", true);
  s += Ellipse(128, 150, 92, 66, "#6CCB5F", true);
  s += Circle(86, 84, 20, "#FFFFFF") + Circle(170, 84, 20, "#FFFFFF");
  s += Circle(88, 86, 11, kInk) + Circle(172, 86, 11, kInk);
  s += Smile(164, 90, 30) + Cheeks(168, 64);
  return s;
}

std::string Rabbit() {
  std::string s = Backdrop("#FFC93C", "#FF7EB6");
  s += Ellipse(94, 58, 20, 50, "#F4F0F6", true) + Ellipse(162, 58, 20, 50, "#F4F0F6", true);
  s += Ellipse(94, 62, 9, 36, "#FFB3CF") + Ellipse(162, 62, 9, 36, "#FFB3CF");
  s += Ellipse(128, 154, 76, 68, "#F4F0F6", true);
  s += Eyes(144, 30) + Ellipse(128, 170, 10, 7, "#FF7EB6") + Smile(182, 20, 8) + Cheeks(172, 48);
  // The teeth begin at y = 186, just where the smile bottoms out: 182 plus half its depth of 8.
  s += fmt::format(R"(<rect x="120" y="186" width="16" height="14" rx="3" fill="#FFFFFF" stroke="{}" stroke-opacity="0.5" stroke-width="3"/>)", kInk);
  return s;
}

std::string Penguin() {
  std::string s = Backdrop("#DDF5FF", "#5BC8F5");
  s += Ellipse(128, 136, 86, 82, "#1E2B45");
  s += std::string(R"(<path d="M 128 104 C 96 70 52 104 62 150 C 70 196 112 210 128 210 C 144 210 186 196 194 150 C 204 104 160 70 128 104 Z" fill="#FFFFFF"/>)");
  // Must follow the white face shape, as ink eyes would not show on the dark body.
  s += Eyes(134, 30, 12);
  s += Polygon("110,156 146,156 128,178", "#FFC93C") + Cheeks(166, 54);
  return s;
}

std::string Owl() {
  std::string s = Backdrop("#8E5CC8", "#1E2B45");
  s += Polygon("56,92 64,40 104,76", "#A0703F") + Polygon("200,92 192,40 152,76", "#A0703F");
  s += Ellipse(128, 142, 82, 80, "#A0703F", true);
  s += Ellipse(128, 172, 50, 40, "#E9CFA4");
  s += Circle(94, 124, 30, "#FFF4D6", true) + Circle(162, 124, 30, "#FFF4D6", true);
  s += Circle(96, 126, 14, kInk) + Circle(160, 126, 14, kInk);
  s += Circle(100, 121, 5, "#FFFFFF") + Circle(164, 121, 5, "#FFFFFF");
  s += Polygon("116,150 140,150 128,174", "#FF8C2B");
  return s;
}

std::string Robot() {
  std::string s = Backdrop("#FF8C2B", "#E63946");
  s += fmt::format(R"(<line x1="128" y1="60" x2="128" y2="30" stroke="{}" stroke-width="6"/>)", kInk);
  s += Circle(128, 28, 12, "#FFC93C", true);
  s += fmt::format(R"(<rect x="52" y="60" width="152" height="140" rx="30" fill="#D9DEE8" stroke="{}" stroke-opacity="0.5" stroke-width="5"/>)", kInk);
  // The side pieces touch the body exactly, ending at x = 52 and starting at 204, so a change to
  // the body's width has to move them too.
  s += std::string(R"(<rect x="30" y="108" width="22" height="44" rx="8" fill="#B9C3D1"/><rect x="204" y="108" width="22" height="44" rx="8" fill="#B9C3D1"/>)");
  s += fmt::format(R"(<rect x="74" y="96" width="108" height="56" rx="24" fill="{}"/>)", kInk);
  s += Circle(102, 124, 13, "#5BC8F5") + Circle(154, 124, 13, "#5BC8F5");
  s += std::string(R"(<rect x="92" y="168" width="72" height="14" rx="7" fill="#2EB872"/>)");
  return s;
}

// Ten corners alternate between radius 118 and 50, 36 degrees apart, starting straight up: the
// first is 128.0,16.0 and the second 157.4,93.5. The tips reach 118 units up but only about 95
// down, so the centre sits at y = 134 to balance the star in the square.
std::string Star(const char* fill, const char* rim) {
  std::string points;
  for (int i = 0; i < 10; ++i) {
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double r = i % 2 == 0 ? 118.0 : 50.0;
    points += fmt::format("{:.1f},{:.1f} ", 128 + r * std::cos(angle), 134 + r * std::sin(angle));
  }
  return fmt::format(R"(<polygon points="{}" fill="{}" stroke="{}" stroke-width="10" stroke-linejoin="round"/>)", points, fill, rim);
}

}  // namespace

const std::vector<engine::SpritePtr>& Avatars() {
  static const std::vector<engine::SpritePtr> avatars = [] {
    // The order of this table is the order of the returned vector, so inserting or moving an entry
    // shifts the index of those after it.
    const std::pair<const char*, std::string (*)()> faces[] = {
        {"cat", Cat},       {"dog", Dog},         {"fox", Fox},   {"bear", Bear},  {"panda", Panda},
        {"frog", Frog},     {"rabbit", Rabbit},   {"penguin", Penguin}, {"owl", Owl}, {"robot", Robot}};
    std::vector<engine::SpritePtr> out;
    for (const auto& [name, draw] : faces)
      out.push_back(engine::Sprite::FromSvg(Svg(kAvatarSize, draw()), std::string("avatar_") + name));
    return out;
  }();
  return avatars;
}

// Both sprites are made on the first call, whichever is asked for. The colours repeat the
// palette's Yellow, Gold, Track and Silver as text and do not follow changes there.
engine::SpritePtr StarSprite(bool lit) {
  static const engine::SpritePtr on = engine::Sprite::FromSvg(Svg(256, Star("#FFC93C", "#F2A900")), "star_lit");
  static const engine::SpritePtr off = engine::Sprite::FromSvg(Svg(256, Star("#DDE4EF", "#B9C3D1")), "star_unlit");
  return lit ? on : off;
}

}  // namespace profileart
