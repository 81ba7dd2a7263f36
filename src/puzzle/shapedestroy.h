#pragma once
// The play-area boundary: boards that fall out of it are switched off (not destroyed, so
// undo can bring them back). Sits on an object with a trigger collider around the play
// area; colliders of other objects leaving it are ignored.

#include "platform/Component.h"
#include "platform/physics/TriggerListener.h"

class shapedestroy : public engine::Component, public engine::TriggerListener {
 public:
  void OnTriggerExit2D(engine::Collider2D& other) override;
};
