#pragma once
// The counter on a bomb: the moves left, drawn with digit sprites because the world has
// no text. The screw's remainmove is the count; this only shows it.

#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

class Bomb : public engine::Component {
 public:
  std::array<engine::SpritePtr, 10> digits;  // the glyphs 0 to 9
  // The badge under the digits; tens and ones, a count under ten on `ones` alone, centred.
  engine::Ref<engine::SpriteRenderer> badge, tens, ones;
  float digitWidth = 0.0f;  // world units between the two digits' centres

  // Shows `count`, held to 0..99 (a spent bomb shows 0).
  void Show(int count);
};
