/*
 * Turns the size and offset into four corners in the body's frame and hands them to the sink as
 * one convex shape, rebuilding when the size changes.
 */
#include "platform/physics/BoxCollider2D.h"

#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/physics/ShapeSink.h"

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
  // Written as a negated test so that NaN, which fails both comparisons, is refused along with
  // zero and negative sides.
  if (!(size.x > 0.0f && size.y > 0.0f)) {
    spdlog::warn("BoxCollider2D::SetSize: size ({}, {}) of '{}' refused; give both sides a positive length",
                 size.x, size.y, gameObject().name);
    return;
  }
  size_ = size;
  RebuildFixtures();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) const {
  const glm::vec2 h = size_ * 0.5f, o = offset();
  const glm::vec2 corners[4] = {toBody.Apply(o + glm::vec2(-h.x, -h.y)), toBody.Apply(o + glm::vec2(h.x, -h.y)),
                                toBody.Apply(o + glm::vec2(h.x, h.y)), toBody.Apply(o + glm::vec2(-h.x, h.y))};
  if (!sink.AddConvex(corners))
    spdlog::warn("BoxCollider2D: '{}' is too small once scaled; make it larger than 0.005 units", gameObject().name);
}

}  // namespace engine
