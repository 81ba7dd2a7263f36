#pragma once
// Code-drawn art of the home map: the wide map picture (grass, water, the road between
// the homes, trees), the homes in build order, each as a finished building and as the
// faint outline it rises from, the padlock of a locked home, the scaffold of the one under
// construction, and the small effects of a build. Sizes are in pixels at 100 per world unit; pure functions, usable headless.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Sprite.h"

namespace homeart {

// The map picture: kMapSize pixels, centred on its object.
inline constexpr glm::vec2 kMapSize{2060.0f, 1920.0f};
// A home's sprite: kHomeSize pixels, its pivot on the ground in the middle of its base.
inline constexpr glm::vec2 kHomeSize{260.0f, 260.0f};

struct HomeSpot {
  std::string name;
  glm::vec2 at;  // the middle of its base, in the map's units (world units at scale 1)
  int amount;    // screws that complete it
};
// The homes in build order, left to right along the road.
const std::vector<HomeSpot>& Homes();

engine::SpritePtr MapSprite();
// Home `index` of Homes() finished (lit windows) or as the outline it is built over.
engine::SpritePtr HomeSprite(int index);
engine::SpritePtr HomeOutlineSprite(int index);
engine::SpritePtr PadlockSprite();
// The scaffold over the home under construction, kHomeSize pixels with the home's pivot:
// poles, planks and braces standing on a poured foundation.
engine::SpritePtr ScaffoldSprite();
// A four-pointed spark and a ring burst, white: tinted by their users.
engine::SpritePtr SparkSprite();
engine::SpritePtr BurstSprite();
// A red gift box with a gold ribbon and bow: the daily rewards' button.
engine::SpritePtr GiftSprite();
// The splash logo: a screw head over the game's name plate.
engine::SpritePtr LogoSprite();

}  // namespace homeart
