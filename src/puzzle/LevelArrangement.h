#pragma once
// Where a level's box row and waiting row stand around its boards, for the room the HUD
// leaves on screen: stacked over the boards (a portrait phone) or in a column beside them
// (landscape and squarish windows), whichever shows the level larger. The rows stay at
// the top of the room; on a screen taller than the level needs (its width decides its
// size), the extra height is shared out between the rows, the boards and the bars. A level
// with no boxes (challenge mode) has no rows: its boards take the room. Pure; callable anywhere.

#include <glm/glm.hpp>

struct LevelArrangementInput {
  glm::vec2 boardsMin{0.0f}, boardsMax{0.0f};  // the boards' world bounds at the start
  int waitingSlots = 0;                        // holes of the waiting row (0: none)
  int widestBox = 3;                           // the most slots of any of the level's boxes (0: no boxes)
  glm::vec2 room{1080.0f, 1400.0f};            // the room on screen, in pixels
};

struct LevelArrangement {
  bool beside = false;  // the rows stand in a column right of the boards
  glm::vec2 pickUp{0.0f};    // the current box
  glm::vec2 waiting{0.0f};   // the next box, partly out of view
  glm::vec2 generate{0.0f};  // where a new box comes from, out of view
  glm::vec2 done{0.0f};      // where a filled box leaves to, out of view
  glm::vec2 double1{0.0f}, double2{0.0f};
  glm::vec2 waitingRow{0.0f};  // the middle of the waiting row's holes
  // What the camera fits into the room: the boards, the current box and the waiting row.
  glm::vec2 min{0.0f}, max{0.0f};
};

inline constexpr float kWaitingHoleSpacing = 0.95f;
inline constexpr float kWaitingHoleSize = 0.72f;

LevelArrangement ArrangeLevel(const LevelArrangementInput& in);
