#pragma once
// Code-drawn art of the prize wheel: the wheel's face
// of equal coloured segments (segment k spans clockwise from 60k degrees off the top, so
// a wheel turned counter-clockwise by an angle in [60k, 60k + 60) shows segment k under a
// pointer at the top), its golden rim, the pointer, and the wheel as a button's picture.
// Pure functions, usable headless.

#include <span>

#include "platform/Color.h"
#include "platform/Sprite.h"

namespace wheelart {

// The face: one segment per colour, `colors[k]` for segment k, white seams, a hub.
engine::SpritePtr WheelSprite(std::span<const engine::Color> colors);
// A gold ring with a dark outer edge, drawn round the face.
engine::SpritePtr RimSprite();
// A red pointer aimed down at the wheel, with a white edge and a gold pin.
engine::SpritePtr PointerSprite();
// The wheel as a small button picture: six segments, rim and pointer in one.
engine::SpritePtr IconSprite();

}  // namespace wheelart
