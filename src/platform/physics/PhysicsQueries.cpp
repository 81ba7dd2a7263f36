// The query half of PhysicsWorld: overlaps and ray casts against the last stepped state.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Farthest a ray of unlimited length looks.
constexpr float kLongestRay = 1e5f;

// Reads the object's layer as it is now, not the collider's filter snapshot. A layer outside 0 to
// 31 has no bit and matches no mask.
bool Wanted(const b2Fixture& f, const Collider2D& c, LayerBits mask, bool hitTriggers) {
  return (mask & LayerBit(c.gameObject().layer)) != 0 && (hitTriggers || !f.IsSensor());
}

// A collider may own several fixtures, and Box2D reports each one; this keeps it from being listed
// twice.
bool Contains(const std::vector<Collider2D*>& list, const Collider2D* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// Exact shape test: the distance from the centre to the shape's core, without the skin
// Box2D keeps around polygons and edges for contacts.
bool CircleTouches(const b2Fixture& f, b2Vec2 center, float radius) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  const b2Shape* shape = f.GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* circle = static_cast<const b2CircleShape*>(shape);
    const float reach = radius + circle->m_radius;
    // Squares are compared to avoid a root: radii 0.5 and 1 reach 1.5, so centres 1.4 apart touch
    // (1.96 against 2.25).
    return b2DistanceSquared(b2Mul(xf, circle->m_p), center) <= reach * reach;
  }
  b2DistanceInput in;
  in.proxyA.Set(shape, 0);
  in.proxyA.m_radius = 0.0f;
  // The circle goes in as a bare point, already in world space, which is why its transform is the
  // identity. The radius is applied to the result instead.
  in.proxyB.Set(&center, 1, 0.0f);
  in.transformA = xf;
  in.transformB.SetIdentity();
  in.useRadii = false;
  b2SimplexCache cache;
  // A zero count tells b2Distance that there is no earlier simplex to start from; the rest of the
  // cache is not filled in.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  // A centre inside a polygon has distance 0, so it passes even with radius 0.
  return out.distance <= radius;
}

// Box2D reports fixtures whose broad-phase box overlaps the query box, so the exact test is still
// needed. It runs last, after the cheaper checks.
class CircleQuery final : public b2QueryCallback {
 public:
  CircleQuery(b2Vec2 c, float r, LayerBits mask, bool triggers, std::vector<Collider2D*>& out)
      : center_(c), radius_(r), mask_(mask), triggers_(triggers), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = Collider2D::FromFixture(*f);
    if (Wanted(*f, *c, mask_, triggers_) && !Contains(out_, c) && CircleTouches(*f, center_, radius_))
      out_.push_back(c);
    return true;
  }

 private:
  b2Vec2 center_;
  float radius_;
  LayerBits mask_;
  bool triggers_;
  // The caller's own list, which also serves as the record of what was already found.
  std::vector<Collider2D*>& out_;
};

// Makes no exact shape test, so a collider can be listed when only its broad-phase box meets the
// area.
class BoundsQuery final : public b2QueryCallback {
 public:
  BoundsQuery(LayerBits mask, bool triggers, std::vector<Collider2D*>& out) : mask_(mask), triggers_(triggers), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = Collider2D::FromFixture(*f);
    if (Wanted(*f, *c, mask_, triggers_) && !Contains(out_, c)) out_.push_back(c);
    return true;
  }

 private:
  LayerBits mask_;
  bool triggers_;
  std::vector<Collider2D*>& out_;
};

class PointQuery final : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 p, LayerBits mask, bool triggers, std::vector<Collider2D*>& out)
      : point_(p), mask_(mask), triggers_(triggers), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = Collider2D::FromFixture(*f);
    if (Wanted(*f, *c, mask_, triggers_) && !Contains(out_, c) && f->TestPoint(point_)) out_.push_back(c);
    return true;
  }

 private:
  b2Vec2 point_;
  LayerBits mask_;
  bool triggers_;
  std::vector<Collider2D*>& out_;
};

// Nearest the camera first, then the older collider.
bool FrontFirst(const Collider2D* a, const Collider2D* b) {
  // The smaller z counts as nearer, so -1 comes before 0. Equal depths fall back to creation
  // order, which keeps the result repeatable.
  const float za = a->transform().position().z, zb = b->transform().position().z;
  if (za != zb) return za < zb;
  return a->order() < b->order();
}

