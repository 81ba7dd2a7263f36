/*
 * Registers the asset loader, the audio system and haptics in that order, all on the engine's own
 * clock.
 */
#include "platform/audio/AddAudio.h"

#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

void AddAudio(Engine& engine, bool headless) {
  engine.AddModule(std::make_unique<AssetLoader>(engine.clock(), AssetLoader::DefaultRoots()));
  engine.AddModule(std::make_unique<AudioSystem>(engine.clock(), headless));
  // Stays null when headless, so Haptics is then built without a backend.
  std::unique_ptr<HapticsBackend> rumble;
  if (!headless) rumble = std::make_unique<ControllerRumble>();
  engine.AddModule(std::make_unique<Haptics>(engine.clock(), std::move(rumble)));
}

}  // namespace engine
