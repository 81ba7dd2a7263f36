#pragma once

namespace engine {

class Engine;

// Adds the asset loader (the default asset roots), the audio system and haptics to
// `engine`. Call once at start-up, after the engine is made and before the first scene
// loads. Headless: silent audio and haptics that only log. Windowed: the mixer when a
// device opens (else silent) and game-controller rumble.
void AddAudio(Engine& engine, bool headless);

}  // namespace engine
