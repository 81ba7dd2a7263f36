#include "scenes/PersistentAudio.h"

#include "audio/SoundManager.h"
#include "audio/vibrationManager.h"
#include "platform/Engine.h"

void EnsurePersistentAudio() {
  if (engine::FindObjectOfType<SoundManager>(true)) return;
  engine::GameObject& audio = engine::GameObject::Create("Audio");
  audio.AddComponent<SoundManager>();
  audio.AddComponent<vibrationManager>();
  engine::DontDestroyOnLoad(audio);
}
