#pragma once
// The game's sorting layers, back to front after "Default".

#include <string_view>

namespace engine {
class RenderSystem;
}

namespace sortinglayer {
inline constexpr std::string_view Background = "Background";
inline constexpr std::string_view Board = "Board";
inline constexpr std::string_view Screw = "Screw";
inline constexpr std::string_view UI = "UI";
}  // namespace sortinglayer

// Adds the layers above to `render`, once, before any scene is built.
void AddSortingLayers(engine::RenderSystem& render);
