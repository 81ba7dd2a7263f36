#pragma once
// A grid of eighteen panels, one per popup animation, each labelled with the animation's
// name and replayed every few seconds, for the UI gallery.

#include <string>

#include "platform/Transform.h"
#include "platform/ui/Widgets.h"

namespace engine {
class RectTransform;
}

// Seconds between two plays of each panel's animation.
inline constexpr float kPopupShowcaseReplaySeconds = 3.0f;

// Builds the grid in `rect` under `parent` (a canvas or a widget inside one); the tree
// belongs to `parent` like any other widget, and destroying the returned root removes it.
// Each panel is put back to its place, then deactivated and reactivated, at the start and
// every kPopupShowcaseReplaySeconds while the grid is active. Slides use manual positions
// one panel away from the panel's place, so they stay within the grid. Call it from a scene
// builder or any time on the main thread.
engine::RectTransform& CreatePopupShowcase(std::string name, engine::Transform& parent, const engine::RectDef& rect);
