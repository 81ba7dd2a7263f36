/*
 * Holds the level being edited and its undo history. Editing calls check their indices, then hand
 * a function to Change, which runs it on a copy and passes a real difference to Commit; Commit
 * files the old level for Undo and raises the revision. The helpers keep dependent data in step:
 * screw positions with their holes, indices after a removal, ropes at both ends. The lookups at
 * the end find what lies under a world point.
 */
#include "editor/LevelEdit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "puzzle/LevelGeometry.h"

namespace {

// Steps of undo kept; a step holds a whole level, so the oldest go first.
constexpr std::size_t kHistorySteps = 200;
// How far aside a duplicate lands, world units.
constexpr glm::vec2 kDuplicateOffset{0.4f, -0.4f};

// The band of drawing orders `order` is in (0 for 0-5, then one per five orders).
int BandOf(int order) { return std::clamp((order - 1) / LevelEdit::kBandOrders, 0, 4); }
// The way back from a band to an order; callers limit the band to 0-4 first.
int OrderOfBand(int band) { return LevelEdit::kFirstOrder + LevelEdit::kBandOrders * band; }

// Boards and screws share one set of names, so a name must be free among both.
bool NameTaken(const LevelData& level, const std::string& name) {
  return std::any_of(level.boards.begin(), level.boards.end(), [&](const BoardData& b) { return b.name == name; }) ||
         std::any_of(level.screws.begin(), level.screws.end(), [&](const ScrewData& s) { return s.name == name; });
}

// The first of prefix1, prefix2, ... no board or screw has.
std::string FreshName(const LevelData& level, const char* prefix) {
  // Gaps are filled: with b1 and b3 taken, the next board is b2.
  for (int n = 1;; ++n) {
    std::string name = prefix + std::to_string(n);
    if (!NameTaken(level, name)) return name;
  }
}

// Screws stand in their board's holes, wherever the board is.
void PlaceScrews(LevelData& level, std::size_t board) {
  // A screw's world position is stored, not worked out on reading, so a change to the board's
  // place, turn or size must end with this call. A screw whose hole index is out of range keeps
  // its position.
  const BoardData& b = level.boards[board];
  for (ScrewData& screw : level.screws)
    if (screw.board == board && screw.hole < b.holes.size()) screw.position = BoardToWorld(b, b.holes[screw.hole]);
}

void SetLayerOrder(LevelData& level, BoardData& board, int order) {
  // The order is stored as given and only the layer lookup is limited: order 40 stays 40 but takes
  // the layer of 25.
  board.sortingOrder = order;
  if (level.Islayer) board.physicsLayer = std::string(BoardLayerForOrder(std::clamp(order, 0, 25)));
}

// Removes a screw; what named it (a rope, a golden key) lets go, later screws move down one.
void EraseScrew(LevelData& level, std::size_t screw) {
  // Ropes and keys refer to screws by index. Erasing screw 2 clears a rope to 2 and turns a rope
  // to 5 into 4. Indices a caller holds above the erased one shift as well.
  level.screws.erase(level.screws.begin() + static_cast<std::ptrdiff_t>(screw));
  for (ScrewData& s : level.screws) {
    if (s.rope && *s.rope == screw) s.rope.reset();
    else if (s.rope && *s.rope > screw) --*s.rope;
    if (s.ScrewGoldenLock && *s.ScrewGoldenLock == screw) {
      s.ScrewGoldenLock.reset();
      s.IsGoldenKey = false;
    } else if (s.ScrewGoldenLock && *s.ScrewGoldenLock > screw) {
      --*s.ScrewGoldenLock;
    }
  }
}

// A rope is recorded on both screws, so both ends are cleared; one end alone would leave a rope to
// a free screw.
void Untie(LevelData& level, std::size_t screw) {
  if (const auto partner = level.screws[screw].rope) {
    if (*partner < level.screws.size()) level.screws[*partner].rope.reset();
    level.screws[screw].rope.reset();
  }
}

std::optional<std::size_t> HoleNear(const BoardData& board, glm::vec2 local, float reach) {
  std::optional<std::size_t> best;
  // Starts at the reach, so one comparison serves as both limit and nearest-so-far. A hole exactly
  // at the reach counts, and of equally near holes the later wins.
  float bestDistance = reach;
  for (std::size_t h = 0; h < board.holes.size(); ++h) {
    const float d = glm::length(board.holes[h] - local);
    if (d <= bestDistance) {
      best = h;
      bestDistance = d;
    }
  }
  return best;
}

// Whether a new hole at `local` fits the outline and stays off the board's other holes.
bool HoleFits(const BoardData& board, glm::vec2 local, float radius) {
  // Centres must be more than two radii apart: HoleNear includes its limit, so holes that just
  // touch are refused.
  return CircleInside(board.outline, local, radius) && !HoleNear(board, local, 2.0f * radius);
}

// Box sizes that add up to `count`: threes, with a two or a four where the count needs it.
std::vector<int> BoxSizes(int count) {
  // 7 gives 3 and 4, 8 gives 3, 3 and 2. A count of 1 must leave here, as it makes no three for
  // back() to enlarge.
  if (count < 2) return {count};
  std::vector<int> sizes(static_cast<std::size_t>(count / 3), 3);
  if (count % 3 == 1) sizes.back() = 4;
  if (count % 3 == 2) sizes.push_back(2);
  return sizes;
}

}  // namespace

