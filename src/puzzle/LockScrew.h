#pragma once
// The padlock on a locked screw. It opens and closes on every move while its screw is
// uncovered; a closed lock makes the screw ignore touches. Its animator shows the state
// through the bool "IsLocked".

#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

class LockScrew : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> LockPart;  // the part sprites (the shackle)
  bool defultLock = false;                                 // closed

  // The body draws two orders above the head drawn at `order`, the parts one above.
  void SortLock(int order);
  // Toggles the lock with "Lock" and shows it; returns whether it is now closed.
  bool AnimateLock();

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Animator> animator;
};
