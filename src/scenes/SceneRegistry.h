#pragma once
// Every scene the program can start in, registered by name.

namespace engine {
class SceneManager;
}

// Registers all scenes with `scenes`; call once, before the first load.
void RegisterScenes(engine::SceneManager& scenes);