class RayQuery final : public b2RayCastCallback {
 public:
  RayQuery(LayerBits mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = Collider2D::FromFixture(*f);
    // A negative return makes Box2D ignore this fixture and carry on with the ray unshortened.
    if (!Wanted(*f, *c, mask_, triggers_)) return -1.0f;
    // Fixtures arrive in no useful order: hits at 0.4 and then 0.25 leave 0.25, and a second hit
    // at exactly 0.25 wins only if it is further in front.
    if (!best.collider || fraction < best.fraction || (fraction == best.fraction && FrontFirst(c, best.collider))) {
      best.collider = c;
      best.point = ToGlm(point);
      best.normal = ToGlm(normal);
      best.fraction = fraction;
    }
    return 1.0f;  // keep looking: ties are settled above, not by Box2D's visiting order
  }
  RaycastHit2D best;

 private:
  LayerBits mask_;
  bool triggers_;
};

}  // namespace

int PhysicsWorld::OverlapCircle(glm::vec2 center, float radius, std::vector<Collider2D*>& results,
                                LayerBits layerMask) const {
  results.clear();
  // Written as a negation so that NaN is refused too. Zero is allowed and tests the centre point
  // alone.
  if (!(radius >= 0.0f)) {
    spdlog::warn("PhysicsWorld::OverlapCircle: radius {} refused; give 0 or more", radius);
    return 0;
  }
  CircleQuery q(ToB2(center), radius, layerMask, settings_.queriesHitTriggers, results);
  b2AABB box;
  box.lowerBound = ToB2(center - radius);
  box.upperBound = ToB2(center + radius);
  world_.QueryAABB(&q, box);
  // Box2D's visiting order depends on its tree, so results are put in creation order.
  std::sort(results.begin(), results.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
  return static_cast<int>(results.size());
}

// Unlike the other overlap queries, this leaves the results in visiting order.
void PhysicsWorld::OverlapBounds(const b2AABB& area, std::vector<Collider2D*>& results, LayerBits layerMask) const {
  results.clear();
  BoundsQuery q(layerMask, settings_.queriesHitTriggers, results);
  world_.QueryAABB(&q, area);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(glm::vec2 center, float radius, LayerBits layerMask) const {
  std::vector<Collider2D*> out;
  OverlapCircle(center, radius, out, layerMask);
  return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(glm::vec2 point, LayerBits layerMask) const {
  std::vector<Collider2D*> out;
  PointQuery q(ToB2(point), layerMask, settings_.queriesHitTriggers, out);
  b2AABB box;
  // A box of no size is enough, since it still overlaps each broad-phase box that contains the
  // point.
  box.lowerBound = ToB2(point);
  box.upperBound = ToB2(point);
  world_.QueryAABB(&q, box);
  std::sort(out.begin(), out.end(), FrontFirst);
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(glm::vec2 point, LayerBits layerMask) const {
  std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerBits layerMask) const {
  const float dirLength = glm::length(direction);
  const glm::vec2 unit = dirLength > 0.0f ? direction / dirLength : glm::vec2(0.0f);
  // Checked first because Box2D's ray cast does not report a circle or polygon that the ray starts
  // inside. The hit lies at the origin and faces back along the ray, and is found even when the
  // direction is zero.
  if (Collider2D* under = OverlapPoint(origin, layerMask)) {
    RaycastHit2D hit;
    hit.collider = under;
    hit.point = origin;
    hit.normal = -unit;
    return hit;
  }
  const float length = std::min(distance, kLongestRay);
  // Box2D needs a ray with some length. The negated test also turns away a NaN distance.
  if (dirLength == 0.0f || !(length > 0.0f)) return {};
  RayQuery q(layerMask, settings_.queriesHitTriggers);
  world_.RayCast(&q, ToB2(origin), ToB2(origin + unit * length));
  // The fraction refers to the shortened ray, so it is scaled by that length: 0.25 of 8 units is
  // 2.
  if (q.best.collider) q.best.distance = q.best.fraction * length;
  return q.best;
}

}  // namespace engine
