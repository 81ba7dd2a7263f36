#pragma once
// The profile popup drawn as a popup card of the canvas's popup stack: a large preview of
// the chosen picture, the name field with its edit button, the grid of every picture, a
// save button and a close button, wired to its ProfilePopup.

namespace engine {
class Transform;
}  // namespace engine
class ProfilePopup;

// Builds the popup (switched off) under `canvas`, which must carry a PopupStack above it.
ProfilePopup& BuildProfileScreen(engine::Transform& canvas);
