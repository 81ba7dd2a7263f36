#pragma once
// Stacks the active children of its object from the top down, each at its own height,
// `spacing` apart inside `padding`; optionally stretches them across the width and sizes
// its own rect to hold them all (the content of a scrolling list). The layout pass
// applies it before laying out the children.

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace engine {

class RectTransform;

class VerticalLayout final : public Component {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };
  Padding padding;
  float spacing = 0.0f;
  bool stretchWidth = true;
  bool fitHeight = false;

  // Places the children of `self`'s object now.
  void Arrange(RectTransform& self);
};

}  // namespace engine
