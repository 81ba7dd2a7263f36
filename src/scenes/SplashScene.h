#pragma once
// The scene the game starts in: the logo fills up while the run-wide components start,
// then the game moves into the first levels or onto the home map (see LoadingSplash).

#include <string_view>

#include "shell/SceneFlow.h"

namespace engine {
class Scene;
}

inline constexpr std::string_view kSplashSceneName = SceneFlow::kSplashScene;

void BuildSplashScene(engine::Scene& scene);