LevelEdit::LevelEdit() = default;
LevelEdit::LevelEdit(LevelData level) : level_(std::move(level)) {}

template <class F>
void LevelEdit::Change(F&& change) {
  // The function works on a copy, so level_ stays whole while it runs. A change that alters
  // nothing leaves no undo step, keeps the redo list and does not raise the revision.
  LevelData next = level_;
  change(next);
  if (next != level_) Commit(std::move(next));
}

void LevelEdit::Commit(LevelData next) {
  // Within a stroke only the first change files the old level; later ones just replace level_, so
  // one Undo returns to the state before the stroke.
  if (!inStroke_ || !strokeStepTaken_) {
    undo_.push_back(std::move(level_));
    // Undo and Redo only move steps between the two lists, so this limit bounds both together.
    if (undo_.size() > kHistorySteps) undo_.erase(undo_.begin());
    strokeStepTaken_ = inStroke_;
  }
  // The undone steps led on from a level that this change has just left behind.
  redo_.clear();
  level_ = std::move(next);
  ++revision_;
}

void LevelEdit::Undo() {
  if (undo_.empty()) return;
  redo_.push_back(std::move(level_));
  level_ = std::move(undo_.back());
  undo_.pop_back();
  // Counts up here too instead of going back, so a revision number is not reused for a different
  // level.
  ++revision_;
}

void LevelEdit::Redo() {
  if (redo_.empty()) return;
  undo_.push_back(std::move(level_));
  level_ = std::move(redo_.back());
  redo_.pop_back();
  ++revision_;
}

// Brackets a run of changes such as a drag: thirty MoveBoard calls up to EndStroke make one undo
// step, and a stroke that changes nothing makes none.
void LevelEdit::BeginStroke() {
  inStroke_ = true;
  strokeStepTaken_ = false;
}

void LevelEdit::EndStroke() { inStroke_ = strokeStepTaken_ = false; }

std::size_t LevelEdit::AddBoard(const std::vector<glm::vec2>& outline, glm::vec2 at) {
  // The board is appended, so the present count is its index.
  std::size_t index = level_.boards.size();
  Change([&](LevelData& l) {
    BoardData board;
    board.name = FreshName(l, "b");
    board.outline = outline;
    board.position = at;
    const Bounds bounds = BoundsOf(WorldOutline(board));
    // Goes one band above the highest board it meets: over bands 0 and 2 it gets 3, and over band
    // 4 it stays at 4. Bounding boxes are compared, so a board can count without its outline
    // touching.
    int band = 0;
    for (const BoardData& other : l.boards)
      if (BoundsOf(WorldOutline(other)).Meets(bounds)) band = std::max(band, BandOf(other.sortingOrder) + 1);
    SetLayerOrder(l, board, OrderOfBand(std::min(band, 4)));
    l.boards.push_back(std::move(board));
  });
  return index;
}

void LevelEdit::MoveBoard(std::size_t board, glm::vec2 by) {
  if (board >= level_.boards.size()) return;
  Change([&](LevelData& l) {
    l.boards[board].position += by;
    PlaceScrews(l, board);
  });
}

// fmod keeps the sign: 350 + 20 becomes 10, and -350 - 20 becomes -10.
void LevelEdit::RotateBoard(std::size_t board, float degrees) {
  if (board >= level_.boards.size()) return;
  Change([&](LevelData& l) {
    // The file takes -360 to 360; a whole turn is no turn.
    l.boards[board].rotation = std::fmod(l.boards[board].rotation + degrees, 360.0f);
    PlaceScrews(l, board);
  });
}

