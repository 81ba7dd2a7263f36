#pragma once
// What the input module reports about one pointer event, and the keys the user interface
// listens to. Screen points are drawable pixels from the top-left corner, y down, as the
// Camera uses them.

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

// The mouse, or one finger (SDL's finger id).
using PointerId = std::int64_t;
inline constexpr PointerId kMousePointer = -1;

struct PointerEvent {
  PointerId pointerId = kMousePointer;
  glm::vec2 position{0.0f};       // screen pixels
  glm::vec2 pressPosition{0.0f};  // where this pointer went down (its position when not pressed)
  glm::vec2 delta{0.0f};          // screen pixels since this pointer's previous event
  glm::vec3 worldPosition{0.0f};  // through the main camera at z 0 (the screen point without one)
  glm::vec2 scrollDelta{0.0f};    // wheel steps; y is positive when the wheel turns away from the user
};

// Keys that editing text needs, and the back key (Esc on the desktop, back on Android).
enum class Key { Backspace, Enter, Back };

}  // namespace engine
