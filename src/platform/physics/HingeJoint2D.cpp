/*
 * Holds a rigid body to another one, or to the world's ground body, with a Box2D revolute joint.
 * The fields keep the settings in degrees and unscaled units, and TryConnect converts them each
 * time it makes the joint. It can be called repeatedly, since it returns early while a joint
 * exists or a needed body is missing. Changes to the anchors or the connected body rebuild the
 * joint, whereas motor and limit changes go straight to the existing one.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>
#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

void HingeJoint2D::OnEnable() {
  auto* own = GetComponent<Rigidbody2D>();
  world_ = own ? own->world() : PhysicsWorld::Main();
  if (!world_) {
    spdlog::warn("HingeJoint2D: '{}' has no physics world; install one with PhysicsWorld::InstallStandardWorlds",
                 gameObject().name);
    return;
  }
  if (!own)
    spdlog::warn("HingeJoint2D: '{}' has no Rigidbody2D; add one to its object so the hinge has a body to hold",
                 gameObject().name);
  // Registration happens even if no joint can be made yet, and TryConnect looks up the Rigidbody2D
  // afresh on each call, so a later call can succeed.
  world_->AddJoint(*this);
  TryConnect();
}

void HingeJoint2D::OnDisable() {
  // Comes first because it reports the edit through world_, which is cleared last.
  Disconnect();
  if (world_) world_->RemoveJoint(*this);
  world_ = nullptr;
}

void HingeJoint2D::Disconnect() {
  if (!joint_) return;
  // The bodies are read now because joint_ is dead after DestroyJoint.
  b2Body* a = joint_->GetBodyA();
  b2Body* b = joint_->GetBodyB();
  if (world_) world_->NoteEdit();
  a->GetWorld()->DestroyJoint(joint_);
  joint_ = nullptr;
  PhysicsWorld::SleepIfPinned(*a);
  PhysicsWorld::SleepIfPinned(*b);
}

void HingeJoint2D::Reconnect() {
  Disconnect();
  TryConnect();
}

void HingeJoint2D::TryConnect() {
  if (joint_ || !world_) return;
  auto* own = GetComponent<Rigidbody2D>();
  if (!own || !own->body()) return;
  Rigidbody2D* other = connected_.get();
  // hasConnectedBody_ tells "no body wanted" from "the wanted body is gone". Without it, a
  // destroyed connected body would leave this one pinned to the ground.
  if (hasConnectedBody_ && (!other || !other->body())) return;
  if (other == own) {
    if (!warned_)
      spdlog::warn("HingeJoint2D: '{}' is connected to its own body; connect another body or none",
                   gameObject().name);
    warned_ = true;
    return;
  }
  PhysicsBody& a = *own->body();
  if (other && other->body()->world != a.world) {
    if (!warned_)
      spdlog::warn("HingeJoint2D: '{}' and '{}' live in different physics worlds; put both in one",
                   gameObject().name, other->gameObject().name);
    warned_ = true;
    return;
  }
  // The pin goes where the transforms are now, even if they moved since the last step.
  a.world->SyncBody(a);
  if (other) a.world->SyncBody(*other->body());

  b2Body* bodyB = a.body;
  b2Body* bodyA = other ? other->body()->body : &a.world->ground();
  b2RevoluteJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  // Box2D bodies carry no scale, so an anchor of (1, 0) at scale 2 becomes (2, 0).
  def.localAnchorB = ToB2(anchor_ * a.scale);
  if (autoConfigure_) {
    const b2Vec2 pin = bodyB->GetWorldPoint(def.localAnchorB);
    def.localAnchorA = bodyA->GetLocalPoint(pin);
    const glm::vec2 s = other ? other->body()->scale : glm::vec2(1.0f);
    // Divides the scale out again, the reverse of the multiplication in the branch below. A zero
    // scale is replaced by 1 to avoid dividing by zero.
    connectedAnchor_ = ToGlm(def.localAnchorA) / glm::vec2(s.x != 0 ? s.x : 1.0f, s.y != 0 ? s.y : 1.0f);
  } else {
    def.localAnchorA = ToB2(other ? connectedAnchor_ * other->body()->scale : connectedAnchor_);
  }
  // Makes the current pose the zero angle, from which the limits and jointAngle() count; each
  // reconnect therefore resets it.
  def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
  def.enableMotor = useMotor_;
  def.motorSpeed = glm::radians(motor_.motorSpeed);
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.enableLimit = useLimits_;
  // Box2D expects lower <= upper, so limits given as 30 and -10 are ordered to -10 and 30.
  def.lowerAngle = glm::radians(std::min(limits_.min, limits_.max));
  def.upperAngle = glm::radians(std::max(limits_.min, limits_.max));
  def.collideConnected = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  a.world->NoteEdit();
  joint_ = static_cast<b2RevoluteJoint*>(a.world->box2d().CreateJoint(&def));
  PhysicsWorld::SleepIfPinned(*bodyA);
  PhysicsWorld::SleepIfPinned(*bodyB);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  hasConnectedBody_ = body != nullptr;
  // A new partner may fail for a new reason, so the once-only warning is armed again.
  warned_ = false;
  Reconnect();
}

void HingeJoint2D::SetAnchor(glm::vec2 local) {
  anchor_ = local;
  Reconnect();
}

void HingeJoint2D::SetConnectedAnchor(glm::vec2 point) {
  connectedAnchor_ = point;
  Reconnect();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  Reconnect();
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (joint_) joint_->EnableMotor(on);
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
  motor_ = motor;
  if (!joint_) return;
  joint_->SetMotorSpeed(glm::radians(motor.motorSpeed));
  joint_->SetMaxMotorTorque(motor.maxMotorTorque);
  // A sleeping body is not simulated, so both are woken to feel the new motor settings.
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (joint_) joint_->EnableLimit(on);
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
  limits_ = limits;
  if (joint_)
    joint_->SetLimits(glm::radians(std::min(limits.min, limits.max)), glm::radians(std::max(limits.min, limits.max)));
}

float HingeJoint2D::jointAngle() const { return joint_ ? glm::degrees(joint_->GetJointAngle()) : 0.0f; }

float HingeJoint2D::jointSpeed() const { return joint_ ? glm::degrees(joint_->GetJointSpeed()) : 0.0f; }

}  // namespace engine
