/*
 * Turns a collider component into Box2D fixtures on a body and keeps them in step with scale,
 * offset, layer and trigger changes. Attach picks the nearest live rigid body above the object, or
 * asks the main world for a static body, then measures its place on that body, works out its
 * filter and builds fixtures, in that order. Detach undoes this. Derived classes supply only the
 * geometry through BuildShapes. The filter is a snapshot that MayTouch reads, so a change of layer
 * or mask has no effect until RefreshFilter runs.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeSink.h"

namespace engine {
namespace {

// Scale acts first, then rotation, then translation, so a child's offset is not stretched by its
// own scale.
glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

// The search starts at the object itself and passes over rigid bodies that have no body at the
// moment, so a disabled one lets the collider attach further up.
Rigidbody2D* NearestLiveRigidbody(GameObject& from) {
  for (Transform* t = &from.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->body()) return rb;
  return nullptr;
}

// The first box replaces the default one instead of joining it; otherwise the zero corners of
// Bounds2D would stretch each result to the origin.
void Grow(Bounds2D& b, bool& any, glm::vec2 lo, glm::vec2 hi) {
  b.min = any ? glm::min(b.min, lo) : lo;
  b.max = any ? glm::max(b.max, hi) : hi;
  any = true;
}

}  // namespace

Collider2D* Collider2D::FromFixture(const b2Fixture& f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() {
  // Read from pairWorld_, not body_: ForgetBody may already have cleared body_, while pairWorld_
  // survives it and still leads to the pairs that need an exit.
  PhysicsWorld* reportedIn = pairWorld_;
  Detach();
  // Triggers still touching it hear of its exit now, while it can still be named.
  if (reportedIn) reportedIn->FlushTriggerPairs(*this);
}

// Does nothing when already attached. With no rigid body and no main world the collider stays
// without a body after a warning.
void Collider2D::Attach() {
  if (body_) return;
  Rigidbody2D* rb = NearestLiveRigidbody(gameObject());
  PhysicsBody* link = rb ? rb->body() : nullptr;
  if (!link) {
    PhysicsWorld* w = PhysicsWorld::Main();
    if (!w) {
      spdlog::warn("Collider2D: '{}' has no physics world; install one with PhysicsWorld::InstallStandardWorlds",
                   gameObject().name);
      return;
    }
    link = &w->AddBody(transform(), nullptr, this, b2_staticBody);
  }
  body_ = link;
  link->colliders.push_back(this);
  if (link->transform != &transform()) ++link->childColliders;
  // The number is kept when the collider comes back to the same world, so query order and pair
  // order do not change when it is disabled and enabled again.
  if (pairWorld_ != link->world || order_ == 0) order_ = link->world->NextColliderOrder();
  pairWorld_ = link->world;
  // Needs body_ set above, and must come before CreateFixtures, which reads onBody_.
  onBody_ = MatrixOnBody();
  ComputeFilter();
  CreateFixtures();
  if (rb) rb->ApplyMass();
}

void Collider2D::Detach() {
  if (!body_) return;
  PhysicsBody* link = body_;
  DestroyFixtures();
  link->colliders.erase(std::find(link->colliders.begin(), link->colliders.end(), this));
  if (link->transform != &transform()) --link->childColliders;
  body_ = nullptr;
  // RemoveBody frees the link, so nothing may use it after this call. A shared body stays and only
  // has its mass worked out again.
  if (link->lone == this)
    link->world->RemoveBody(*link);
  else if (link->rigidbody)
    link->rigidbody->ApplyMass();
}

// Makes no Box2D call, because the fixture pointers are already dead here.
void Collider2D::ForgetBody() {
  fixtures_.clear();
  body_ = nullptr;
}

void Collider2D::RebuildFixtures() {
  if (!body_) return;
  DestroyFixtures();
  onBody_ = MatrixOnBody();
  CreateFixtures();
  if (body_->rigidbody) body_->rigidbody->ApplyMass();
}

// A Box2D body has no scale, so the body object's scale is baked into the shape. With scale (2,
// 1), a child placed at (3, 1) gets the offset (6, 1).
void Collider2D::CreateFixtures() {
  const glm::vec2 s = body_->scale;
  const glm::mat2 scale(s.x, 0.0f, 0.0f, s.y);
  Affine2 toBody;
  toBody.m = scale * glm::mat2(glm::vec2(onBody_[0]), glm::vec2(onBody_[1]));
  toBody.t = scale * glm::vec2(onBody_[3]);
  body_->world->NoteEdit();
  ShapeSink sink(*body_->body, *this, isTrigger_, fixtures_);
  BuildShapes(toBody, sink);
  // Noted after building so that the area covers the new fixtures; DestroyFixtures notes the old
  // area before removing them.
  body_->world->NoteShapes(*body_->body);
}

void Collider2D::DestroyFixtures() {
  if (!fixtures_.empty()) {
    body_->world->NoteEdit();
    body_->world->NoteShapes(*body_->body);
  }
  for (b2Fixture* f : fixtures_) body_->body->DestroyFixture(f);
  fixtures_.clear();
}

// Multiplies local matrices from this object up to, but not including, the body's object. A
// collider on the body's own object gets the identity. Requires body_.
glm::mat4 Collider2D::MatrixOnBody() const {
  glm::mat4 m(1.0f);
  for (const Transform* t = &transform(); t && t != body_->transform; t = t->parent()) m = LocalMatrix(*t) * m;
  return m;
}

// Exact comparison works because an unmoved chain yields the same matrix from the same inputs.
bool Collider2D::MovedOnBody() const { return body_ && MatrixOnBody() != onBody_; }

bool Collider2D::filterStale() const { return gameObject().layer != layer_; }

void Collider2D::ComputeFilter() {
  layer_ = gameObject().layer;
  layerBit_ = LayerBit(layer_);
  matrixRow_ = body_->world->layers().CollisionMask(layer_);
  contactInclude_ = include_;
  contactExclude_ = exclude_;
  // The rigid body's masks are added to the collider's own, so neither can cancel a layer the
  // other names.
  if (const Rigidbody2D* rb = body_->rigidbody) {
    contactInclude_ |= rb->includeLayers();
    contactExclude_ |= rb->excludeLayers();
  }
}

// Exclusion by either side wins over inclusion, and inclusion wins over the matrix. If a includes
// layer 2 but b excludes a's layer, the first test already refuses the pair.
bool Collider2D::MayTouch(const Collider2D& a, const Collider2D& b) {
  if ((a.contactExclude_ & b.layerBit_) || (b.contactExclude_ & a.layerBit_)) return false;
  if ((a.contactInclude_ & b.layerBit_) || (b.contactInclude_ & a.layerBit_)) return true;
  // One row is enough because the collision matrix is symmetric.
  return (a.matrixRow_ & b.layerBit_) != 0;
}

void Collider2D::RefreshFilter() {
  if (!body_) return;
  ComputeFilter();
  body_->world->NoteEdit();
  body_->world->NoteShapes(*body_->body);
  // Refilter marks existing contacts so that Box2D asks ShouldCollide about them again at the next
  // step.
  for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (!body_) return;
  body_->world->NoteEdit();
  body_->world->NoteShapes(*body_->body);
  for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
  // Box2D wakes only this body (a static one not at all): what rests on it must notice too.
  for (b2ContactEdge* e = body_->body->GetContactList(); e; e = e->next)
    if (std::find(fixtures_.begin(), fixtures_.end(), e->contact->GetFixtureA()) != fixtures_.end() ||
        std::find(fixtures_.begin(), fixtures_.end(), e->contact->GetFixtureB()) != fixtures_.end())
      e->other->SetAwake(true);
}

void Collider2D::SetOffset(glm::vec2 offset) {
  offset_ = offset;
  RebuildFixtures();
}

void Collider2D::SetIncludeLayers(LayerBits layers) {
  include_ = layers;
  RefreshFilter();
}

void Collider2D::SetExcludeLayers(LayerBits layers) {
  exclude_ = layers;
  RefreshFilter();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

PhysicsWorld* Collider2D::world() const { return body_ ? body_->world : nullptr; }

Bounds2D Collider2D::bounds() const {
  Bounds2D b;
  // Stays false when there are no fixtures, which leaves the box at zero.
  bool any = false;
  for (const b2Fixture* f : fixtures_) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* shape = f->GetShape();
    switch (shape->GetType()) {
      case b2Shape::e_circle: {
        const auto* c = static_cast<const b2CircleShape*>(shape);
        const glm::vec2 p = ToGlm(b2Mul(xf, c->m_p));
        // A centre at (2, 1) with radius 0.5 gives (1.5, 0.5) to (2.5, 1.5).
        Grow(b, any, p - c->m_radius, p + c->m_radius);
        break;
      }
      case b2Shape::e_polygon: {
        // The corners themselves, not Box2D's AABB, which adds the polygon skin.
        const auto* poly = static_cast<const b2PolygonShape*>(shape);
        for (int i = 0; i < poly->m_count; ++i) {
          const glm::vec2 p = ToGlm(b2Mul(xf, poly->m_vertices[i]));
          Grow(b, any, p, p);
        }
        break;
      }
      case b2Shape::e_edge: {
        const auto* e = static_cast<const b2EdgeShape*>(shape);
        for (const b2Vec2& v : {e->m_vertex1, e->m_vertex2}) {
          const glm::vec2 p = ToGlm(b2Mul(xf, v));
          Grow(b, any, p, p);
        }
        break;
      }
      default:
        break;
    }
  }
  return b;
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

}  // namespace engine
