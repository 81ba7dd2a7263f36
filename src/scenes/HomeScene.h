#pragma once
// The home scene "Home", plain for now: the player's coin and screw balances, the next
// level and a "Play" button that loads "Gameplay".

#include <string_view>

namespace engine {
class Scene;
}

inline constexpr std::string_view kHomeSceneName = "Home";

void BuildHomeScene(engine::Scene& scene);
