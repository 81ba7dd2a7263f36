#pragma once
// Code-drawn art of the profile and the rate-us popup: the profile pictures (round animal
// and robot faces on the palette's colours) and the star of a rating, lit and unlit. Pure
// functions, usable headless.

#include <vector>

#include "platform/Sprite.h"

namespace profileart {

// Every profile picture, in the order of their stored index; each kAvatarSize square.
inline constexpr float kAvatarSize = 256.0f;
const std::vector<engine::SpritePtr>& Avatars();

// A five-pointed star, gold when lit, grey when not.
engine::SpritePtr StarSprite(bool lit);

}  // namespace profileart
