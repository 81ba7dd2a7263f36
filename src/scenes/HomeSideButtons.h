#pragma once
// The home screen's buttons of the side screens that open over the map, in a column at its
// left edge above Build (the daily rewards, the prize wheel), and one at the right edge
// above Play (the daily challenge): each a dark rounded tile with its picture and name. The daily rewards' one carries the badge of
// a waiting gift.

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/Sprite.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class Home_Screen;

// A tile at `cell` (column from the left edge, or from the right one when negative; row
// from the bottom), calling `open` when pressed; a null `picture` leaves the tile's top for the caller to draw on.
engine::Button& SideButton(engine::Transform& page, std::string name, glm::ivec2 cell, engine::SpritePtr picture,
                           std::string caption, std::function<void()> open);
// The daily-reward button on the home panel `page`, calling Home_Screen::OnDailyReward;
// fills home.dailyBadge.
engine::Button& BuildDailyRewardButton(engine::Transform& page, Home_Screen& home);
// The prize wheel's button above it, calling Home_Screen::OnSpin.
engine::Button& BuildSpinButton(engine::Transform& page, Home_Screen& home);
