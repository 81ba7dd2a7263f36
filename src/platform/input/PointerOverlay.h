#pragma once
// What lies above the world and takes pointer events first: the user interface. The input
// module finds it among the engine's modules and offers it every event before the world.

#include <glm/glm.hpp>
#include <string_view>

#include "platform/input/PointerEvent.h"

namespace engine {

class PointerOverlay {
 public:
  // Whether a press at `screen` would land on the overlay.
  virtual bool IsOver(glm::vec2 screen) = 0;
  // A pointer went down; true when the overlay took it (the world then never sees it).
  virtual bool PointerDown(const PointerEvent& event) = 0;
  virtual void PointerMove(const PointerEvent& event) = 0;
  virtual void PointerUp(const PointerEvent& event) = 0;
  virtual void Scroll(const PointerEvent& event) = 0;
  // Text typed (UTF-8) and editing keys, for whatever has the keyboard focus.
  virtual void TextInput(std::string_view utf8) = 0;
  virtual void KeyDown(Key key) = 0;

 protected:
  ~PointerOverlay() = default;
};

}  // namespace engine
