/*
 * Flips the padlock's state, passing it on to sound and animator, and layers its sprites over the
 * screw head.
 */
#include "puzzle/LockScrew.h"

#include "platform/SpriteRenderer.h"
#include "puzzle/Feedback.h"

void LockScrew::Awake() { animator = GetComponent<engine::Animator>(); }

void LockScrew::SortLock(int order) {
  // With the head at order 10, the body draws at 12 and the parts at 11.
  if (auto* body = GetComponent<engine::SpriteRenderer>()) body->sortingOrder = order + 2;
  for (const auto& part : LockPart)
    if (auto* sprite = part ? part->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->sortingOrder = order + 1;
}

bool LockScrew::AnimateLock() {
  defultLock = !defultLock;
  PlayPuzzleSound("Lock");
  if (animator) animator->SetBool("IsLocked", defultLock);
  return defultLock;
}
