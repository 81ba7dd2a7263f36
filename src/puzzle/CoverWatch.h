#pragma once
// Keeps every screw's mark (MarkInView) in step with whether a board covers the screw, at
// no cost while nothing moves: each frame it asks the main physics world where shapes
// appeared, moved or went since it last looked (a swinging or falling board, a board
// broken or removed, a screw lifted), and has only the marks of the screws there look
// again. Put one on the level's root.

#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace engine {
class Collider2D;
}
class MarkInView;

class CoverWatch : public engine::Component {
 protected:
  void LateUpdate() override;

 private:
  std::uint64_t seen_ = 0;  // the world's shapeChanges() when last looked
  std::vector<engine::Collider2D*> hits_;
  std::vector<MarkInView*> due_;
};
