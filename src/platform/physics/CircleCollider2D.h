#pragma once
// A circle collider; the radius grows with the larger of the transform's x and y scale.

#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  // A radius that is not positive is refused with a log line.
  void SetRadius(float radius);

 protected:
  void BuildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
