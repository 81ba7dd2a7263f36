#pragma once
// The home scene "Home": the home map with its homes to build, the home screen over it
// (balances, Build, Play), the bottom bar, the lives popup, the loading overlay and, once
// per run, the splash overlay. The scene builder hands every component the others it
// works with.

#include <string_view>

#include "shell/SceneFlow.h"

namespace engine {
class Scene;
}

inline constexpr std::string_view kHomeSceneName = SceneFlow::kHomeScene;

void BuildHomeScene(engine::Scene& scene);
