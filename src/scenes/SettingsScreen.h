#pragma once
// The settings screen drawn as a popup card of the canvas's popup stack: the title, one
// labelled switch each for sound effects, music and haptics, and a close button, wired to
// its Setting. The home scene opens it as its settings screen, a level from its top bar.

namespace engine {
class Transform;
}  // namespace engine
class Setting;

// Builds the screen (switched off) under `canvas`, which must carry a PopupStack above it.
Setting& BuildSettingsScreen(engine::Transform& canvas);
