/*
 * Builds one audio object under the run-wide root, and does nothing when a SoundManager is found,
 * so several scene builders can call it.
 */
#include "scenes/PersistentAudio.h"

#include "audio/SoundManager.h"
#include "audio/vibrationManager.h"
#include "platform/Engine.h"
#include "scenes/RunWide.h"
#include "shell/SceneFlow.h"

void EnsurePersistentAudio() {
  if (engine::FindObjectOfType<SoundManager>(true)) return;
  engine::GameObject& audio = engine::GameObject::Create("Audio", &RunWideRoot());
  audio.AddComponent<SoundManager>().inLevel = &SceneFlow::InLevel;
  audio.AddComponent<vibrationManager>();
}
