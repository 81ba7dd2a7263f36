#pragma once
// A small scene that shows the engine at work: SVG sprites in sorting layers, moved by
// tweens (move, scale punch, rotation, colour, fill) and by timed routines. Screws fly
// from swinging boards into a box that fills with colour, gets its lid and slides away.

#include <string_view>

namespace engine {
class Scene;
}

inline constexpr std::string_view kDemoSceneName = "demo";

void BuildDemoScene(engine::Scene& scene);
