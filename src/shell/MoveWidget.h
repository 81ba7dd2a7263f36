#pragma once
// Moving a widget under another parent where it stands on the screen, as the screens do to
// lift a counter or a button above an overlay. Both are laid out first: a widget that has
// not been laid out yet (in the frame its screen starts) would otherwise be placed by its
// anchors a second time inside its new parent.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Makes `widget` a child of `parent` at `siblingIndex` (-1: last), keeping its place on
// the screen.
void MoveWidget(engine::GameObject& widget, engine::Transform& parent, int siblingIndex = -1);
