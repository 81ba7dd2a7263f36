/*
 * Looks for an existing DontDestroyThis before creating one, so later calls reuse the root instead
 * of adding another.
 */
#include "scenes/RunWide.h"

#include "platform/Engine.h"
#include "shell/DontDestroyThis.h"

engine::Transform& RunWideRoot() {
  if (DontDestroyThis* kept = engine::FindObjectOfType<DontDestroyThis>(true)) return kept->transform();
  engine::GameObject& root = engine::GameObject::Create("RunWide");
  root.AddComponent<DontDestroyThis>();
  return root.transform();
}
