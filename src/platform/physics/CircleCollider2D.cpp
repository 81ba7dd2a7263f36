/*
 * Supplies one circle in the body's frame, its radius scaled by a single factor so that it stays
 * round under uneven scale.
 */
#include "platform/physics/CircleCollider2D.h"

#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/physics/ShapeSink.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (!(radius > 0.0f)) {
    spdlog::warn("CircleCollider2D::SetRadius: radius {} of '{}' refused; give a positive radius", radius,
                 gameObject().name);
    return;
  }
  radius_ = radius;
  RebuildFixtures();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) const {
  const float r = radius_ * toBody.RadiusScale();
  // r is zero when the scale factor is zero; the negated test also stops a NaN.
  if (!(r > 0.0f)) {
    spdlog::warn("CircleCollider2D: '{}' is scaled to nothing; give it a non-zero scale", gameObject().name);
    return;
  }
  sink.AddCircle(toBody.Apply(offset()), r);
}

}  // namespace engine
