#pragma once
// A rectangle collider centred on the offset, axis-aligned in the object's local space.

#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  glm::vec2 size() const { return size_; }
  // A size with a side that is not positive is refused with a log line.
  void SetSize(glm::vec2 size);

 protected:
  void BuildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
