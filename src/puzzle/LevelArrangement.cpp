#include "puzzle/LevelArrangement.h"

#include <algorithm>

namespace {

constexpr float kBoardMargin = 0.2f;     // kept clear around the boards
constexpr float kBoxHalfHeight = 0.75f;  // a box with its lid, as drawn
constexpr float kBoxWidthPerSlot = 0.78f * 1.35f;
constexpr float kBoxEnds = 0.4f * 1.35f;
constexpr float kBoxToHoles = 0.45f;     // between the boxes' bottom and the holes' top
constexpr float kHolesToBoards = 0.45f;  // between the holes' bottom and the board area
constexpr float kColumnGap = 0.5f;       // between the boards and the column beside them
constexpr float kTopPad = 0.1f;
constexpr float kDoubleBoxX = 2.6f;  // the two boxes of double-box mode stand either side of the row's middle
constexpr float kNextBoxX = 5.8f;    // partly out of view
constexpr float kOffscreen = 9.5f;

struct Rows {
  float halfWidth = 0.0f;
  float height = 0.0f;      // from the top of the boxes to the bottom of the holes; 0: no rows
  float holesBelow = 0.0f;  // from the box row's centre down to the holes' centre
};

// A level without boxes (challenge mode) has no rows at all.
Rows MeasureRows(const LevelArrangementInput& in) {
  if (in.widestBox <= 0) return {};
  const float boxHalf = 0.5f * (kBoxWidthPerSlot * static_cast<float>(in.widestBox) + kBoxEnds);
  const float holesHalf =
      in.waitingSlots > 0 ? 0.5f * (kWaitingHoleSpacing * static_cast<float>(in.waitingSlots - 1) + kWaitingHoleSize)
                          : 0.0f;
  const float holesBelow = kBoxHalfHeight + kBoxToHoles + 0.5f * kWaitingHoleSize;
  const float height = in.waitingSlots > 0 ? holesBelow + kBoxHalfHeight + 0.5f * kWaitingHoleSize : 2.0f * kBoxHalfHeight;
  return {std::max(kDoubleBoxX + boxHalf, holesHalf) + 0.1f, height, holesBelow};
}

void PlaceBoxes(LevelArrangement& a, glm::vec2 box, float doneDirection) {
  a.pickUp = box;
  a.waiting = box + glm::vec2(kNextBoxX, 0.0f);
  a.generate = box + glm::vec2(kOffscreen, 0.0f);
  a.done = box + (doneDirection < 0.0f ? glm::vec2(-kOffscreen, 0.0f) : glm::vec2(0.0f, kOffscreen));
  a.double1 = box - glm::vec2(kDoubleBoxX, 0.0f);
  a.double2 = box + glm::vec2(kDoubleBoxX, 0.0f);
}

float Fit(glm::vec2 room, glm::vec2 size) { return std::min(room.x / size.x, room.y / size.y); }

// The rows over the boards; done boxes leave to the left. Height the level cannot use
// (its width decides its size) is shared out evenly: over the box row, under each row and
// under the boards, so no band of it is left empty on a tall phone.
LevelArrangement Stacked(const LevelArrangementInput& in, const Rows& rows, glm::vec2 lo, glm::vec2 hi, float& scale) {
  const bool boxes = rows.height > 0.0f, holes = boxes && in.waitingSlots > 0;
  const float halfWidth = std::max(0.5f * (hi.x - lo.x), rows.halfWidth);
  const float cx = 0.5f * (lo.x + hi.x);
  const float stacked = (hi.y - lo.y) + (boxes ? kHolesToBoards + rows.height : 0.0f) + kTopPad;
  scale = Fit(in.room, {2.0f * halfWidth, stacked});
  const int gaps = 2 + (boxes ? 1 : 0) + (holes ? 1 : 0);
  const float share = std::max(in.room.y / scale - stacked, 0.0f) / static_cast<float>(gaps);
  LevelArrangement a;
  float top = hi.y;  // of what stands over the boards
  if (boxes) {
    const float holesY = hi.y + kHolesToBoards + share + 0.5f * kWaitingHoleSize;
    const float boxY = holes ? holesY + rows.holesBelow + share : hi.y + kHolesToBoards + share + kBoxHalfHeight;
    a.waitingRow = {cx, holesY};
    top = boxY + kBoxHalfHeight;
  }
  PlaceBoxes(a, {cx, top - kBoxHalfHeight}, -1.0f);
  a.min = {cx - halfWidth, lo.y - share};
  a.max = {cx + halfWidth, top + kTopPad + share};
  return a;
}

// The rows in a column right of the boards, level with their top; done boxes leave upwards.
LevelArrangement Beside(const LevelArrangementInput& in, const Rows& rows, glm::vec2 lo, glm::vec2 hi, float& scale) {
  const float top = std::max(hi.y, lo.y + rows.height) + kTopPad;
  const float columnX = hi.x + kColumnGap + rows.halfWidth;
  scale = Fit(in.room, {columnX + rows.halfWidth - lo.x, top - lo.y});
  LevelArrangement a;
  a.beside = true;
  const float boxY = top - kTopPad - kBoxHalfHeight;
  PlaceBoxes(a, {columnX, boxY}, 1.0f);
  a.waitingRow = {columnX, boxY - rows.holesBelow};
  a.min = lo;
  a.max = {columnX + rows.halfWidth, top};
  return a;
}

}  // namespace

LevelArrangement ArrangeLevel(const LevelArrangementInput& in) {
  const Rows rows = MeasureRows(in);
  const glm::vec2 lo = in.boardsMin - kBoardMargin, hi = in.boardsMax + kBoardMargin;
  float stackedScale = 0.0f, besideScale = 0.0f;
  LevelArrangement stacked = Stacked(in, rows, lo, hi, stackedScale);
  LevelArrangement beside = Beside(in, rows, lo, hi, besideScale);
  return besideScale > stackedScale ? beside : stacked;
}
