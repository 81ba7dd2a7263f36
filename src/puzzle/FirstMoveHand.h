#pragma once
// The first level's pointing hand: it bobs over the first screw the player can take, so a
// new player sees what to tap, and goes for good once a screw has been taken.
//
// Put it on the hand, a widget of the level's canvas that takes no presses; the scene
// builder shows it only on the level it names.

#include "platform/Component.h"
#include "platform/GameObject.h"

class Screw;
class ScrewManager;

class FirstMoveHand : public engine::Component {
 public:
  // Canvas units from the screw's centre to where the hand stands (its fingertip on the head).
  glm::vec2 offset{20.0f, -80.0f};
  float bobHeight = 16.0f;   // canvas units
  float bobSeconds = 0.8f;   // one bob
  engine::Ref<ScrewManager> board;  // handed in by the scene builder: its level's screws

  // The screw pointed at, or null before the level is up and after the first move.
  const Screw* target() const { return target_.get(); }

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<Screw> target_;
  int screws_ = -1;  // the level's screws still on it when the hand first pointed
};
