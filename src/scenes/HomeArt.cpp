/*
 * Draws the home map and its pieces as SVG text and turns each into a sprite. Homes() holds the
 * name, place and price of each home, and the style table holds its look; both use the same index,
 * so their order must agree. MapSprite reads the places from Homes() to lay the road and to keep
 * trees away from the buildings. HomeSprite and HomeOutlineSprite pass the same style row through
 * Building, so the finished and the pale version have the same shape. Coordinates are pixels with
 * y pointing down, while home places are in map units with y up, converted by MapPixel.
 */
#include "scenes/HomeArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace homeart {
namespace {

// Map pixels of a point in the map's units (origin at the map's centre, y up).
glm::vec2 MapPixel(glm::vec2 at) { return {at.x * 100.0f + kMapSize.x * 0.5f, kMapSize.y * 0.5f - at.y * 100.0f}; }

// Chooses the branch of the switch in Building. That switch has no default, so a new value without
// a case there gives a building with no roof.
enum class Roof { Gable, Flat, Dome, Spire, Towers };

// One row describes one home. Building centres the body in the sprite and derives the roof,
// windows and door from these numbers, so a row can change without touching the drawing code.
struct Style {
  float width, height;  // the body, pixels
  // The window grid. An odd column count gives up its lowest middle window to the door.
  int floors, columns;
  // Both colours are put into the SVG text as they stand, so they must be valid SVG colours. The
  // outline version ignores them.
  const char* wall;
  const char* roof;
  Roof kind;
  bool chimney;
};

// Larger and grander as the homes cost more.
constexpr Style kStyles[] = {
    {120, 70, 1, 1, "#F2DDB8", "#FF8C2B", Roof::Gable, false},   // hut
    {140, 80, 1, 2, "#F6E7CC", "#E63946", Roof::Gable, true},    // cottage
    {160, 86, 1, 2, "#FFF1DA", "#FF7EB6", Roof::Gable, true},    // bakery
    {180, 90, 1, 3, "#EFD9B4", "#2EB872", Roof::Gable, true},    // farmhouse
    {160, 130, 2, 2, "#F4F0E6", "#2F6FDB", Roof::Gable, true},   // town house
    {190, 120, 2, 3, "#FFE8B0", "#FFC93C", Roof::Flat, false},   // shop
    {200, 140, 2, 3, "#F3E9F8", "#8E5CC8", Roof::Gable, true},   // villa
    {110, 170, 3, 1, "#E9DCC8", "#E63946", Roof::Spire, false},  // clock tower
    {220, 140, 2, 4, "#F4F6FA", "#5BC8F5", Roof::Dome, false},   // town hall
    {100, 180, 3, 1, "#FFFFFF", "#E63946", Roof::Spire, false},  // lighthouse
    {220, 150, 2, 3, "#D9DEE8", "#2F6FDB", Roof::Towers, false}, // castle
    {240, 160, 2, 5, "#FFF6E6", "#F2A900", Roof::Dome, true},    // palace
};
// Also the number of homes: the loop in Homes() runs to this count, so its name and amount lists
// need an entry for every style.
constexpr int kStyleCount = static_cast<int>(std::size(kStyles));

// The viewBox equals the size, so one drawing unit is one pixel of the given size and the shapes
// can use pixel coordinates directly.
std::string Svg(glm::vec2 size, const std::string& body) {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}">{}</svg>)",
                     size.x, size.y, size.x, size.y, body);
}

