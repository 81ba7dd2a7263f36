#include "Generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>

#include "Puzzle.h"
#include "puzzle/LevelGeometry.h"

namespace levelgen {

namespace {

using Random = std::mt19937_64;

// One sorting order per depth band, bottom first; far enough apart that a board of a band
// above covers the screws of every band below.
constexpr std::array<int, 5> kBandOrders = {2, 8, 14, 20, 25};
constexpr float kPlateWidth = 1.0f;
constexpr float kScrewInset = 0.5f;
// Screws along a plank: far enough apart for a screw below to hide between two of them.
constexpr float kScrewStep = 1.25f;
// How closely plates and screws pack. Plates of one band keep `bandGap` between them, so
// that they hang free of each other. Screws stand `spacing` apart, so that each is tapped
// and seen on its own; a screw under a plate may sit `hidden` from the plate's own screws,
// as the two are never in view together. A screw is either well under a plate above it or
// at least `clearance` clear of its edge, where the physics' and the rules' coverage tests
// could differ.
struct Packing {
  float bandGap, spacing, hidden, clearance;
};
constexpr Packing kRoomy{0.08f, 0.66f, 0.6f, 0.17f};
constexpr Packing kDense{0.04f, 0.63f, 0.58f, 0.15f};
constexpr float kAreaMargin = 0.15f;
constexpr std::array<float, 10> kRotations = {0, 90, 45, -45, 30, -30, 60, -60, 15, -15};
// Plate tints, light enough for every screw colour to stand out.
constexpr std::array<std::uint32_t, 8> kTints = {0xC8A27A, 0xA9BCC9, 0x9FC0B4, 0xD8B4A0,
                                                 0xBFAED3, 0xE2C98F, 0xB7C99A, 0xD1A3A4};

int Uniform(Random& random, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
double Unit(Random& random) { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }

std::vector<glm::vec2> Rectangle(float halfX, float halfY) {
  return {{-halfX, -halfY}, {halfX, -halfY}, {halfX, halfY}, {-halfX, halfY}};
}

struct Plate {
  BoardData board;
  std::vector<glm::vec2> screws;  // world positions
  std::vector<glm::vec2> padded;  // the outline grown by the band gap, in the world
};

// A plank with `count` screws along it, or a square with four at its corners, centred
// near `near` (when given) so that it lies over the screws there.
Plate MakePlate(Random& random, int count, bool square, int band, const glm::vec2* near, const Packing& packing) {
  Plate plate;
  BoardData& b = plate.board;
  b.sortingOrder = kBandOrders[band];
  b.rotation = kRotations[Uniform(random, 0, static_cast<int>(kRotations.size()) - 1)];
  std::vector<glm::vec2> local;
  float halfX = 0, halfY = 0;
  glm::vec2 anchor{0.0f};  // the point of the plate that goes over `near`
  const float jitter = static_cast<float>(Unit(random) * 2 - 1) * 0.2f;
  if (square) {
    halfX = halfY = 1.15f + 0.1f * Uniform(random, 0, 1);
    const float c = halfX - kScrewInset;
    local = {{-c, -c}, {c, -c}, {c, c}, {-c, c}};
    if (count == 2) local = {{-c, -c}, {c, c}};
    anchor = {jitter, -jitter};
  } else {
    const float step = kScrewStep + 0.05f * Uniform(random, 0, 2);
    halfX = 0.5f * (step * static_cast<float>(count - 1)) + kScrewInset;
    halfY = kPlateWidth * 0.5f;
    const float first = -halfX + kScrewInset;
    for (int i = 0; i < count; ++i) local.push_back({first + step * i, 0.0f});
    anchor = {first + step * (Uniform(random, 0, count - 2) + 0.5f), jitter};
  }
  b.outline = Rectangle(halfX, halfY);
  const float reach = std::sqrt(halfX * halfX + halfY * halfY);
  const float span = std::max(0.0f, kBoardAreaHalfSize - kAreaMargin - reach);
  b.position = {static_cast<float>(Unit(random) * 2 - 1) * span, static_cast<float>(Unit(random) * 2 - 1) * span};
  if (near) {
    b.position = *near - (BoardToWorld(b, anchor) - b.position);
    // Pushed back inside the area when it sticks out.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 p : WorldOutline(b)) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const float edge = kBoardAreaHalfSize - kAreaMargin - 0.01f;
    b.position += glm::max(glm::vec2(0.0f), glm::vec2(-edge) - lo) - glm::max(glm::vec2(0.0f), hi - glm::vec2(edge));
  }
  b.position = glm::round(b.position * 100.0f) / 100.0f;  // readable coordinates in the file
  for (glm::vec2 p : local) plate.screws.push_back(BoardToWorld(b, p));
  BoardData grown = b;
  grown.outline = Rectangle(halfX + packing.bandGap, halfY + packing.bandGap);
  plate.padded = WorldOutline(grown);
  return plate;
}

bool InsideArea(const BoardData& board) {
  for (glm::vec2 p : WorldOutline(board))
    if (std::abs(p.x) > kBoardAreaHalfSize - kAreaMargin || std::abs(p.y) > kBoardAreaHalfSize - kAreaMargin)
      return false;
  return true;
}

// Whether `plate` fits among the plates placed so far (all in its band or below).
bool Fits(const Plate& plate, const std::vector<Plate>& placed, const Packing& packing) {
  if (!InsideArea(plate.board)) return false;
  const std::vector<glm::vec2> outline = WorldOutline(plate.board);
  for (const Plate& other : placed) {
    const bool below = other.board.sortingOrder < plate.board.sortingOrder;
    for (glm::vec2 o : other.screws) {
      // A screw this plate hides is never seen beside the plate's own screws.
      const float spacing = below && PolygonContains(outline, o) ? packing.hidden : packing.spacing;
      for (glm::vec2 s : plate.screws)
        if (glm::distance(s, o) < spacing) return false;
    }
    if (other.board.sortingOrder == plate.board.sortingOrder) {
      if (OverlapArea({plate.padded}, {other.padded}) > 0.0f) return false;
      continue;
    }
    // A plate above: each screw below is well under it or well clear of it.
    for (glm::vec2 o : other.screws) {
      const float edge = DistanceToEdges(outline, o);
      if (edge < packing.clearance) return false;
    }
  }
  return true;
}

// How many screws of the bands below the plate lies over.
int Covers(const Plate& plate, const std::vector<Plate>& placed) {
  const std::vector<glm::vec2> outline = WorldOutline(plate.board);
  int n = 0;
  for (const Plate& other : placed)
    if (other.board.sortingOrder < plate.board.sortingOrder)
      for (glm::vec2 o : other.screws) n += PolygonContains(outline, o);
  return n;
}

// An order in which every screw can be taken, each chosen at random among the free ones.
std::vector<int> FreeOrder(const solver::Puzzle& puzzle, Random& random) {
  solver::PuzzleState state = solver::Start(puzzle);
  std::vector<int> order;
  for (;;) {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(puzzle.screws.size()); ++i)
      if (!state.taken.has(i) && !solver::Covered(puzzle, state, i)) free.push_back(i);
    if (free.empty()) break;
    const int s = free[Uniform(random, 0, static_cast<int>(free.size()) - 1)];
    state.taken.add(s);
    order.push_back(s);
  }
  return order;
}

// For each screw, the first place in `order` at which it is free to be taken.
std::vector<int> FreeFrom(const solver::Puzzle& puzzle, const std::vector<int>& order) {
  std::vector<int> from(puzzle.screws.size(), -1);
  solver::PuzzleState state = solver::Start(puzzle);
  for (std::size_t k = 0; k < order.size(); ++k) {
    for (std::size_t i = 0; i < from.size(); ++i)
      if (from[i] < 0 && !solver::Covered(puzzle, state, static_cast<int>(i))) from[i] = static_cast<int>(k);
    state.taken.add(order[k]);
  }
  return from;
}

std::vector<int> Capacities(Random& random, int total, int lo, int hi) {
  std::vector<int> out;
  int left = total;
  while (left > 0) {
    if (left >= 2 && left <= hi) {
      out.push_back(left);
      break;
    }
    int c = Uniform(random, lo, hi);
    if (left - c == 1) c = c > 2 ? c - 1 : 3;
    out.push_back(c);
    left -= c;
  }
  return out;
}

// Distinct screws picked at random from `pool`, removed from it.
std::vector<int> Pick(Random& random, std::vector<int>& pool, int count) {
  std::vector<int> out;
  for (int k = 0; k < count && !pool.empty(); ++k) {
    const int at = Uniform(random, 0, static_cast<int>(pool.size()) - 1);
    out.push_back(pool[at]);
    pool.erase(pool.begin() + at);
  }
  return out;
}

}  // namespace

std::optional<LevelData> Generate(const Params& params, std::uint64_t seed) {
  Random random(seed);
  const int bands = std::clamp(params.bands, 1, 5);
  LevelData level;
  level.ishardlevel = params.hard;
  level.TimerInterval = params.timer;
  level.waitingRow = {7, std::clamp(params.openSlots, 1, 7)};

  const Packing& packing = params.dense ? kDense : kRoomy;
  // Plates, bottom band first; each band above holds a little less.
  std::vector<Plate> plates;
  int screws = 0;
  for (int k = 0; k < bands; ++k) {
    // What a band cannot hold passes to the bands above.
    double weights = 0;
    for (int j = k; j < bands; ++j) weights += 1.0 - 0.12 * j;
    const int quota = static_cast<int>(std::lround((params.screws - screws) * (1.0 - 0.12 * k) / weights));
    int inBand = 0;
    for (int attempt = 0; attempt < 8000 && inBand < quota && screws < params.screws; ++attempt) {
      const bool square = Unit(random) < params.squares;
      const int want = std::min(quota - inBand, params.screws - screws);
      const int count = square ? (want >= 4 ? 4 : 2) : std::clamp(Uniform(random, 2, 4), 2, std::max(2, want));
      // Above the bottom band a plate goes over screws below, so that it hides them.
      std::vector<glm::vec2> below;
      for (const Plate& other : plates)
        if (other.board.sortingOrder < kBandOrders[k]) below.insert(below.end(), other.screws.begin(), other.screws.end());
      const glm::vec2* near = below.empty() ? nullptr : &below[Uniform(random, 0, static_cast<int>(below.size()) - 1)];
      Plate plate = MakePlate(random, count, square, k, near, packing);
      if (!Fits(plate, plates, packing) || (near && Covers(plate, plates) == 0)) continue;
      inBand += static_cast<int>(plate.screws.size());
      screws += static_cast<int>(plate.screws.size());
      plates.push_back(std::move(plate));
    }
  }
  if (screws < 2 || screws < params.screws * 9 / 10) return std::nullopt;

  for (std::size_t p = 0; p < plates.size(); ++p) {
    BoardData& b = plates[p].board;
    b.name = fmt::format("b{}", p);
    b.color = engine::Color::FromHex(kTints[Uniform(random, 0, static_cast<int>(kTints.size()) - 1)], 0.85f);
    for (glm::vec2 at : plates[p].screws) {
      ScrewData s;
      s.name = fmt::format("s{}", level.screws.size());
      s.position = glm::round(at * 1000.0f) / 1000.0f;
      s.board = p;
      s.hole = b.holes.size();
      b.holes.push_back(WorldToBoard(b, s.position));
      level.screws.push_back(s);
    }
    level.boards.push_back(b);
  }
  for (int k = 0; k < params.glass && k < static_cast<int>(level.boards.size()); ++k)
    level.boards[Uniform(random, 0, static_cast<int>(level.boards.size()) - 1)].glass = true;

  // Boxes: the screws in an order they come free, each moved up to `window` places later.
  solver::Puzzle shape;
  std::string why;
  LevelData plain = level;
  plain.boxes = {{ScrewColor::Yellow, 2, {}}};
  if (!solver::Puzzle::FromLevel(plain, shape, why)) return std::nullopt;
  const std::vector<int> order = FreeOrder(shape, random);
  if (order.size() != level.screws.size()) return std::nullopt;
  std::vector<std::pair<double, int>> keyed;
  for (std::size_t i = 0; i < order.size(); ++i) keyed.push_back({i + Unit(random) * params.window, order[i]});
  std::sort(keyed.begin(), keyed.end());

  std::vector<ScrewColor> palette(kAllScrewColors.begin(), kAllScrewColors.end());
  std::shuffle(palette.begin(), palette.end(), random);
  palette.resize(std::clamp(params.colours, 2, kScrewColorCount));
  const std::vector<int> capacities =
      Capacities(random, screws, std::clamp(params.minCapacity, 2, 4), std::clamp(params.maxCapacity, 2, 4));
  std::size_t next = 0;
  std::optional<ScrewColor> last;
  for (int capacity : capacities) {
    ScrewColor color;
    do color = palette[Uniform(random, 0, static_cast<int>(palette.size()) - 1)];
    while (last && color == *last);
    last = color;
    BoxData box{color, capacity, {}};
    std::vector<int> members;
    for (int k = 0; k < capacity; ++k) members.push_back(keyed[next++].second);
    for (int m : members) level.screws[m].screwColor = color;
    if (capacity >= 3 && Unit(random) < params.starShare) {
      box.starSlots = {Uniform(random, 0, capacity - 1)};
      level.screws[members[Uniform(random, 0, capacity - 1)]].IsStar = true;
    }
    level.boxes.push_back(box);
  }

  // Obstacles, at most one per screw.
  std::vector<int> pool(level.screws.size());
  std::iota(pool.begin(), pool.end(), 0);
  for (int s : Pick(random, pool, params.ice)) {
    level.screws[s].Isice = true;
    level.screws[s].iceLayers = Uniform(random, 1, 3);
  }
  for (int s : Pick(random, pool, params.locks)) {
    level.screws[s].Islock = true;
    level.screws[s].DefaultLock = Unit(random) < 0.5;
  }
  for (int s : Pick(random, pool, params.bombs)) {
    level.screws[s].isBomb = true;
    level.screws[s].remainmove = Uniform(random, 6, 14);
  }
  for (int k = 0; k < params.keys; ++k) {
    const std::vector<int> pair = Pick(random, pool, 2);
    if (pair.size() < 2) break;
    level.screws[pair[0]].IsGoldenKey = true;
    level.screws[pair[0]].ScrewGoldenLock = pair[1];
  }
  // A rope ties a screw to the nearest screw of another plate that is free at some time
  // it is, in the order the boxes were drawn from; so both can go together (a screw tied
  // to one under its own plate never could), and the rope hangs short.
  const std::vector<int> freeFrom = FreeFrom(shape, order);
  std::vector<int> takenAt(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) takenAt[order[k]] = static_cast<int>(k);
  const auto together = [&](int a, int b) { return freeFrom[a] <= takenAt[b] && freeFrom[b] <= takenAt[a]; };
  for (int k = 0; k < params.ropes; ++k) {
    const std::vector<int> first = Pick(random, pool, 1);
    if (first.empty()) break;
    const ScrewData& end = level.screws[first[0]];
    auto other = pool.end();
    for (auto it = pool.begin(); it != pool.end(); ++it)
      if (level.screws[*it].board != end.board && together(first[0], *it) &&
          (other == pool.end() || glm::distance(level.screws[*it].position, end.position) <
                                      glm::distance(level.screws[*other].position, end.position)))
        other = it;
    if (other == pool.end()) break;
    level.screws[first[0]].rope = *other;
    level.screws[*other].rope = first[0];
    pool.erase(other);
  }
  return level;
}

std::string Describe(const Params& p) {
  return fmt::format(
      "screws {} bands {} colours {} boxes {}-{} stars {:.2f} window {:.1f} open {} ice {} locks {} bombs {} keys {} "
      "ropes {} glass {}{}{}",
      p.screws, p.bands, p.colours, p.minCapacity, p.maxCapacity, p.starShare, p.window, p.openSlots, p.ice, p.locks,
      p.bombs, p.keys, p.ropes, p.glass, p.hard ? " hard" : "", p.timer ? fmt::format(" timer {}", *p.timer) : "");
}

}  // namespace levelgen
