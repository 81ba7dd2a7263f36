#pragma once
// One level as its file describes it: plain values, no scene objects. The level templates
// turn it into boards, screws and boxes; assets/levels/README.md is the file format.
//
// Coordinates are world units with the origin at the centre of the board area, x to the
// right and y up. The board area spans kBoardAreaHalfSize either way (about 9 by 9 units,
// the 720-1640 px band of the 1080 x 1920 reference screen). Rotations are degrees,
// counter-clockwise.
//
// A LevelData that LoadLevelFile or ParseLevel returned has passed every check of the
// loader, so its indices are in range and its names are unique.

#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "puzzle/ScrewColor.h"

// Half the side of the square board area; every board corner and free hole lies inside.
inline constexpr float kBoardAreaHalfSize = 4.5f;
// Radius of a hole when the level does not set `holeRadius`.
inline constexpr float kDefaultHoleRadius = 0.3f;
// A screw stands in a hole when its centre is at most this far from the hole's centre;
// the hole booster uses the same distance to line a board hole up with a free hole.
inline constexpr float kHoleAlignDistance = 0.02f;
// A board covers a screw when it comes this close to the screw's centre and is drawn at
// or above the screw's head.
inline constexpr float kScrewCoverRadius = 0.11f;
// A screw's head is drawn this many orders above the board it pins (the board's holes
// too); a board must be drawn at least this high above another to cover its screws.
inline constexpr int kScrewHeadOrderAboveBoard = 1;

// The physics layer of a board whose layers are not authored by hand: each band of five
// sorting orders has its own layer, so boards collide only with boards of their band.
// Orders outside 0..25 have no band and give "".
constexpr std::string_view BoardLayerForOrder(int sortingOrder) {
  if (sortingOrder < 0 || sortingOrder > 25) return {};
  if (sortingOrder <= 5) return "Board_1";
  if (sortingOrder <= 10) return "Board_2";
  if (sortingOrder <= 15) return "Board_3";
  if (sortingOrder <= 20) return "Board_4";
  return "Board_5";
}

// One box, in serving order.
struct BoxData {
  ScrewColor screwColor = ScrewColor::Yellow;
  int capacity = 3;            // number of slots
  std::vector<int> starSlots;  // indices of the slots tagged "Star", ascending
  bool operator==(const BoxData&) const = default;
};

// The row of waiting slots under the boxes.
struct WaitingRowData {
  int slots = 7;  // slots drawn
  int open = 5;   // the first `open` slots are usable at start; the rest wait for the hole booster
  bool operator==(const WaitingRowData&) const = default;
};

// One board (plate). Outline and holes are in the board's own frame: a point p of the
// board lies in the world at position + p rotated by `rotation` degrees.
struct BoardData {
  std::string name;
  std::vector<glm::vec2> outline;  // a simple polygon, counter-clockwise
  glm::vec2 position{0.0f};
  float rotation = 0.0f;
  int sortingOrder = 0;  // drawing order of the plate; higher is drawn on top
  engine::Color color = engine::Color::FromHex(0xC8A27A, 0.85f);
  // Every hole of the board, including one under each screw that pins it.
  std::vector<glm::vec2> holes;
  bool glass = false;  // drawn as glass; bursts into particles when destroyed
  // Set exactly when the level's `Islayer` is: one of "Board", "Board_1" ... "Board_5".
  std::optional<std::string> physicsLayer;
  bool operator==(const BoardData&) const = default;
};

// One screw. Field names follow the screw component, so a template can copy them over.
struct ScrewData {
  std::string name;  // unique among the level's screws and boards
  ScrewColor screwColor = ScrewColor::Yellow;
  glm::vec2 position{0.0f};  // world position
  std::size_t board = 0;     // index into LevelData::boards of the board it pins
  std::size_t hole = 0;      // index into that board's holes of the hole it stands in
  bool IsStar = false;
  bool Isice = false;
  int iceLayers = 0;  // ice layers left; 1 or more exactly when Isice
  bool Islock = false;
  bool DefaultLock = false;  // the lock's state before its first toggle at start
  bool isBomb = false;
  int remainmove = 0;  // moves before the bomb goes off; 1 or more exactly when isBomb
  bool IsGoldenKey = false;
  std::optional<std::size_t> ScrewGoldenLock;  // index of the screw this key unlocks; set exactly when IsGoldenKey
  // Index of the screw tied to this one. Partners name each other, so each rope appears
  // twice; build it once, from the partner with the lower index.
  std::optional<std::size_t> rope;
  bool operator==(const ScrewData&) const = default;
};

struct LevelData {
  bool ishardlevel = false;               // shows the hard-level banner
  bool Islayer = false;                   // board physics layers are authored (BoardData::physicsLayer)
  bool ischellengemode = false;           // challenge mode: screws are pulled out and parked in free holes
  std::optional<float> TimerInterval;     // seconds of the level's countdown; none = untimed
  float holeRadius = kDefaultHoleRadius;  // every board hole and free hole
  WaitingRowData waitingRow;
  std::vector<BoxData> boxes;     // in serving order
  std::vector<BoardData> boards;  // in file order; drawing order comes from sortingOrder
  std::vector<ScrewData> screws;
  std::vector<glm::vec2> freeHoles;  // world positions; challenge mode only
  bool operator==(const LevelData&) const = default;
};
