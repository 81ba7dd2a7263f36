#pragma once
// Which object of the world a press lands on.

#include <glm/glm.hpp>

namespace engine {

class Collider2D;

// The topmost collider of the main physics world whose shape contains the world point.
// Topmost as the renderer draws: by the SpriteRenderer on the collider's object, else on
// its first child (sorting layer, then order, then depth, then creation); a collider with
// neither lies beneath every drawn one, and among those the nearest (smaller z) wins.
// Null when nothing is there or there is no physics world. The pointer is valid until
// the end of the frame.
Collider2D* TopmostColliderAt(glm::vec2 world);

}  // namespace engine
