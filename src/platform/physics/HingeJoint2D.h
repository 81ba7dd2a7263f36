#pragma once
// A hinge (Box2D revolute joint) between the Rigidbody2D on this object and a connected
// body, or a fixed point in the world when there is none. The Box2D joint exists while the
// component is live and both bodies are live: disabling the component removes it,
// enabling it makes it again at the bodies' current poses, and a body that goes away
// takes the joint with it (it comes back with the body; a destroyed connected body
// leaves the hinge slack for good). The turn is about the axis out of the screen.

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Object.h"

class b2RevoluteJoint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

struct JointMotor2D {
  float motorSpeed = 0.0f;         // degrees per second of this body relative to the connected one
  float maxMotorTorque = 10000.0f;
};

struct JointAngleLimits2D {
  float min = 0.0f;  // degrees from the angle at which the joint was made
  float max = 0.0f;
};

class HingeJoint2D final : public Component {
 public:
  // Null: the hinge holds this body to the world point `connectedAnchor`.
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody2D* body);

  // The pin in this object's local space (scaled with it).
  glm::vec2 anchor() const { return anchor_; }
  void SetAnchor(glm::vec2 local);
  // The pin in the connected body's local space, or in world space without one. With
  // autoConfigureConnectedAnchor (the default) it is worked out whenever the joint is made,
  // so that the pin sits where `anchor` is at that moment.
  glm::vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(glm::vec2 point);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);

  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(const JointMotor2D& motor);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(const JointAngleLimits2D& limits);

  // Whether a Box2D joint holds the two bodies now.
  bool isConnected() const { return joint_ != nullptr; }
  // This body's turn relative to the connected one since the joint was made (degrees), and its rate.
  float jointAngle() const;
  float jointSpeed() const;

  // --- used by the physics layer ---
  // Makes the Box2D joint when it is missing and both bodies are live.
  void TryConnect();
  // Box2D destroyed the joint together with one of its bodies.
  void JointLost() { joint_ = nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Disconnect();
  void Reconnect();

  Ref<Rigidbody2D> connected_;
  bool hasConnectedBody_ = false;
  glm::vec2 anchor_{0.0f};
  glm::vec2 connectedAnchor_{0.0f};
  bool autoConfigure_ = true;
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;

  PhysicsWorld* world_ = nullptr;  // where it is registered while live
  b2RevoluteJoint* joint_ = nullptr;
  bool warned_ = false;
};

}  // namespace engine