void LevelEdit::ResizeBoard(std::size_t board, float factor) {
  // Written as a negated test so that NaN is refused along with zero and negative factors.
  if (board >= level_.boards.size() || !(factor > 0.0f)) return;
  Change([&](LevelData& l) {
    for (glm::vec2& p : l.boards[board].outline) p *= factor;
    for (glm::vec2& p : l.boards[board].holes) p *= factor;
    PlaceScrews(l, board);
  });
}

void LevelEdit::LayerBoard(std::size_t board, int steps) {
  if (board >= level_.boards.size()) return;
  Change([&](LevelData& l) {
    BoardData& b = l.boards[board];
    // With Islayer the order moves by whole bands and keeps its offset: 12 goes up to 17, within
    // 0-999. Otherwise it snaps to the order of the neighbouring band, within 0-4.
    if (l.Islayer)
      SetLayerOrder(l, b, std::clamp(b.sortingOrder + steps * kBandOrders, 0, 999));
    else
      SetLayerOrder(l, b, OrderOfBand(std::clamp(BandOf(b.sortingOrder) + steps, 0, 4)));
  });
}

std::size_t LevelEdit::DuplicateBoard(std::size_t board) {
  if (board >= level_.boards.size()) return board;
  const std::size_t copy = level_.boards.size();
  Change([&](LevelData& l) {
    BoardData b = l.boards[board];
    b.name = FreshName(l, "b");
    b.position += kDuplicateOffset;
    l.boards.push_back(std::move(b));
    SetLayerOrder(l, l.boards.back(), OrderOfBand(std::min(BandOf(l.boards[board].sortingOrder) + 1, 4)));
    // Counted before the loop, which appends to the same list; the twins must not be visited
    // themselves.
    const std::size_t screws = l.screws.size();
    for (std::size_t s = 0; s < screws; ++s) {
      if (l.screws[s].board != board) continue;
      // A copy, not a reference: push_back may move the list's storage.
      ScrewData twin = l.screws[s];
      twin.name = FreshName(l, "s");
      twin.board = copy;
      twin.rope.reset();  // a rope or a key names one partner; the copy starts free of both
      twin.IsGoldenKey = false;
      twin.ScrewGoldenLock.reset();
      l.screws.push_back(std::move(twin));
    }
    // Until here the twins still have the originals' positions.
    PlaceScrews(l, copy);
  });
  return copy;
}

void LevelEdit::DeleteBoard(std::size_t board) {
  if (board >= level_.boards.size()) return;
  Change([&](LevelData& l) {
    // Runs from the back, so the shift after each erase touches only indices already passed.
    for (std::size_t s = l.screws.size(); s-- > 0;)
      if (l.screws[s].board == board) EraseScrew(l, s);
    l.boards.erase(l.boards.begin() + static_cast<std::ptrdiff_t>(board));
    // Safe to renumber only now: the deleted board's own screws are gone, and those on later
    // boards follow them down by one.
    for (ScrewData& s : l.screws)
      if (s.board > board) --s.board;
  });
}

void LevelEdit::SetGlass(std::size_t board, bool glass) {
  if (board >= level_.boards.size()) return;
  Change([&](LevelData& l) { l.boards[board].glass = glass; });
}

bool LevelEdit::AddHole(std::size_t board, glm::vec2 at) {
  if (board >= level_.boards.size()) return false;
  // Holes are kept in the board's own coordinates, so they move and turn with it.
  const glm::vec2 local = WorldToBoard(level_.boards[board], at);
  if (!HoleFits(level_.boards[board], local, level_.holeRadius)) return false;
  Change([&](LevelData& l) { l.boards[board].holes.push_back(local); });
  return true;
}

std::optional<std::size_t> LevelEdit::PinScrew(glm::vec2 at, ScrewColor color) {
  const std::optional<std::size_t> board = BoardAt(at);
  if (!board) return std::nullopt;
  const BoardData& b = level_.boards[*board];
  const glm::vec2 local = WorldToBoard(b, at);
  // Within one hole radius of an existing hole the screw goes into that hole, unless one is there
  // already. Elsewhere a new hole is cut, if it fits.
  std::optional<std::size_t> hole = HoleNear(b, local, level_.holeRadius);
  if (hole) {
    for (const ScrewData& s : level_.screws)
      if (s.board == *board && s.hole == *hole) return std::nullopt;
  } else if (!HoleFits(b, local, level_.holeRadius)) {
    return std::nullopt;
  }
  const std::size_t index = level_.screws.size();
  Change([&](LevelData& l) {
    BoardData& target = l.boards[*board];
    if (!hole) {
      hole = target.holes.size();
      target.holes.push_back(local);
    }
    ScrewData screw;
    screw.name = FreshName(l, "s");
    screw.screwColor = color;
    screw.board = *board;
    screw.hole = *hole;
    // Taken from the hole, not from `at`, so a press slightly off centre still seats the screw
    // exactly.
    screw.position = BoardToWorld(target, target.holes[*hole]);
    l.screws.push_back(std::move(screw));
  });
  return index;
}

