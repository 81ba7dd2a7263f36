/*
 * Decides on waking whether this object persists, ignoring copies whose destruction is already
 * pending.
 */
#include "shell/DontDestroyThis.h"

void DontDestroyThis::Awake() {
  for (DontDestroyThis* other : engine::FindObjectsOfType<DontDestroyThis>(true))
    if (other != this && !other->destroyPending()) {
      engine::Destroy(&gameObject());
      return;
    }
  engine::DontDestroyOnLoad(gameObject());
}