// One building: body, windows, door and roof, standing on the bottom edge of the sprite.
// As an outline every part is the same pale grey with a thin rim (solid: the rasteriser
// streaks dashed strokes).
std::string Building(const Style& s, bool outline) {
  const float w = kHomeSize.x, h = kHomeSize.y;
  // The body stands 12 pixels above the sprite's bottom, which leaves room for the ground shadow.
  // For the hut, 70 high, the top is 82 pixels above the bottom edge.
  const float left = (w - s.width) * 0.5f, top = h - 12 - s.height, base = h - 12;
  // Returns the fill and the rim as one run of attributes, so each shape below is written once and
  // serves both the finished building and the outline.
  const auto fill = [&](const char* colour) {
    return outline ? std::string(R"(fill="#E3E9F2" fill-opacity="0.7" stroke="#6B7890" stroke-opacity="0.6" stroke-width="3")")
                   : fmt::format(R"(fill="{}" stroke="#1E2B45" stroke-opacity="0.55" stroke-width="3")", colour);
  };
  // SVG paints in the order of the text, so the parts are added from back to front: shadow, roof,
  // chimney, body, windows, door. Changing the order changes what hides what.
  std::string out;
  // Ground and shadow.
  out += fmt::format(R"(<ellipse cx="{}" cy="{}" rx="{}" ry="10" fill="#1E2B45" fill-opacity="{}"/>)", w / 2, base + 2,
                     s.width * 0.62f, outline ? 0.08f : 0.18f);
  // Roof, drawn first where it stands behind the body's top.
  const float cx = w / 2;
  switch (s.kind) {
    // The eaves stick out 14 pixels on each side and the ridge rises 0.42 of the width, so wider
    // homes get taller roofs: 50.4 pixels for the hut's 120.
    case Roof::Gable:
      out += fmt::format(R"(<polygon points="{},{} {},{} {},{}" {} stroke-linejoin="round"/>)", left - 14, top + 4, cx,
                         top - s.width * 0.42f, left + s.width + 14, top + 4, fill(s.roof));
      break;
    // A slab 22 high that starts 18 above the body, so its lowest 4 pixels disappear behind the
    // wall and no gap shows.
    case Roof::Flat:
      out += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="22" rx="6" {}/>)", left - 10, top - 18,
                         s.width + 20, fill(s.roof));
      break;
    // Half an ellipse, 0.6 of the body's width across and 0.26 of it high: 132 by 57.2 pixels for
    // the town hall's 220. The pole on top reaches 2 pixels into the dome, so the two touch.
    case Roof::Dome:
      out += fmt::format(R"(<path d="M {} {} A {} {} 0 0 1 {} {} Z" {}/>)", cx - s.width * 0.3f, top, s.width * 0.3f,
                         s.width * 0.26f, cx + s.width * 0.3f, top, fill(s.roof));
      out += fmt::format(R"(<rect x="{}" y="{}" width="6" height="22" {}/>)", cx - 3, top - s.width * 0.26f - 20,
                         fill(s.roof));
      break;
    // The tip stands 70 pixels above the body but stops 4 pixels below the sprite's top edge, so a
    // tall tower does not lose its point.
    case Roof::Spire:
      out += fmt::format(R"(<polygon points="{},{} {},{} {},{}" {} stroke-linejoin="round"/>)", left - 8, top + 2, cx,
                         std::max(4.0f, top - 70), left + s.width + 8, top + 2, fill(s.roof));
      break;
    case Roof::Towers:
      // Each tower is 40 wide and stands 18 pixels outside the body. Its height is the body's plus
      // 40, starting 40 higher, so its foot meets the same base line.
      for (float tx : {left - 18, left + s.width - 22}) {
        out += fmt::format(R"(<rect x="{}" y="{}" width="40" height="{}" {}/>)", tx, top - 40, s.height + 40,
                           fill(s.wall));
        out += fmt::format(R"(<polygon points="{},{} {},{} {},{}" {}/>)", tx - 6, top - 38, tx + 20, top - 80, tx + 46,
                           top - 38, fill(s.roof));
      }
      // Six battlements, 30 pixels apart, span from left + 26 to left + 194, which is centred only
      // on a body 220 wide, the castle's. Another width needs other numbers here.
      for (int k = 0; k < 6; ++k)
        out += fmt::format(R"(<rect x="{}" y="{}" width="18" height="16" {}/>)", left + 26 + k * 30, top - 14,
                           fill(s.wall));
      break;
  }
  // Painted after the roof so that it stands in front of the slope. It ends 4 pixels above the
  // body's top.
  if (s.chimney)
    out += fmt::format(R"(<rect x="{}" y="{}" width="18" height="40" {}/>)", left + s.width * 0.72f, top - 44,
                       fill("#B5523B"));
  // Body.
  out += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" rx="6" {}/>)", left, top, s.width, s.height,
                     fill(s.wall));
  // Windows, lit on a finished building.
  const float floorH = (s.height - 40) / static_cast<float>(s.floors);
  // Floors are counted from the top down. The cottage, 80 high with one floor, has a floor height
  // of 40 and windows of 28; the limit of floor height less 10 keeps a gap between rows on low
  // floors.
  for (int f = 0; f < s.floors; ++f)
    for (int c = 0; c < s.columns; ++c) {
      const float step = s.width / static_cast<float>(s.columns);
      // Centres a window 24 wide in its column. The cottage's two columns are 70 wide, so its
      // windows start at left + 23 and left + 93.
      const float wx = left + step * (c + 0.5f) - 12, wy = top + 12 + f * floorH;
      // Only an odd count has a middle column. With an even count the door fits between two
      // windows: the cottage's door covers left + 55 to left + 85, and its windows end at 47 and
      // begin again at 93.
      if (f == s.floors - 1 && s.columns % 2 == 1 && c == s.columns / 2) continue;  // the door's place
      out += fmt::format(R"(<rect x="{}" y="{}" width="24" height="{}" rx="4" {}/>)", wx, wy,
                         std::min(28.0f, floorH - 10), fill("#FFD86B"));
    }
  // Door.
  out += fmt::format(R"(<rect x="{}" y="{}" width="30" height="40" rx="8" {}/>)", cx - 15, base - 40,
                     fill("#7A4A2B"));
  return out;
}

}  // namespace

