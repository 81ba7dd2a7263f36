/*
 * Keeps a component's settings and its Box2D body in step. Setters store the value and, while a
 * body exists, pass it on, so what is set early is replayed by OnEnable. Getters for motion and
 * pose read the live body and fall back to the stored velocity or the transform. Colliders move to
 * the body on enable and are released on disable, and the chosen mass is laid over whatever
 * fixtures the body then has.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

PhysicsWorld* Rigidbody2D::world() const { return requestedWorld_ ? requestedWorld_ : PhysicsWorld::Main(); }

void Rigidbody2D::OnEnable() {
  PhysicsWorld* w = world();
  if (!w) {
    spdlog::warn("Rigidbody2D: '{}' has no physics world; install one with PhysicsWorld::InstallStandardWorlds",
                 gameObject().name);
    return;
  }
  body_ = &w->AddBody(transform(), this, nullptr, ToB2(type_));
  b2Body& b = *body_->body;
  b.SetGravityScale(gravityScale_);
  b.SetLinearDamping(drag_);
  b.SetAngularDamping(angularDrag_);
  b.SetLinearVelocity(ToB2(velocity_));
  b.SetAngularVelocity(glm::radians(angularVelocity_));
  // The fixtures must be on the body before ApplyMass, which takes the centre and inertia from
  // them.
  Adopt(gameObject());
  ApplyMass();
  if (!simulated_) b.SetEnabled(false);
}

void Rigidbody2D::OnDisable() {
  if (!body_) return;
  // Read while body_ is still set, so the motion at this moment is what the next OnEnable
  // restores.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  PhysicsBody* link = body_;
  // A copy, since the link's own list is cleared and the link is given up to RemoveBody before the
  // colliders are attached again.
  std::vector<Collider2D*> colliders = link->colliders;
  for (Collider2D* c : colliders) c->ForgetBody();
  link->colliders.clear();
  body_ = nullptr;
  link->world->RemoveBody(*link);
  // Colliders that stay live fall back to an outer body or a static body of their own.
  for (Collider2D* c : colliders)
    if (c->isActiveAndEnabled() && c->gameObject().activeInHierarchy() && !c->gameObject().destroyPending())
      c->Attach();
}

// Walks down the hierarchy and re-attaches live colliders. An object holding another live body
// ends the walk for its whole subtree; a body that is not live does not.
void Rigidbody2D::Adopt(GameObject& g) {
  for (auto& comp : g.components())
    if (auto* other = dynamic_cast<Rigidbody2D*>(comp.get()); other && other != this && other->body_) return;
  for (auto& comp : g.components()) {
    auto* c = dynamic_cast<Collider2D*>(comp.get());
    if (!c || !c->isActiveAndEnabled() || c->body() == body_) continue;
    c->Detach();
    c->Attach();
  }
  for (int i = 0; i < g.transform().childCount(); ++i) Adopt(g.transform().GetChild(i)->gameObject());
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  b2Body& b = *body_->body;
  // Starts again from the fixtures' own mass, so repeated calls do not build on an earlier
  // override.
  b.ResetMassData();
  b2MassData md;
  b.GetMassData(&md);
  const float cc = b2Dot(md.center, md.center);
  if (md.mass > 0.0f) {
    // Keep the shape's inertia about its centre, scaled to the chosen mass.
    const float centred = md.I - md.mass * cc;
    // Box2D gives inertia about the body's origin. With fixture mass 2, centre (1, 0) and I 3, the
    // centred part is 1; for mass_ 4 this gives 1 * 2 + 4 * 1 = 6.
    md.I = centred * (mass_ / md.mass) + mass_ * cc;
  } else {
    md.center.SetZero();
    md.I = 0.0f;
  }
  md.mass = mass_;
  // Box2D requires a positive inertia about the centre; none means the body cannot turn.
  if (!(md.I - md.mass * b2Dot(md.center, md.center) > 0.0f)) md.I = 0.0f;
  b.SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  type_ = type;
  if (!body_) return;
  body_->world->NoteBodiesChanged();
  // SetType makes Box2D recompute mass from the fixtures, so ApplyMass has to follow.
  body_->body->SetType(ToB2(type));
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(mass > 0.0f)) {
    spdlog::warn("Rigidbody2D::SetMass: mass {} of '{}' refused; give a positive mass", mass, gameObject().name);
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->body->SetAngularDamping(drag);
}

glm::vec2 Rigidbody2D::velocity() const { return body_ ? ToGlm(body_->body->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(glm::vec2 v) {
  velocity_ = v;
  if (body_) body_->body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? glm::degrees(body_->body->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  if (!body_) return;
  body_->world->NoteEdit();
  // Switching simulation leaves the pose alone, so one area covers both before and after.
  body_->world->NoteShapes(*body_->body);
  body_->body->SetEnabled(on);
}

void Rigidbody2D::RefreshColliderFilters() {
  if (!body_) return;
  // A collider's filter includes its body's layers, so a change here has to reach each attached
  // one.
  for (Collider2D* c : body_->colliders) c->RefreshFilter();
}

void Rigidbody2D::SetIncludeLayers(LayerBits layers) {
  include_ = layers;
  RefreshColliderFilters();
}

void Rigidbody2D::SetExcludeLayers(LayerBits layers) {
  exclude_ = layers;
  RefreshColliderFilters();
}

glm::vec2 Rigidbody2D::position() const {
  // After code moves the transform, this still gives the old place until the move is pushed into
  // the body.
  if (body_) return ToGlm(body_->body->GetPosition());
  return glm::vec2(transform().position());
}

float Rigidbody2D::rotation() const {
  return glm::degrees(body_ ? body_->body->GetAngle() : ZAngle(transform().rotation()));
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->body->SetAwake(true);
}

}  // namespace engine