void LevelEdit::DeleteScrew(std::size_t screw) {
  if (screw >= level_.screws.size()) return;
  Change([&](LevelData& l) { EraseScrew(l, screw); });
}

void LevelEdit::SetColor(std::size_t screw, ScrewColor color) {
  if (screw >= level_.screws.size()) return;
  Change([&](LevelData& l) { l.screws[screw].screwColor = color; });
}

void LevelEdit::SetStar(std::size_t screw, bool star) {
  if (screw >= level_.screws.size()) return;
  Change([&](LevelData& l) { l.screws[screw].IsStar = star; });
}

void LevelEdit::SetIce(std::size_t screw, int layers) {
  if (screw >= level_.screws.size()) return;
  // Flag and count change together: 0 or fewer layers clears the flag and stores 0.
  Change([&](LevelData& l) {
    l.screws[screw].Isice = layers > 0;
    l.screws[screw].iceLayers = std::max(layers, 0);
  });
}

void LevelEdit::SetLock(std::size_t screw, bool locked, bool startsOpen) {
  if (screw >= level_.screws.size()) return;
  Change([&](LevelData& l) {
    l.screws[screw].Islock = locked;
    // Starting open has meaning only on a locked screw, so unlocking clears it.
    l.screws[screw].DefaultLock = locked && startsOpen;
  });
}

void LevelEdit::SetBomb(std::size_t screw, int moves) {
  if (screw >= level_.screws.size()) return;
  Change([&](LevelData& l) {
    l.screws[screw].isBomb = moves > 0;
    l.screws[screw].remainmove = std::max(moves, 0);
  });
}

void LevelEdit::SetGoldenKey(std::size_t key, std::optional<std::size_t> lock) {
  // A screw cannot be the key to itself. No lock at all is allowed and takes the key away.
  if (key >= level_.screws.size() || (lock && (*lock >= level_.screws.size() || *lock == key))) return;
  Change([&](LevelData& l) {
    l.screws[key].IsGoldenKey = lock.has_value();
    l.screws[key].ScrewGoldenLock = lock;
  });
}

void LevelEdit::Tie(std::size_t a, std::size_t b) {
  if (a >= level_.screws.size() || b >= level_.screws.size()) return;
  Change([&](LevelData& l) {
    // Old partners are released first, so ropes stay in pairs: with 1-2 and 3-4 tied, Tie(1, 3)
    // leaves 2 and 4 free. Tying a screw to itself only unties it.
    Untie(l, a);
    if (a == b) return;
    Untie(l, b);
    l.screws[a].rope = b;
    l.screws[b].rope = a;
  });
}

// Replaces the boxes with ones whose capacities add up to each colour's screws. Seven red and four
// blue give red 3, blue 4, red 4.
void LevelEdit::FitBoxes() {
  Change([](LevelData& l) {
    std::vector<ScrewColor> order;  // colours as they first pin
    std::array<int, kScrewColorCount> plain{}, stars{};
    for (const ScrewData& s : l.screws) {
      const auto c = static_cast<std::size_t>(s.screwColor);
      // Tested before the count goes up, so each colour is listed once, at its first screw.
      if (plain[c] + stars[c] == 0) order.push_back(s.screwColor);
      ++(s.IsStar ? stars : plain)[c];
    }
    std::vector<std::vector<BoxData>> perColour;
    for (ScrewColor color : order) {
      const auto c = static_cast<std::size_t>(color);
      int starsLeft = stars[c];
      std::vector<BoxData> boxes;
      for (int size : BoxSizes(plain[c] + stars[c])) {
        BoxData box{color, size, {}};
        // Stars fill the earliest slots and run on into the next box: four stars over sizes 3 and
        // 4 take slots 0, 1 and 2, then slot 0.
        for (int slot = 0; slot < size && starsLeft > 0; ++slot, --starsLeft) box.starSlots.push_back(slot);
        boxes.push_back(std::move(box));
      }
      perColour.push_back(std::move(boxes));
    }
    // One box of each colour in turn, so that no colour's boxes all come first.
    l.boxes.clear();
    for (std::size_t round = 0;; ++round) {
      bool any = false;
      for (const auto& boxes : perColour)
        if (round < boxes.size()) {
          l.boxes.push_back(boxes[round]);
          any = true;
        }
      if (!any) break;
    }
  });
}

