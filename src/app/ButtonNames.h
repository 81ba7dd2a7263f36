#pragma once
// The buttons on screen as a player sees them, for the automation's `click` and the state
// dump's "buttons": each active button under one name that picks it out, its screen box,
// and what a finger at its centre would touch.
//
// A button's name is its object's name when no other active button has that name, else
// its path of object names from the scene root ("HudCanvas/OutOfSpace/Close"), and that
// path followed by "#k" (k from 1, in scene order) when paths repeat too. Names are for
// the moment they are read: a popup opening may bring a second button of the same name.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

struct NamedButton {
  engine::Button* button = nullptr;
  std::string name;
};

// Every button that is active and enabled now, in scene order. Lays the canvases out
// first. Callable between frames.
std::vector<NamedButton> ActiveButtons();

// The active button `name` names (a name as ActiveButtons gives it), or null.
engine::Button* FindNamedButton(std::string_view name);

// The button's box in screen pixels (top-left corner as min, y down).
engine::Rect ScreenRectOf(const engine::Button& button);

// The object a press at `screen` lands on: the user interface's topmost widget there,
// else the topmost collider of the world, else null. `onUi` tells which of the two.
engine::GameObject* PressTargetAt(glm::vec2 screen, bool& onUi);

// Whether a press at the button's centre lands on the button or a widget inside it.
bool Reachable(const engine::Button& button);

// The object's path of names from the scene root, joined by '/'.
std::string PathOf(const engine::GameObject& object);

// The texts shown inside the button, in scene order, joined by a space.
std::string LabelOf(const engine::Button& button);