const std::vector<HomeSpot>& Homes() {
  // Built on the first call and kept for the whole run, so references to the list stay valid.
  static const std::vector<HomeSpot> homes = [] {
    const char* names[] = {"Hut",        "Cottage",    "Bakery",    "Farmhouse", "Town house", "Shop",
                           "Villa",      "Clock tower", "Town hall", "Lighthouse", "Castle",    "Palace"};
    // The first home is within reach of the first ten levels' screws (132), so the map's
    // first visit builds one; after it each home takes about twelve levels of screws, the
    // levels paying more as they grow, and the last is built near the last level (the
    // levels up to 150 pay about 7,580 screws; the homes cost 7,400).
    const int amounts[] = {100, 420, 460, 500, 550, 600, 660, 720, 780, 830, 870, 910};
    std::vector<HomeSpot> out;
    // Homes step 1.56 units to the right, from -8.6 to 8.56, and alternate between the heights 2.2
    // and -3.4, which gives the road its zigzag.
    for (int k = 0; k < kStyleCount; ++k)
      out.push_back({names[k], {-8.6f + 1.56f * static_cast<float>(k), k % 2 == 0 ? 2.2f : -3.4f}, amounts[k]});
    return out;
  }();
  return homes;
}

// Everything goes into one SVG, painted from back to front: grass, banks, water, road, plants. A
// shape moved earlier in the text can vanish under a later one.
engine::SpritePtr MapSprite() {
  std::string body;
  const glm::vec2 size = kMapSize;
  body += R"(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#B9E4A8"/>)"
          R"(<stop offset="1" stop-color="#7CC47F"/></linearGradient>)"
          R"(<linearGradient id="w" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5BC8F5"/>)"
          R"(<stop offset="1" stop-color="#2F6FDB"/></linearGradient></defs>)";
  // The url() value is in single quotes on purpose: a closing bracket followed by a double quote
  // would end the raw string literal.
  body += fmt::format(R"(<rect width="{}" height="{}" fill='url(#g)'/>)", size.x, size.y);
  // A river along the bottom and a lake up on the right, with their sandy banks.
  body += fmt::format(
      R"(<path d="M 0 1560 C 300 1500 520 1640 860 1590 S 1500 1500 1760 1600 S 2000 1620 {} 1580 L {} {} L 0 {} Z" )"
      R"(fill="#E8D3A3"/>)",
      size.x, size.x, size.y, size.y);
  // The same curve as the bank, 40 pixels lower at every point, so a strip of sand stays visible
  // above the water. Change both paths together.
  body += fmt::format(
      R"(<path d="M 0 1600 C 300 1540 520 1680 860 1630 S 1500 1540 1760 1640 S 2000 1660 {} 1620 L {} {} L 0 {} Z" )"
      R"(fill='url(#w)'/>)",
      size.x, size.x, size.y, size.y);
  // Each lake is a sandy ellipse with a smaller blue one on top. Their centres appear again as
  // plain numbers in the test that keeps trees out of the water, so a moved lake needs both places
  // changed.
  body += R"(<ellipse cx="1780" cy="330" rx="190" ry="90" fill="#E8D3A3"/>)"
          R"(<ellipse cx="1780" cy="330" rx="170" ry="74" fill='url(#w)'/>)"
          R"(<ellipse cx="1730" cy="310" rx="60" ry="14" fill="#FFFFFF" fill-opacity="0.35"/>)"
          R"(<ellipse cx="300" cy="230" rx="150" ry="66" fill="#E8D3A3"/>)"
          R"(<ellipse cx="300" cy="230" rx="134" ry="54" fill='url(#w)'/>)";
  // The road from home to home, just in front of their doors.
  std::string road;
  const std::vector<HomeSpot>& homes = Homes();
  for (std::size_t k = 0; k < homes.size(); ++k) {
    // Passes 15 pixels below the home's own point, so the road runs in front of the building.
    const glm::vec2 p = MapPixel(homes[k].at - glm::vec2(0.0f, 0.15f));
    // The road begins 160 pixels to the left of the first home instead of at its door.
    if (k == 0) {
      road += fmt::format("M {:.0f} {:.0f} ", p.x - 160, p.y);
      road += fmt::format("L {:.0f} {:.0f} ", p.x, p.y);
      continue;
    }
    const glm::vec2 q = MapPixel(homes[k - 1].at - glm::vec2(0.0f, 0.15f));
    // The control points lie level with the two ends, 90 pixels to the right of the last home and
    // 90 to the left of this one. The road is therefore horizontal at every home, and its pieces
    // join without a kink.
    road += fmt::format("C {:.0f} {:.0f} {:.0f} {:.0f} {:.0f} {:.0f} ", q.x + 90, q.y, p.x - 90, p.y, p.x, p.y);
  }
  // One path is stroked three times. The 52-wide surface over this 70-wide stroke leaves a darker
  // edge of 9 pixels on each side, and the dashes come last.
  body += fmt::format(R"(<path d="{}" fill="none" stroke="#C9A978" stroke-width="70" stroke-linecap="round"/>)", road);
  body += fmt::format(R"(<path d="{}" fill="none" stroke="#EBD5A6" stroke-width="52" stroke-linecap="round"/>)", road);
  body += fmt::format(
      R"(<path d="{}" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="6" stroke-dasharray="22 26"/>)",
      road);
  // Trees and bushes, placed by a fixed rule so the map is the same on every run, kept off
  // the homes and the road.
  const auto clear = [&](glm::vec2 px) {
    // Rejects a point within 170 pixels to either side of a home, from 300 above its point to 110
    // below. The box reaches further up because the building rises from that point.
    for (const HomeSpot& home : homes) {
      const glm::vec2 h = MapPixel(home.at);
      if (std::abs(px.x - h.x) < 170 && px.y > h.y - 300 && px.y < h.y + 110) return false;
    }
    return px.y < 1480 && !(std::abs(px.x - 1780) < 230 && std::abs(px.y - 330) < 130) &&
           !(std::abs(px.x - 300) < 190 && std::abs(px.y - 230) < 100);
  };
  // Multiples of these two fractions, taken modulo 1, spread the points without visible rows and
  // without random numbers. For k = 1 they are 0.618 and 0.885, which puts the point at y = 1299.
  // Points that fail the test are dropped, not moved, so fewer than 150 plants may appear.
  for (int k = 0; k < 150; ++k) {
    const float fx = std::fmod(static_cast<float>(k) * 0.618034f, 1.0f);
    const float fy = std::fmod(static_cast<float>(k) * 0.754878f + 0.13f, 1.0f);
    const glm::vec2 px{40 + fx * (size.x - 80), 60 + fy * 1400};
    if (!clear(px)) continue;
    // The radius runs from 26 to just under 44; k = 3 gives 29.9.
    const float r = 26 + std::fmod(static_cast<float>(k) * 7.3f, 18.0f);
    // Every fourth index is a low bush without a trunk; the others become trees.
    if (k % 4 == 0) {
      body += fmt::format(R"(<ellipse cx="{:.0f}" cy="{:.0f}" rx="{:.0f}" ry="{:.0f}" fill="#4FA45E"/>)", px.x, px.y,
                          r * 1.2f, r * 0.7f);
      continue;
    }
    // The trunk comes before the crown, which hides most of it. With a radius of 30 the trunk ends
    // 27 pixels below the point and the crown 24, so 3 pixels show.
    body += fmt::format(R"(<rect x="{:.0f}" y="{:.0f}" width="12" height="{:.0f}" rx="4" fill="#8A5A3C"/>)", px.x - 6,
                        px.y, r * 0.9f);
    body += fmt::format(R"(<circle cx="{:.0f}" cy="{:.0f}" r="{:.0f}" fill="{}"/>)", px.x, px.y - r * 0.2f, r,
                        k % 3 == 0 ? "#2E8B57" : "#3DA35D");
    body += fmt::format(R"(<circle cx="{:.0f}" cy="{:.0f}" r="{:.0f}" fill="#FFFFFF" fill-opacity="0.18"/>)",
                        px.x - r * 0.35f, px.y - r * 0.5f, r * 0.35f);
  }
  // Flowers along the banks.
  for (int k = 0; k < 60; ++k) {
    // Even steps take the flowers from x = 30 to about 2018, while the sine moves them up to 30
    // pixels above or below y = 1500, so they do not form a straight line.
    const float x = 30 + static_cast<float>(k) * 33.7f;
    const float y = 1500 + 30 * std::sin(static_cast<float>(k) * 1.7f);
    body += fmt::format(R"(<circle cx="{:.0f}" cy="{:.0f}" r="7" fill="{}"/>)", x, y,
                        k % 3 == 0 ? "#FF7EB6" : (k % 3 == 1 ? "#FFC93C" : "#FFFFFF"));
  }
  return engine::Sprite::FromSvg(Svg(size, body), "home map");
}

// An index out of range is clamped, so -1 draws the hut and 12 the palace, but the sprite's name
// keeps the number that was passed in.
engine::SpritePtr HomeSprite(int index) {
  const Style& s = kStyles[std::clamp(index, 0, kStyleCount - 1)];
  return engine::Sprite::FromSvg(Svg(kHomeSize, Building(s, false)), fmt::format("home {}", index),
                                 engine::Sprite::kDefaultPixelsPerUnit, {0.5f, 0.0f});
}

// Has the size and last argument of HomeSprite, so at the same index and place the outline and the
// finished home cover each other exactly.
engine::SpritePtr HomeOutlineSprite(int index) {
  const Style& s = kStyles[std::clamp(index, 0, kStyleCount - 1)];
  return engine::Sprite::FromSvg(Svg(kHomeSize, Building(s, true)), fmt::format("home {} outline", index),
                                 engine::Sprite::kDefaultPixelsPerUnit, {0.5f, 0.0f});
}

// The shackle is painted first and its ends reach 4 pixels into the body, which hides where they
// stop.
engine::SpritePtr PadlockSprite() {
  return engine::Sprite::FromSvg(
      Svg({90, 100}, R"(<path d="M 25 48 V 32 A 20 20 0 0 1 65 32 V 48" fill="none" stroke="#1E2B45" stroke-width="10"/>)"
                     R"(<rect x="12" y="44" width="66" height="50" rx="12" fill="#1E2B45"/>)"
                     R"(<rect x="18" y="50" width="54" height="38" rx="8" fill="#6B7890"/>)"
                     R"(<circle cx="45" cy="64" r="7" fill="#1E2B45"/><rect x="41" y="66" width="8" height="14" rx="3" fill="#1E2B45"/>)"),
      "padlock");
}

// Uses HomeSprite's size and last argument so that it lines up with the home. The coordinates are
// fixed pixels, so a change to kHomeSize means redrawing it.
engine::SpritePtr ScaffoldSprite() {
  // Drawn in the home's frame (y down, its base at the bottom edge).
  // A thin slab, so the first screws' rise of the walls shows above it.
  std::string body = R"(<rect x="14" y="250" width="232" height="10" rx="3" fill="#9AA0AA"/>)"
                     R"(<rect x="14" y="250" width="232" height="3" rx="1.5" fill="#C4C9D1"/>)";
  // Each x is the middle of a post 10 wide. The posts run from 40 to 250, so they rest on the top
  // of the slab.
  for (const int x : {22, 126, 230})
    body += fmt::format(R"(<rect x="{}" y="40" width="10" height="210" rx="3" fill="#B5651D" stroke="#6B3A12" stroke-width="2"/>)", x - 5);
  for (const int y : {96, 168})
    body += fmt::format(R"(<rect x="8" y="{}" width="244" height="14" rx="3" fill="#D9A05B" stroke="#6B3A12" stroke-width="2"/>)", y);
  // The braces rise from the height of a plank or the slab to the underside of the plank above:
  // 168 to 110 and 248 to 182.
  body += R"(<path d="M 27 168 L 126 110 M 126 168 L 230 110 M 27 248 L 126 182 M 126 248 L 230 182" )"
          R"(stroke="#8A5A3C" stroke-width="6" stroke-linecap="round"/>)";
  return engine::Sprite::FromSvg(Svg(kHomeSize, body), "scaffold", engine::Sprite::kDefaultPixelsPerUnit, {0.5f, 0.0f});
}

// A star with four points, one at the middle of each side. The curves bend towards control points
// 4 pixels from the centre's axes, which makes the arms thin.
engine::SpritePtr SparkSprite() {
  return engine::Sprite::FromSvg(
      Svg({60, 60}, R"(<path d="M 30 0 Q 34 26 60 30 Q 34 34 30 60 Q 26 34 0 30 Q 26 26 30 0 Z" fill="#FFFFFF"/>)"),
      "spark");
}

engine::SpritePtr BurstSprite() {
  std::string rays;
  for (int k = 0; k < 12; ++k) {
    // Twelve rays, 30 degrees apart. For k = 3 the angle is a quarter turn, so the ray runs from
    // (100, 160) to (100, 192), straight down because y grows downwards.
    const float a = std::numbers::pi_v<float> * 2.0f * static_cast<float>(k) / 12.0f;
    rays += fmt::format(R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>)",
                        100 + 60 * std::cos(a), 100 + 60 * std::sin(a), 100 + 92 * std::cos(a), 100 + 92 * std::sin(a));
  }
  return engine::Sprite::FromSvg(
      Svg({200, 200}, R"(<circle cx="100" cy="100" r="48" fill="none" stroke="#FFFFFF" stroke-width="10"/>)" + rays),
      "burst");
}

// Both bars of the cross are centred on (200, 200). The disc's rim reaches 187 pixels from there,
// so it stays inside the 400-pixel square.
engine::SpritePtr LogoSprite() {
  return engine::Sprite::FromSvg(
      Svg({400, 400}, R"(<circle cx="200" cy="200" r="180" fill="#FFC93C" stroke="#1E2B45" stroke-width="14"/>)"
                      R"(<circle cx="200" cy="200" r="140" fill="#FFD86B"/>)"
                      R"(<rect x="80" y="178" width="240" height="44" rx="22" fill="#1E2B45"/>)"
                      R"(<rect x="178" y="80" width="44" height="240" rx="22" fill="#1E2B45"/>)"
                      R"(<circle cx="140" cy="130" r="26" fill="#FFFFFF" fill-opacity="0.6"/>)"),
      "logo");
}

// The ribbon covers both box and lid, the lid being 6 pixels wider on each side. The two loops
// start at the same point, and the knot is painted last to hide where they meet.
engine::SpritePtr GiftSprite() {
  return engine::Sprite::FromSvg(
      Svg({120, 120},
          R"(<rect x="14" y="50" width="92" height="62" rx="8" fill="#E63946"/>)"
          R"(<rect x="8" y="36" width="104" height="26" rx="8" fill="#FF5A66"/>)"
          R"(<rect x="52" y="36" width="16" height="76" fill="#FFC93C"/>)"
          R"(<path d="M 60 36 C 40 6 14 16 30 34 Z" fill="#FFC93C" stroke="#B07A00" stroke-width="3"/>)"
          R"(<path d="M 60 36 C 80 6 106 16 90 34 Z" fill="#FFC93C" stroke="#B07A00" stroke-width="3"/>)"
          R"(<circle cx="60" cy="36" r="8" fill="#F2A900"/>)"),
      "gift");
}

}  // namespace homeart
