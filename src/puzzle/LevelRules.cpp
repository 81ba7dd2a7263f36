#include "puzzle/LevelRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/physics/ConvexSplit.h"
#include "puzzle/LevelGeometry.h"

namespace {

// Boards sharing less than this area (square units) only touch.
constexpr float kMinOverlapArea = 1e-3f;

std::string ScrewPath(std::size_t i) { return fmt::format("screws[{}]", i); }
std::string BoardPath(std::size_t i) { return fmt::format("boards[{}]", i); }

// Walks the screws in file order, so when two conflict the later one is blamed. Authored holes
// stay as they are; a board without them gets one hole appended per screw. A fault leaves the
// level half settled, with holes set only for the screws before it.
std::optional<LevelFault> PlaceScrews(ParsedLevel& parsed) {
  LevelData& level = parsed.level;
  std::vector<std::vector<glm::vec2>> outlines;
  for (const BoardData& board : level.boards) outlines.push_back(WorldOutline(board));
  // Which screw stands in each authored hole.
  std::vector<std::vector<std::optional<std::size_t>>> taken(level.boards.size());
  for (std::size_t b = 0; b < level.boards.size(); ++b) taken[b].resize(level.boards[b].holes.size());

  const float r = level.holeRadius;
  for (std::size_t i = 0; i < level.screws.size(); ++i) {
    ScrewData& screw = level.screws[i];
    BoardData& board = level.boards[screw.board];
    const std::string at = ScrewPath(i) + ".position";
    // The whole hole must fit, so a screw whose centre is inside the outline but nearer to the
    // edge than r is refused.
    if (!CircleInside(outlines[screw.board], screw.position, r))
      return LevelFault{at, fmt::format("lies outside board {} (the hole under a screw, radius {}, must fit "
                                        "inside the board's outline)",
                                        Quoted(board.name), r)};
    if (parsed.holesGiven[screw.board]) {
      bool placed = false;
      // The first hole in list order within reach is taken, not the nearest one.
      for (std::size_t h = 0; h < board.holes.size() && !placed; ++h) {
        if (glm::distance(BoardToWorld(board, board.holes[h]), screw.position) > kHoleAlignDistance) continue;
        if (auto other = taken[screw.board][h])
          return LevelFault{at, fmt::format("stands in the same hole as {}", ScrewPath(*other))};
        taken[screw.board][h] = i;
        screw.hole = h;
        placed = true;
      }
      if (!placed)
        return LevelFault{at, fmt::format("is on none of the holes of board {} (a screw must be within {} of a "
                                          "hole's centre)",
                                          Quoted(board.name), kHoleAlignDistance)};
      continue;
    }
    // Two holes of radius r overlap when their centres are closer than 2r. With r = 0.3 the limit
    // is 0.6 less the slack, which lets screws that just touch pass despite rounding.
    for (std::size_t k = 0; k < i; ++k)
      if (level.screws[k].board == screw.board &&
          glm::distance(level.screws[k].position, screw.position) < 2 * r - kGeometrySlack)
        return LevelFault{at, fmt::format("overlaps {} on board {}", ScrewPath(k), Quoted(board.name))};
    // Taken before the push, the size is the index the new hole will have: 0 for the board's first
    // screw, 1 for its second.
    screw.hole = board.holes.size();
    board.holes.push_back(WorldToBoard(board, screw.position));
  }
  return std::nullopt;
}

std::optional<LevelFault> CheckPinned(const LevelData& level) {
  std::vector<bool> pinned(level.boards.size(), false);
  for (const ScrewData& screw : level.screws) pinned[screw.board] = true;
  for (std::size_t b = 0; b < level.boards.size(); ++b)
    if (!pinned[b]) return LevelFault{BoardPath(b), "no screw pins this board, so it would fall at the start"};
  return std::nullopt;
}

// Overlapping boards on one physics layer would push each other apart, and a board drawn
// less than two orders above another ties with that board's screws and holes.
std::optional<LevelFault> CheckOverlaps(const LevelData& level) {
  std::vector<std::vector<std::vector<glm::vec2>>> pieces;
  for (const BoardData& board : level.boards) {
    std::vector<std::vector<glm::vec2>> world;
    for (const auto& piece : engine::SplitIntoConvex(board.outline).pieces) {
      std::vector<glm::vec2>& out = world.emplace_back();
      for (glm::vec2 p : piece) out.push_back(BoardToWorld(board, p));
    }
    pieces.push_back(std::move(world));
  }
  // With Islayer set, physicsLayer is read without a check, so each board must have one by now.
  // Otherwise the layer follows from sortingOrder: orders 3 and 5 share the band 0-5, while 5 and
  // 6 fall in different bands.
  const auto layerOf = [&](const BoardData& board) {
    return level.Islayer ? *board.physicsLayer : std::string(BoardLayerForOrder(board.sortingOrder));
  };
  std::vector<Bounds> bounds;
  for (const auto& world : pieces) {
    std::vector<glm::vec2> all;
    for (const auto& piece : world) all.insert(all.end(), piece.begin(), piece.end());
    bounds.push_back(BoundsOf(all));
  }
  // Pairs in the same order as a plain double loop, so the same pair is reported.
  const BoundsGrid grid(bounds);
  // Passing b keeps the search to boards listed before b, so a pair is looked at once and the
  // later board is the one reported.
  for (std::size_t b = 0; b < level.boards.size(); ++b)
    for (std::size_t a : grid.Meeting(bounds[b], b)) {
      const BoardData& lower = level.boards[a];
      const BoardData& upper = level.boards[b];
      const bool sameLayer = layerOf(lower) == layerOf(upper);
      // Lower and upper go by list index, not by drawing order, hence the absolute difference. If
      // heads are drawn 1 order above their board, orders 4 and 5 are close and 4 and 6 are not.
      const bool close = std::abs(lower.sortingOrder - upper.sortingOrder) <= kScrewHeadOrderAboveBoard;
      // Only the area can tell a pair that would be a fault from one that just touches.
      if ((!sameLayer && !close) || OverlapArea(pieces[a], pieces[b]) < kMinOverlapArea) continue;
      if (sameLayer) {
        const std::string field = level.Islayer ? "physicsLayer" : "sortingOrder";
        return LevelFault{BoardPath(b) + "." + field,
                          fmt::format("overlaps board {} on the same physics layer {}; overlapping boards need "
                                      "different layers{}",
                                      Quoted(lower.name), layerOf(upper),
                                      level.Islayer ? ""
                                                    : " (sortingOrders in different bands 0-5, 6-10, 11-15, "
                                                      "16-20, 21-25)")};
      }
      return LevelFault{BoardPath(b) + ".sortingOrder",
                        fmt::format("overlaps board {} (sortingOrder {}); overlapping boards need sortingOrders "
                                    "at least {} apart, as a board's screws are drawn {} above it",
                                    Quoted(lower.name), lower.sortingOrder, kScrewHeadOrderAboveBoard + 1,
                                    kScrewHeadOrderAboveBoard)};
    }
  return std::nullopt;
}

std::optional<LevelFault> CheckColourTotals(const LevelData& level) {
  struct Count {
    int plainScrews = 0, starScrews = 0, plainSlots = 0, starSlots = 0, boxes = 0;
    std::optional<std::size_t> firstScrew;
  };
  std::array<Count, kScrewColorCount> counts{};
  const auto countOf = [&](ScrewColor c) -> Count& { return counts[static_cast<std::size_t>(c)]; };
  for (std::size_t i = 0; i < level.screws.size(); ++i) {
    Count& c = countOf(level.screws[i].screwColor);
    (level.screws[i].IsStar ? c.starScrews : c.plainScrews) += 1;
    if (!c.firstScrew) c.firstScrew = i;
  }
  for (const BoxData& box : level.boxes) {
    Count& c = countOf(box.screwColor);
    c.starSlots += static_cast<int>(box.starSlots.size());
    // Capacity counts star slots too: a box of capacity 3 with one star slot adds 1 star slot and
    // 2 plain ones.
    c.plainSlots += box.capacity - static_cast<int>(box.starSlots.size());
    c.boxes += 1;
  }
  for (ScrewColor color : kAllScrewColors) {
    const Count& c = countOf(color);
    const std::string_view name = ScrewColorName(color);
    // Tested before the totals so that the fault can point at a screw. A colour with neither
    // screws nor boxes passes everything, as its counts are all 0.
    if (c.boxes == 0 && c.firstScrew)
      return LevelFault{ScrewPath(*c.firstScrew) + ".screwColor", fmt::format("no box takes {} screws", name)};
    if (c.plainSlots != c.plainScrews)
      return LevelFault{"boxes", fmt::format("the {} boxes have {} plain slots but the level has {} plain {} screws; "
                                             "each colour's screws must exactly fill its boxes",
                                             name, c.plainSlots, c.plainScrews, name)};
    if (c.starSlots != c.starScrews)
      return LevelFault{"boxes", fmt::format("the {} boxes have {} star slots but the level has {} {} star screws; "
                                             "star screws must exactly fill the star slots",
                                             name, c.starSlots, c.starScrews, name)};
  }
  return std::nullopt;
}

// Whether each screw is covered at the start: a board drawn at or above its head comes
// within kScrewCoverRadius of it.
std::vector<bool> CoveredAtStart(const LevelData& level) {
  std::vector<std::vector<glm::vec2>> outlines;
  std::vector<Bounds> bounds;
  for (const BoardData& board : level.boards) {
    outlines.push_back(WorldOutline(board));
    bounds.push_back(BoundsOf(outlines.back()));
  }
  const BoundsGrid grid(bounds);
  std::vector<bool> covered(level.screws.size(), false);
  const glm::vec2 reach(kScrewCoverRadius);
  for (std::size_t i = 0; i < level.screws.size(); ++i) {
    const ScrewData& screw = level.screws[i];
    const int head = level.boards[screw.board].sortingOrder + kScrewHeadOrderAboveBoard;
    for (std::size_t b : grid.Meeting({screw.position - reach, screw.position + reach}, level.boards.size()))
      if (level.boards[b].sortingOrder >= head && PolygonNear(outlines[b], screw.position, kScrewCoverRadius)) {
        covered[i] = true;
        break;
      }
  }
  return covered;
}

std::vector<bool> GoldenLocked(const LevelData& level) {
  std::vector<bool> locked(level.screws.size(), false);
  for (const ScrewData& screw : level.screws)
    if (screw.ScrewGoldenLock) locked[*screw.ScrewGoldenLock] = true;
  return locked;
}

// A rope ties its ends only outside challenge mode, where screws are pulled out one by one.
std::optional<std::size_t> TiedTo(const LevelData& level, std::size_t screw) {
  return level.ischellengemode ? std::nullopt : level.screws[screw].rope;
}

// A rope lifts both its ends in one tap, so a screw waits for whatever its partner waits
// for. A key is freed only once the screw it opens is; keys that wait on each other in a
// ring, through their locks and ropes, are never freed. The ring is reported at its first
// key in file order.
std::optional<LevelFault> CheckGoldenLocks(const LevelData& level) {
  const std::size_t n = level.screws.size();
  // The screws whose keys each screw waits for: its own golden lock's, and its partner's.
  std::vector<std::vector<std::size_t>> waitsFor(n);
  for (std::size_t key = 0; key < n; ++key) {
    const auto target = level.screws[key].ScrewGoldenLock;
    if (!target) continue;
    waitsFor[*target].push_back(key);
    if (const auto partner = TiedTo(level, *target)) waitsFor[*partner].push_back(key);
  }
  for (std::size_t key = 0; key < n; ++key) {
    const auto target = level.screws[key].ScrewGoldenLock;
    if (!target) continue;
    // Does the key's screw (or its partner) wait, lock by lock, on the key itself?
    std::vector<bool> seen(n, false);
    std::vector<std::size_t> open = waitsFor[key];
    if (const auto partner = TiedTo(level, key)) {
      if (*partner == *target)
        return LevelFault{ScrewPath(key) + ".ScrewGoldenLock",
                          fmt::format("this key opens {}, the screw its rope ties it to; the rope lifts both or "
                                      "neither, and the locked one cannot go before the key",
                                      Quoted(level.screws[*target].name))};
      open.insert(open.end(), waitsFor[*partner].begin(), waitsFor[*partner].end());
    }
    while (!open.empty()) {
      const std::size_t s = open.back();
      open.pop_back();
      if (s == key)
        return LevelFault{ScrewPath(key) + ".ScrewGoldenLock",
                          "this key's screw is held by a golden lock whose key is held in turn, in a ring back to "
                          "this key (ropes lift both their ends or neither), so none of them can ever be opened"};
      if (seen[s]) continue;
      seen[s] = true;
      open.insert(open.end(), waitsFor[s].begin(), waitsFor[s].end());
    }
  }
  return std::nullopt;
}

// Moves that must pass before a screw's own gates can all be open: its ice breaks one layer
// a move; a lock closed at the start, a golden lock or a board above it takes one at least.
int MovesBeforeFree(const ScrewData& screw, bool covered, bool goldenLocked) {
  const int ice = screw.Isice ? screw.iceLayers : 0;
  const bool shut = covered || goldenLocked || (screw.Islock && !screw.DefaultLock);
  return std::max(ice, shut ? 1 : 0);
}

// A bomb is defused only by taking its screw, and it counts every move while it is
// uncovered. A screw whose ice outlasts its own bomb, or an uncovered bomb whose screw (with
// its rope partner) cannot be free before the bomb goes off, loses every play of the level.
std::optional<LevelFault> CheckBombsInTime(const LevelData& level, const std::vector<bool>& covered,
                                           const std::vector<bool>& goldenLocked) {
  for (std::size_t b = 0; b < level.screws.size(); ++b) {
    const ScrewData& bomb = level.screws[b];
    if (!bomb.isBomb) continue;
    const int m = bomb.remainmove;
    // Ice and bomb on one screw thaw and count together, covered or not.
    const int own = covered[b] ? (bomb.Isice ? bomb.iceLayers : 0) : MovesBeforeFree(bomb, false, goldenLocked[b]);
    if (own >= m)
      return LevelFault{ScrewPath(b) + ".remainmove",
                        fmt::format("the bomb goes off on move {} but its screw cannot be taken before move {} "
                                    "(its ice breaks one layer a move; a closed or golden lock takes a move "
                                    "to open)",
                                    m, own + 1)};
    const auto partner = TiedTo(level, b);
    if (covered[b] || !partner) continue;
    const int tied = MovesBeforeFree(level.screws[*partner], covered[*partner], goldenLocked[*partner]);
    if (tied >= m)
      return LevelFault{ScrewPath(b) + ".rope",
                        fmt::format("the bomb goes off on move {} but the rope lifts its screw only together "
                                    "with {}, which cannot be taken before move {}",
                                    m, Quoted(level.screws[*partner].name), tied + 1)};
  }
  return std::nullopt;
}

// Two uncovered locks toggle together on every move; tied by a rope, one open while the
// other is closed, they are never open at once and the rope never goes.
std::optional<LevelFault> CheckRopedLocks(const LevelData& level, const std::vector<bool>& covered) {
  for (std::size_t i = 0; i < level.screws.size(); ++i) {
    const auto partner = TiedTo(level, i);
    if (!partner || *partner < i) continue;
    const ScrewData& a = level.screws[i];
    const ScrewData& b = level.screws[*partner];
    if (a.Islock && b.Islock && !covered[i] && !covered[*partner] && a.DefaultLock != b.DefaultLock)
      return LevelFault{ScrewPath(i) + ".rope",
                        fmt::format("ties this lock to the lock of {}, which starts in the other state; both "
                                    "toggle on every move, so they are never open together",
                                    Quoted(b.name))};
  }
  return std::nullopt;
}

std::optional<LevelFault> CheckObstacles(const LevelData& level) {
  const std::vector<bool> covered = CoveredAtStart(level);
  const std::vector<bool> goldenLocked = GoldenLocked(level);
  if (auto fault = CheckBombsInTime(level, covered, goldenLocked)) return fault;
  return CheckRopedLocks(level, covered);
}

// Each free hole takes one screw, so a level never needs more of them than it has screws;
// one over a screw's own hole would take a second screw where the first already stands.
std::optional<LevelFault> CheckFreeHoles(const LevelData& level) {
  if (level.freeHoles.size() > level.screws.size())
    return LevelFault{"freeHoles", fmt::format("has {} free holes but the level has {} screws; each free hole "
                                               "takes one screw, so more than {} are never needed",
                                               level.freeHoles.size(), level.screws.size(), level.screws.size())};
  for (std::size_t h = 0; h < level.freeHoles.size(); ++h)
    for (std::size_t i = 0; i < level.screws.size(); ++i)
      if (glm::distance(level.freeHoles[h], level.screws[i].position) < 2 * level.holeRadius - kGeometrySlack)
        return LevelFault{fmt::format("freeHoles[{}]", h),
                          fmt::format("overlaps the hole {} stands in ({})", Quoted(level.screws[i].name),
                                      ScrewPath(i))};
  return std::nullopt;
}

std::optional<LevelFault> CheckSomeScrewTappable(const LevelData& level) {
  const std::vector<bool> covered = CoveredAtStart(level);
  const std::vector<bool> goldenLocked = GoldenLocked(level);
  for (std::size_t i = 0; i < level.screws.size(); ++i) {
    const ScrewData& screw = level.screws[i];
    // An authored DefaultLock of false is closed after the lock's first toggle.
    if (!covered[i] && !screw.Isice && !goldenLocked[i] && !(screw.Islock && !screw.DefaultLock)) return std::nullopt;
  }
  return LevelFault{"screws",
                    "no screw can be tapped at the start: each is covered by a board drawn above it, "
                    "frozen, or locked"};
}

}  // namespace

std::optional<LevelFault> SettleLevel(ParsedLevel& parsed) {
  if (auto fault = PlaceScrews(parsed)) return fault;
  const LevelData& level = parsed.level;
  for (auto check : {CheckPinned, CheckOverlaps, CheckColourTotals, CheckGoldenLocks, CheckObstacles, CheckFreeHoles,
                     CheckSomeScrewTappable})
    if (auto fault = check(level)) return fault;
  return std::nullopt;
}