void LevelEdit::SetBoxCapacity(std::size_t box, int capacity) {
  if (box >= level_.boxes.size()) return;
  Change([&](LevelData& l) {
    BoxData& b = l.boxes[box];
    b.capacity = std::clamp(capacity, 2, 4);
    // Slots count from 0, so cutting a box from 4 to 3 drops a star in slot 3.
    std::erase_if(b.starSlots, [&](int slot) { return slot >= b.capacity; });
  });
}

void LevelEdit::MoveBox(std::size_t box, int steps) {
  // Signed, so that a move before the first box shows as negative and is refused.
  const auto to = static_cast<std::ptrdiff_t>(box) + steps;
  if (box >= level_.boxes.size() || to < 0 || to >= static_cast<std::ptrdiff_t>(level_.boxes.size())) return;
  // Swaps the two ends and leaves those between: moving box 1 by 2 trades it with box 3.
  Change([&](LevelData& l) { std::swap(l.boxes[box], l.boxes[static_cast<std::size_t>(to)]); });
}

void LevelEdit::SetWaitingRow(int slots, int open) {
  Change([&](LevelData& l) {
    l.waitingRow.slots = std::clamp(slots, 1, 7);
    // Uses the slots already limited above: asking for 9 slots with 8 open gives 7 and 7.
    l.waitingRow.open = std::clamp(open, 1, l.waitingRow.slots);
  });
}

void LevelEdit::SetTimer(std::optional<float> seconds) {
  Change([&](LevelData& l) {
    l.TimerInterval = seconds ? std::optional<float>(std::clamp(*seconds, 10.0f, 3600.0f)) : std::nullopt;
  });
}

void LevelEdit::SetChallenge(bool on) {
  Change([&](LevelData& l) {
    l.ischellengemode = on;
    if (!on) l.freeHoles.clear();  // the file refuses free holes outside challenge mode
  });
}

void LevelEdit::AddFreeHole(glm::vec2 at) {
  // Keeps the rule SetChallenge enforces when the mode is switched off.
  if (!level_.ischellengemode) return;
  Change([&](LevelData& l) { l.freeHoles.push_back(at); });
}

void LevelEdit::DeleteFreeHole(std::size_t hole) {
  if (hole >= level_.freeHoles.size()) return;
  Change([&](LevelData& l) { l.freeHoles.erase(l.freeHoles.begin() + static_cast<std::ptrdiff_t>(hole)); });
}

std::optional<std::size_t> LevelEdit::BoardAt(glm::vec2 at) const {
  std::optional<std::size_t> top;
  for (std::size_t b = 0; b < level_.boards.size(); ++b) {
    const BoardData& board = level_.boards[b];
    // Only a strictly higher board blocks a later one, so of boards with equal order the later
    // wins. Testing the order first also spares the outline test.
    if (top && level_.boards[*top].sortingOrder > board.sortingOrder) continue;
    if (PolygonContains(WorldOutline(board), at)) top = b;
  }
  return top;
}

std::optional<std::size_t> LevelEdit::ScrewAt(glm::vec2 at) const {
  std::optional<std::size_t> top;
  for (std::size_t s = 0; s < level_.screws.size(); ++s) {
    const ScrewData& screw = level_.screws[s];
    // Screws are picked by the hole radius, and overlapping ones by their board's drawing order,
    // the later winning a tie.
    if (glm::length(screw.position - at) > level_.holeRadius) continue;
    if (!top || level_.boards[screw.board].sortingOrder >= level_.boards[level_.screws[*top].board].sortingOrder)
      top = s;
  }
  return top;
}

std::optional<std::size_t> LevelEdit::FreeHoleAt(glm::vec2 at) const {
  // Free holes have no drawing order, so the first within reach is taken.
  for (std::size_t h = 0; h < level_.freeHoles.size(); ++h)
    if (glm::length(level_.freeHoles[h] - at) <= level_.holeRadius) return h;
  return std::nullopt;
}
